/*
 * Loads one day of the diet sheet from the SchedaPranzo table, matching the stored day text
 * exactly. The recordset readers pick the columns: every column for the sheet, or a member's own
 * columns first for a member view. Both then pass the recordset through kcalDalFile before
 * returning it. Totali sums the stored kcal columns, while pastiGiorno recomputes each meal's kcal
 * per member from KC100gr and the grams. CercaSchedaPranzo and vistaMembroGiorno run their reads
 * inside one ReadTransaction, so the parts they return come from the same state of the file.
 */
#include "daysheet/GiornoScheda.h"

#include "db/Connection.h"
#include "db/ReadTransaction.h"
#include "db/Recordset.h"
#include "foods/RegolaKcal.h"
#include "platform/Formats.h"

#include <algorithm>

namespace orvia {

// Unlike testoKcal's empty default, the day-total boxes show "0" when the sum is nullopt.
QString TotaliGiorno::testo1() const
{
    return testoKcal(somma1, QStringLiteral("0"));
}

QString TotaliGiorno::testo2() const
{
    return testoKcal(somma2, QStringLiteral("0"));
}

// A present value goes through platform::Formats::number; only nullopt yields seNullo.
QString testoKcal(const std::optional<double> &value, const QString &seNullo)
{
    return value ? platform::Formats::number(*value) : seNullo;
}

// Any member other than 2, such as 0 or 3, gets member 1's column; member 1's kcal column is
// Totale1, although its grams and nominal columns carry no suffix.
QString colonnaQuantita(int member)
{
    return member == 2 ? QStringLiteral("quantita2") : QStringLiteral("quantita");
}

QString colonnaKcNominale(int member)
{
    return member == 2 ? QStringLiteral("KcNominale2") : QStringLiteral("KcNominale");
}

QString colonnaTotale(int member)
{
    return member == 2 ? QStringLiteral("Totale2") : QStringLiteral("Totale1");
}

std::shared_ptr<db::Recordset> righeGiorno(const std::shared_ptr<db::Connection> &connection, const QString &day)
{
    // The day is bound as text and compared as text, so only rows stored with exactly this
    // spelling of the date match.
    auto righe = db::Recordset::open(connection,
                                     QStringLiteral("SELECT * FROM SchedaPranzo WHERE dataInserimento = ? "
                                                    "ORDER BY dataInserimento DESC, ID"),
                                     {day});
    kcalDalFile(*righe);
    return righe;
}

std::shared_ptr<db::Recordset> righeMembro(const std::shared_ptr<db::Connection> &connection, const QString &day,
                                           int member)
{
    // Member 2's view takes member 1 as the other member; every other value is treated as member
    // 1, with member 2 as the other.
    const int other = member == 2 ? 1 : 2;
    // For member 2 the columns are KcNominale2, quantita2 and Totale2, then quantita and Totale1
    // at the end; for member 1 they are the reverse pairs.
    const QString sql = QStringLiteral("SELECT PranzoCenaSpuntino, %1, Piatto, Alimento, KC100gr, %2, %3, ID, "
                                       "dataInserimento, %4, %5 FROM SchedaPranzo WHERE dataInserimento = ? "
                                       "ORDER BY dataInserimento DESC, ID")
                            .arg(colonnaKcNominale(member), colonnaQuantita(member), colonnaTotale(member),
                                 colonnaQuantita(other), colonnaTotale(other));
    auto righe = db::Recordset::open(connection, sql, {day});
    kcalDalFile(*righe);
    return righe;
}

TotaliGiorno Totali(db::Connection &connection, const QString &day)
{
    const QList<QVariantList> rows =
        connection.query(QStringLiteral("SELECT Sum(Totale1) AS SommaDiTotale1, Sum(Totale2) AS SommaDiTotale2 "
                                        "FROM SchedaPranzo WHERE dataInserimento = ?"),
                         {day});
    // An aggregate over no matching rows still returns one row, with both sums Null; only a result
    // with no rows at all leaves both sums as nullopt.
    if (rows.isEmpty())
        return {};
    return {numeroDi(rows[0].value(0)), numeroDi(rows[0].value(1))};
}

QList<PastoGiorno> pastiGiorno(db::Connection &connection, const QString &day)
{
    // Grouped here rather than by the engine, so that a meal written once as
    // "pranzo" and once as "Pranzo" is one meal named as its first row.
    const QList<QVariantList> rows =
        connection.query(QStringLiteral("SELECT PranzoCenaSpuntino, KC100gr, quantita, quantita2 "
                                        "FROM SchedaPranzo WHERE dataInserimento = ? ORDER BY ID"),
                         {day});
    QList<PastoGiorno> pasti;
    // A row adds only when both its kcal per 100 g and its grams are numbers, and the first such
    // row turns the sum from nullopt into a value. For example, 250 kcal per 100 g and 80 g add
    // 250 / 100 * 80 = 200.
    const auto add = [](std::optional<double> &sum, const QVariant &kc100, const QVariant &grams) {
        const std::optional<double> kc = numeroDi(kc100);
        const std::optional<double> g = numeroDi(grams);
        if (kc && g)
            sum = sum.value_or(0) + *kc / 100 * *g;
    };
    for (const QVariantList &row : rows) {
        const QString pasto = row.value(0).toString();
        auto it = std::find_if(pasti.begin(), pasti.end(), [&](const PastoGiorno &p) {
            return p.pasto.compare(pasto, Qt::CaseInsensitive) == 0;
        });
        // The first spelling met, in ID order, names the meal; later rows that differ only in case
        // join it.
        if (it == pasti.end()) {
            pasti.append({pasto, std::nullopt, std::nullopt});
            // The iterator is taken again after append, because append may reallocate the list and
            // invalidate the old one.
            it = pasti.end() - 1;
        }
        // Member 1 (donna) uses quantita and member 2 (uomo) uses quantita2, both with the same
        // KC100gr.
        add(it->donna, row.value(1), row.value(2));
        add(it->uomo, row.value(1), row.value(3));
    }
    return pasti;
}

db::TextList giorniScheda(db::Connection &connection)
{
    return connection.queryTexts(QStringLiteral("SELECT datainserimento FROM MydataDB"));
}

GiornoScheda CercaSchedaPranzo(const std::shared_ptr<db::Connection> &connection, const QString &day)
{
    GiornoScheda giorno;
    giorno.giorno = day;
    // The transaction lives until return, so the rows, totals and meals are all read inside it.
    const db::ReadTransaction lettura(*connection);
    giorno.righe = righeGiorno(connection, day);
    giorno.totali = Totali(*connection, day);
    giorno.pasti = pastiGiorno(*connection, day);
    return giorno;
}

GiornoScheda vistaMembroGiorno(const std::shared_ptr<db::Connection> &connection, const QString &day, int member)
{
    GiornoScheda giorno;
    giorno.giorno = day;
    // Totali is not called here, so totali stays default-constructed with both sums nullopt.
    const db::ReadTransaction lettura(*connection);
    giorno.righe = righeMembro(connection, day, member);
    giorno.pasti = pastiGiorno(*connection, day);
    return giorno;
}

} // namespace orvia
