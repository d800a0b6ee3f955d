#pragma once

#include "data/AppContext.h"
#include "data/SharedControls.h"
#include "db/Connection.h"
#include "fixtures/FixtureDb.h"
#include "platform/testing/TestServices.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace orvia::testing {

// The dish tables of a scratch database under an application context of
// test doubles, with helpers that seed and read them.
class DishDbFixture : public ::testing::Test
{
protected:
    DishDbFixture()
    {
        ctx.CnAzienda = db.connection();
        ctx.Nome1 = QStringLiteral("Anna");
        ctx.Nome2 = QStringLiteral("Bruno");
    }
    ~DishDbFixture() override { t.forms.unloadAll(); }

    db::Connection &cn() { return *db.connection(); }

    void addDish(const QString &piatto, const QString &tipo, const QString &categoria, bool preferito = false)
    {
        cn().execute(QStringLiteral("INSERT INTO Sostituisci (Piatto, tipo, Categoria, Preferito, KCalSelvira, "
                                    "KCalTobrin) VALUES (?, ?, ?, ?, 0, 0)"),
                     {piatto, tipo, categoria, preferito ? 1 : 0});
    }
    void addPair(const QString &alimento, const QString &sostituisci)
    {
        cn().execute(QStringLiteral("INSERT INTO GruppoPiattiSostituiti (alimento, sostituisci) VALUES (?, ?)"),
                     {alimento, sostituisci});
    }
    void addIngredient(const QVariant &piatto, const QString &alimento, const QVariant &kc100, const QVariant &g1,
                       const QVariant &g2 = {})
    {
        cn().execute(QStringLiteral("INSERT INTO Piatti (Piatto, Alimento, KC100gr, quantita, quantita2) "
                                    "VALUES (?, ?, ?, ?, ?)"),
                     {piatto, alimento, kc100, g1, g2});
    }

    // The rows of a query, each row's values joined by "|".
    QStringList rows(const QString &sql, const QVariantList &params = {})
    {
        QStringList result;
        for (const QVariantList &row : cn().query(sql, params)) {
            QStringList values;
            for (const QVariant &value : row)
                values << value.toString();
            result << values.join(QLatin1Char('|'));
        }
        return result;
    }
    // The pairs of GruppoPiattiSostituiti as "alimento>sostituisci", in ID order.
    QStringList pairs() { return rows(QStringLiteral("SELECT alimento || '>' || sostituisci FROM GruppoPiattiSostituiti ORDER BY ID")); }

    // Makes every insert into, update of or delete from the table fail.
    void refuseWrites(const QString &table, const QString &what = QStringLiteral("INSERT"))
    {
        cn().execute(QStringLiteral("CREATE TRIGGER rifiuta_%1_%2 BEFORE %2 ON %1 BEGIN SELECT RAISE(ABORT, "
                                    "'scrittura rifiutata'); END")
                         .arg(table, what));
    }

    FixtureDb db;
    platform::testing::TestServices t;
    SharedControls sfondo{t.dialogs, t.printing};
    AppContext ctx{t.services, sfondo};
};

} // namespace orvia::testing
