#pragma once

#include "db/Connection.h"
#include "fixtures/FixtureDb.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace orvia::testing {

// One sheet row to add; the kcal follow the grams unless given.
struct RigaNuova
{
    QString pasto;
    QString piatto;
    QString alimento;
    QVariant kc100;
    QVariant quantita;
    QVariant quantita2 = 0.0;
    // Unset: KC100gr / 100 * the grams; a null QVariant stores Null.
    std::optional<QVariant> totale1 = std::nullopt;
    std::optional<QVariant> totale2 = std::nullopt;
};

inline QVariant prodotto(const QVariant &kc100, const QVariant &grams)
{
    if (kc100.isNull() || grams.isNull())
        return {};
    return kc100.toDouble() / 100 * grams.toDouble();
}

// Adds the row for the day; answers its ID.
inline qint64 aggiungi(db::Connection &connection, const QString &day, const RigaNuova &r)
{
    const QVariant t1 = r.totale1.value_or(prodotto(r.kc100, r.quantita));
    const QVariant t2 = r.totale2.value_or(prodotto(r.kc100, r.quantita2));
    connection.execute(QStringLiteral("INSERT INTO SchedaPranzo (dataInserimento, PranzoCenaSpuntino, Piatto, "
                                      "Alimento, KC100gr, quantita, KcNominale, Totale1, quantita2, KcNominale2, "
                                      "Totale2) VALUES (?, ?, ?, ?, ?, ?, 1500, ?, ?, 2000, ?)"),
                       {day, r.pasto, r.piatto, r.alimento, r.kc100, r.quantita, t1, r.quantita2, t2});
    return connection.lastInsertRowId();
}

} // namespace orvia::testing
