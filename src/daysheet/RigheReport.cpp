/*
 * Reads a day's sheet rows for the reports, one query per meal. It also gives the layouts helpers
 * to label snack rows and to cut a meal's rows into runs of one dish. When asked for member 2,
 * each RigaReport gives member 2's grams and kcal; for any other number it gives member 1's.
 */
#include "daysheet/RigheReport.h"

#include "daysheet/GiornoScheda.h"
#include "db/Connection.h"
#include "foods/RegolaKcal.h"
#include "platform/Formats.h"

namespace orvia {

QString RigaReport::testoMembro(int member) const
{
    const std::optional<double> &grammi = member == 2 ? quantita2 : quantita;
    return alimento + QLatin1Char(' ') + testoKcal(grammi) + QStringLiteral(" gr./ml.");
}

double RigaReport::kcal(int member) const
{
    return (member == 2 ? totale2 : totale1).value_or(0);
}

QList<RigaReport> righePasto(db::Connection &connection, const QString &day, const QString &pasto)
{
    // ID last only makes the order of equal rows the same at every run.
    const QList<QVariantList> rows = connection.query(
        QStringLiteral("SELECT Piatto, Alimento, quantita, quantita2, Totale1, Totale2 FROM SchedaPranzo "
                       "WHERE dataInserimento = ? AND PranzoCenaSpuntino = ? "
                       "ORDER BY PranzoCenaSpuntino, Piatto, Alimento, ID"),
        {day, pasto});
    QList<RigaReport> righe;
    righe.reserve(rows.size());
    for (const QVariantList &row : rows)
        righe.append({row.value(0).toString(), row.value(1).toString(), numeroDi(row.value(2)),
                      numeroDi(row.value(3)), numeroDi(row.value(4)), numeroDi(row.value(5))});
    return righe;
}

void leggiPasti(db::Connection &connection, DatiReport &dati)
{
    // The meal names are passed as written here: "Spuntino" is capitalised and the others are not.
    dati.colazione = righePasto(connection, dati.giorno, QStringLiteral("colazione"));
    dati.spuntino = righePasto(connection, dati.giorno, QStringLiteral("Spuntino"));
    dati.pranzo = righePasto(connection, dati.giorno, QStringLiteral("pranzo"));
    dati.cena = righePasto(connection, dati.giorno, QStringLiteral("cena"));
}

QString etichettaSpuntino(int index)
{
    static const QStringList labels = {
        QStringLiteral("Spuntino delle ore 10 "),
        QStringLiteral("Spuntino delle ore 15 "),
        QStringLiteral("Spuntino delle ore 21 "),
    };
    if (index >= 0 && index < labels.size())
        return labels[index];
    // An index past the third, or a negative one, gets 22 blanks, the width of "Spuntino delle ore
    // 10 ", so the food text starts in the same column.
    return QString(labels.first().size(), QLatin1Char(' '));
}

QList<QList<RigaReport>> gruppiPiatto(const QList<RigaReport> &righe)
{
    QList<QList<RigaReport>> gruppi;
    for (const RigaReport &riga : righe) {
        // Only the last group is compared, so a dish that comes back after another dish starts a
        // new group. Sorted input keeps each dish together.
        if (gruppi.isEmpty() || gruppi.last().first().piatto != riga.piatto)
            gruppi.append(QList<RigaReport>());
        gruppi.last().append(riga);
    }
    return gruppi;
}

} // namespace orvia
