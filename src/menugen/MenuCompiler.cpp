#include "menugen/MenuCompiler.h"

#include "daysheet/AdattaQuantita.h"
#include "daysheet/KcalRiga.h"
#include "data/AppContext.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "db/TableShape.h"
#include "db/Transaction.h"
#include "foods/RegolaKcal.h"
#include "menugen/CompiledRange.h"
#include "menugen/DateRange.h"
#include "platform/Formats.h"

#include <algorithm>

namespace orvia {

namespace {

// The target stored as nominal kcal: the one the balancing fits the member
// to, Null for a member the balancing would not balance.
QVariant nominal(const QString &name, const QString &target)
{
    return valoreDi(obiettivoMembro(name, target));
}

// The values of a sheet row the compilation writes.
constexpr qsizetype valuesPerRow = 11;
// A day's rows are inserted by statements of up to this many rows: one
// statement of many rows of values costs the engine far less than a
// statement per row. The sheet's triggers still run for every row (with
// them the engine even copies such rows of values into a temporary table
// first), and the values stay within the engine's 999 parameters.
constexpr size_t rowsPerInsert = 45;
static_assert(qsizetype(rowsPerInsert) * valuesPerRow <= 999);

// The statement that inserts count sheet rows.
QString insertRows(size_t count)
{
    const QStringList places(valuesPerRow, QStringLiteral("?"));
    const QString row = QLatin1Char('(') + places.join(QStringLiteral(", ")) + QLatin1Char(')');
    QStringList rows;
    for (size_t r = 0; r < count; ++r)
        rows << row;
    return QStringLiteral("INSERT INTO SchedaPranzo (dataInserimento, PranzoCenaSpuntino, Piatto, Alimento, KC100gr, "
                          "quantita, KcNominale, Totale1, quantita2, KcNominale2, Totale2) VALUES ")
           + rows.join(QStringLiteral(", "));
}

// Every sheet day whose text reads as a date of the range. The table of days
// holds each day once with the year its text names (for every text that reads
// as a date, the year read), so only the range's years are read; a database
// whose upgrade could not add the table (locked at opening) has its days read
// from the sheet.
QStringList sheetDaysIn(db::Connection &connection, const DateRange &range)
{
    QStringList days;
    const bool dayTable = !connection.tableShape(QStringLiteral("GiorniScheda")).columns.isEmpty();
    const auto rows =
        dayTable ? connection.query(QStringLiteral("SELECT dataInserimento FROM GiorniScheda WHERE anno BETWEEN ? AND ?"),
                                    {range.from.year(), range.to.year()})
                 : connection.query(QStringLiteral("SELECT DISTINCT dataInserimento FROM SchedaPranzo"));
    for (const QVariantList &row : rows) {
        const QString text = row.value(0).toString();
        if (const auto day = platform::Formats::parseDate(text); day && range.contains(*day))
            days << text;
    }
    return days;
}

// A member's grams and kcal as stored: the balanced values when the
// balancing changed them, else the composition's grams and their kcal.
std::pair<QVariant, QVariant> memberValues(const CompiledRow &row, int member)
{
    return {valoreDi(row.bilancio.grammi[static_cast<size_t>(member)]),
            valoreDi(row.bilancio.totale[static_cast<size_t>(member)])};
}

// Replaces the sheet rows of every day of the range by the compiled days'
// rows, inside the caller's transaction.
void store(db::Connection &connection, const DateRange &range, const CompiledRange &compiled,
           const Household &household)
{
    const bool two = household.twoMembers();
    const QVariant nominal1 = nominal(household.nome1, household.kcal1);
    const QVariant nominal2 = two ? nominal(household.nome2, household.kcal2) : QVariant(0.0);
    const QStringList oldDays = sheetDaysIn(connection, range);
    // The new rows go in before the old rows of the same days go out, so
    // that a day compiled again stays in the table of days throughout
    // instead of leaving it and coming back.
    const QVariant lastOldRow = connection.scalar(QStringLiteral("SELECT max(ID) FROM SchedaPranzo"));
    for (const CompiledDay &day : compiled.days()) {
        for (size_t first = 0; first < day.rows.size(); first += rowsPerInsert) {
            const size_t count = std::min(rowsPerInsert, day.rows.size() - first);
            QVariantList values;
            values.reserve(qsizetype(count) * valuesPerRow);
            for (size_t r = first; r < first + count; ++r) {
                const CompiledRow &row = day.rows[r];
                const auto [grams1, kcal1] = memberValues(row, 0);
                const auto [grams2, kcal2] = memberValues(row, 1);
                values << day.menu->dayText << QString::fromLatin1(row.meal) << row.dish->held << (*row.ingredient)[0]
                       << (*row.ingredient)[1] << grams1 << nominal1 << kcal1 << grams2 << nominal2 << kcal2;
            }
            connection.execute(insertRows(count), values);
        }
    }
    for (const QString &day : oldDays) {
        connection.execute(QStringLiteral("DELETE FROM SchedaPranzo WHERE dataInserimento = ? AND ID <= ?"),
                           {day, lastOldRow});
    }
}

} // namespace

Household Household::of(const AppContext &ctx)
{
    return {ctx.Nome1, ctx.Nome2, ctx.KcalGiornaliere1, ctx.KcalGiornaliere2};
}

CompileResult CompileResult::refusal(const QString &message)
{
    CompileResult result;
    result.message = message;
    return result;
}

MenuCompiler::MenuCompiler(db::Connection &connection)
    : m_connection(connection)
{
}

QString MenuCompiler::nothingToCompileText()
{
    return QStringLiteral("Non hai ancora generato i menu da compilare");
}

CompileResult MenuCompiler::compile(const CompileRequest &request, const Household &household,
                                    const CompileProgress &progress)
{
    const auto parsed = DateRange::parse(request.fromText, request.toText);
    if (const auto *error = std::get_if<QString>(&parsed))
        return CompileResult::refusal(*error);
    const DateRange range = std::get<DateRange>(parsed);

    try {
        CompiledRange compiled;
        if (auto outcome = compiled.read(m_connection, range, request, household, progress))
            return *outcome;

        db::Transaction transaction(m_connection);
        // What is stored is the compile of the file as it stands under the
        // write lock: when another program committed since the first read
        // (its own compile of these days, a menu or a dish changed, the
        // menus deleted), the range is read and compiled again here, and
        // the days in the sheet are read only now, so that no day keeps the
        // rows of two compiles and none takes rows of menus the file no
        // longer holds. A file no other program changed holds what was read.
        if (m_connection.readStamp() != compiled.readAt()) {
            if (auto outcome = compiled.read(m_connection, range, request, household, {}))
                return *outcome;
        }
        store(m_connection, range, compiled, household);
        transaction.commit();
        CompileResult result = compiled.result();
        result.outcome = CompileResult::Outcome::Compiled;
        return result;
    } catch (const QuantitaNegativa &e) {
        return CompileResult::refusal(e.testo());
    } catch (const db::Error &e) {
        return CompileResult::refusal(QStringLiteral("Errore del database, nessun menu è stato compilato: %1 * %2")
                                          .arg(e.number())
                                          .arg(e.description()));
    }
}

} // namespace orvia
