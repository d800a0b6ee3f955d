#include "daysheet/AlimentoSostituto.h"

#include "daysheet/GiornoScheda.h"
#include "db/Connection.h"
#include "db/Transaction.h"
#include "platform/Formats.h"

namespace orvia {

namespace {

const QString Separatore = QStringLiteral(" / ");

QVariant numeroOppureNullo(const QString &text)
{
    const std::optional<double> value = platform::Formats::parseNumber(text.trimmed());
    return value ? QVariant(*value) : QVariant();
}

} // namespace

QStringList elencoAlimenti(db::Connection &connection)
{
    QStringList voci;
    const QList<QVariantList> rows = connection.query(
        QStringLiteral("SELECT TIPO, trim(Alimento) COLLATE NOCASE AS Alimento, Min(Kcal) AS Kcal FROM Categorie "
                       "GROUP BY TIPO, trim(Alimento) COLLATE NOCASE HAVING TIPO <> 999 "
                       "ORDER BY trim(Alimento) COLLATE NOCASE"));
    for (const QVariantList &row : rows)
        voci << row.value(1).toString() + Separatore + testoKcal(numeroDi(row.value(2)));
    return voci;
}

bool sostituisciAlimento(db::Connection &connection, qint64 rowId, const QString &piatto, const QString &voce,
                         const NominaliAlimento &nominali)
{
    // The kcal never hold the separator; a food name may.
    const int at = voce.lastIndexOf(Separatore);
    if (at < 0)
        return false;
    const QString alimento = voce.left(at).trimmed();
    const QVariant kcal = numeroOppureNullo(voce.mid(at + Separatore.size()));

    db::Transaction transaction(connection);
    const QString primo = QStringLiteral("SELECT KC100gr, KcNominale, quantita, Totale1, KcNominale2, quantita2, "
                                         "Totale2, Alimento FROM Piatti WHERE Alimento = ? ORDER BY ID LIMIT 1");
    QList<QVariantList> rows = connection.query(primo, {alimento});
    if (rows.isEmpty()) {
        const QVariant nominale2 =
            nominali.kcal2.trimmed().isEmpty() ? QVariant() : numeroOppureNullo(nominali.kcal2);
        connection.execute(QStringLiteral("INSERT INTO Piatti (Piatto, Alimento, KC100gr, KcNominale, KcNominale2, "
                                          "quantita, Totale1, quantita2, Totale2) VALUES (?, ?, ?, ?, ?, 0, 0, 0, 0)"),
                           {piatto, alimento, kcal, numeroOppureNullo(nominali.kcal1), nominale2});
        rows = connection.query(primo, {alimento});
    }
    const QVariantList &r = rows.first();
    const auto zeroSeNullo = [](const QVariant &value) { return value.isNull() ? QVariant(0.0) : value; };
    connection.execute(QStringLiteral("UPDATE SchedaPranzo SET Alimento = ?, KC100gr = ?, KcNominale = ?, "
                                      "quantita = ?, Totale1 = ?, KcNominale2 = coalesce(?, KcNominale2), "
                                      "quantita2 = ?, Totale2 = ? WHERE ID = ?"),
                       {r.value(7), r.value(0), r.value(1), r.value(2), zeroSeNullo(r.value(3)), r.value(4),
                        r.value(5), zeroSeNullo(r.value(6)), rowId});
    transaction.commit();
    return true;
}

} // namespace orvia
