#include "menugen/MenuCompiler.h"

#include "daysheet/AdattaQuantita.h"
#include "daysheet/GiornoScheda.h"
#include "daysheet/KcalRiga.h"
#include "data/AppContext.h"
#include "db/ColumnType.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "db/TableShape.h"
#include "db/Transaction.h"
#include "foods/RegolaKcal.h"
#include "menugen/DateRange.h"
#include "platform/Formats.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <vector>

namespace orvia {

namespace {

struct Slot
{
    const char *column;
    const char *meal;
    bool firstOnly; // bread: only the first ingredient row by Alimento
};

// In the order in which a day's rows are added.
constexpr std::array<Slot, 10> Slots{{
    {"Colazione", "Colazione", false},
    {"Spuntino1", "Spuntino", false},
    {"Pranzo", "Pranzo", false},
    {"pane1", "Pranzo", true},
    {"Contorno1", "Pranzo", false},
    {"Spuntino2", "Spuntino", false},
    {"Cena", "Cena", false},
    {"Contorno2", "Cena", false},
    {"pane2", "Cena", true},
    {"Spuntino3", "Spuntino", false},
}};

// Alimento, KC100gr, quantita, quantita2, as stored.
using Ingredient = QVariantList;

struct MenuDay
{
    QString dayText;
    std::array<QString, Slots.size()> dishes;
};

// One sheet row of a compiled day, not yet stored: the ingredient row it
// copies and the grams and kcal the balancing works on.
struct CompiledRow
{
    const char *meal;
    const QString *dish;
    const Ingredient *ingredient;
    RigaBilancio bilancio;
};

struct CompiledDay
{
    const MenuDay *menu;
    std::vector<CompiledRow> rows;
};

CompileResult refused(const QString &message)
{
    CompileResult result;
    result.message = message;
    return result;
}

CompileResult nothingToCompile(const QString &detail = {})
{
    CompileResult result;
    result.outcome = CompileResult::Outcome::NothingToCompile;
    result.message = MenuCompiler::nothingToCompileText();
    if (!detail.isEmpty())
        result.message += QStringLiteral("\r\n") + detail;
    return result;
}

QString menuDaysSql()
{
    QStringList columns{QStringLiteral("DataMenu")};
    for (const Slot &slot : Slots)
        columns << QString::fromLatin1(slot.column);
    return QStringLiteral("SELECT %1 FROM Menu WHERE %2 ORDER BY DataMenu, ID")
        .arg(columns.join(QStringLiteral(", ")), DateRange::condition(QStringLiteral("DataMenu")));
}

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

// The rows a menu day adds, slot by slot: the grams as the dish compositions
// hold them, the kcal by the kcal rule; member 2's grams and kcal are 0 in a
// one-member household. Throws QuantitaNegativa for negative grams.
CompiledDay compileDay(const MenuDay &day, const QHash<QString, QList<Ingredient>> &ingredients, bool two)
{
    CompiledDay compiled{&day, {}};
    for (size_t i = 0; i < Slots.size(); ++i) {
        const QString &dish = day.dishes[i];
        const auto found = ingredients.constFind(dish);
        if (found == ingredients.constEnd())
            continue;
        const qsizetype count = Slots[i].firstOnly ? qMin<qsizetype>(found->size(), 1) : found->size();
        for (qsizetype r = 0; r < count; ++r) {
            const Ingredient &row = (*found)[r];
            const GrammiKcal member1 = grammiDaCopiare(dish, row[0].toString(), row[1], row[2]);
            const GrammiKcal member2 =
                two ? grammiDaCopiare(dish, row[0].toString(), row[1], row[3]) : GrammiKcal{0.0, 0.0};
            RigaBilancio bilancio;
            bilancio.kc100 = numeroDi(row[1]);
            bilancio.grammi = {numeroDi(member1.grammi), numeroDi(member2.grammi)};
            bilancio.totale = {numeroDi(member1.kcal), numeroDi(member2.kcal)};
            compiled.rows.push_back({Slots[i].meal, &dish, &row, bilancio});
        }
    }
    return compiled;
}

// A member's grams and kcal as stored: the balanced values when the
// balancing changed them, else the composition's grams and their kcal.
std::pair<QVariant, QVariant> memberValues(const CompiledRow &row, int member)
{
    return {valoreDi(row.bilancio.grammi[static_cast<size_t>(member)]),
            valoreDi(row.bilancio.totale[static_cast<size_t>(member)])};
}

// How the balancing of a member went over the compiled days.
struct MemberReport
{
    bool notBalanced = false;
    int unreachableDays = 0;

    void add(EsitoMembro esito)
    {
        notBalanced |= esito == EsitoMembro::ObiettivoNonValido;
        if (esito == EsitoMembro::Irraggiungibile)
            ++unreachableDays;
    }
};

QStringList remarksOf(const std::array<MemberReport, 2> &reports, const Household &household)
{
    QStringList remarks;
    const std::array<QString, 2> names{household.nome1.trimmed(), household.nome2.trimmed()};
    const std::array<QString, 2> targets{household.kcal1, household.kcal2};
    const int members = household.twoMembers() ? 2 : 1;
    for (size_t m = 0; m < static_cast<size_t>(members); ++m) {
        const MemberReport &report = reports[m];
        if (report.notBalanced) {
            if (names[m].isEmpty())
                remarks << QStringLiteral("Il primo componente non è stato bilanciato: manca il suo nome in "
                                          "Anagrafica.");
            else
                remarks << QStringLiteral("%1 non è stato bilanciato: il fabbisogno giornaliero %2 non è un "
                                          "numero da 500 a 10.000 (correggilo in Anagrafica).")
                               .arg(names[m], db::quotedValue(targets[m]));
        }
        if (report.unreachableDays > 0) {
            remarks << QStringLiteral("Il fabbisogno di %1 non è raggiungibile in %2 %3: le sue quantità restano "
                                      "quelle dei piatti.")
                           .arg(names[m])
                           .arg(report.unreachableDays)
                           .arg(report.unreachableDays == 1 ? QStringLiteral("giorno") : QStringLiteral("giorni"));
        }
    }
    return remarks;
}

} // namespace

Household Household::of(const AppContext &ctx)
{
    return {ctx.Nome1, ctx.Nome2, ctx.KcalGiornaliere1, ctx.KcalGiornaliere2};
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
        return refused(*error);
    const DateRange range = std::get<DateRange>(parsed);

    try {
        std::vector<MenuDay> menuDays;
        for (const QVariantList &row : m_connection.query(menuDaysSql(), range.params())) {
            const QDate date = dateFromColumn(row.value(0));
            if (!date.isValid()) {
                return refused(QStringLiteral("La data di un menu (\"%1\") non è leggibile: nessun menu è stato "
                                              "compilato.")
                                   .arg(row.value(0).toString()));
            }
            MenuDay day{platform::Formats::date(date), {}};
            for (size_t i = 0; i < Slots.size(); ++i)
                day.dishes[i] = row.value(static_cast<int>(i) + 1).toString();
            menuDays.push_back(std::move(day));
        }
        if (menuDays.empty())
            return nothingToCompile();

        // Each dish's ingredient rows, read once.
        QHash<QString, QList<Ingredient>> ingredients;
        CompileResult result;
        for (const MenuDay &day : menuDays) {
            for (const QString &dish : day.dishes) {
                if (dish.trimmed().isEmpty() || ingredients.contains(dish))
                    continue;
                const auto rows = m_connection.query(
                    QStringLiteral("SELECT Alimento, KC100gr, quantita, quantita2 FROM Piatti "
                                   "WHERE Piatto = ? ORDER BY Alimento, ID"),
                    {dish});
                if (rows.isEmpty())
                    result.notices << QStringLiteral("Il piatto \"%1\" non ha ingredienti: non è stato compilato.")
                                          .arg(dish);
                ingredients.insert(dish, rows);
            }
        }

        const bool two = household.twoMembers();
        std::vector<CompiledDay> days;
        days.reserve(menuDays.size());
        for (const MenuDay &day : menuDays) {
            days.push_back(compileDay(day, ingredients, two));
            result.rows += static_cast<int>(days.back().rows.size());
        }
        if (result.rows == 0) {
            return nothingToCompile(QStringLiteral("Nei menu dal %1 al %2 non c'è alcun piatto con ingredienti: "
                                                   "il diario non è stato toccato.")
                                        .arg(request.fromText, request.toText));
        }

        // Each day is balanced as the diet sheet balances a stored day: its
        // rows in the order they are inserted, which is their ID order.
        const ObiettiviKcal targets{household.kcal1, household.kcal2, household.nome1, household.nome2};
        std::array<MemberReport, 2> reports;
        for (CompiledDay &day : days) {
            if (progress.dayStarted)
                progress.dayStarted(day.menu->dayText);
            if (progress.step)
                progress.step();
            if (!request.balance)
                continue;
            std::vector<RigaBilancio> righe;
            righe.reserve(day.rows.size());
            for (const CompiledRow &row : day.rows)
                righe.push_back(row.bilancio);
            const RisultatoAdatta esito = bilanciaRighe(righe, true, true, targets, progress.step);
            for (size_t r = 0; r < righe.size(); ++r)
                day.rows[r].bilancio = righe[r];
            reports[0].add(esito.membro1);
            reports[1].add(esito.membro2);
        }
        result.remarks = remarksOf(reports, household);

        const QVariant nominal1 = nominal(household.nome1, household.kcal1);
        const QVariant nominal2 = two ? nominal(household.nome2, household.kcal2) : QVariant(0.0);
        const QStringList oldDays = sheetDaysIn(m_connection, range);

        db::Transaction transaction(m_connection);
        // The new rows go in before the old rows of the same days go out, so
        // that a day compiled again stays in the table of days throughout
        // instead of leaving it and coming back.
        const QVariant lastOldRow = m_connection.scalar(QStringLiteral("SELECT max(ID) FROM SchedaPranzo"));
        for (const CompiledDay &day : days) {
            for (size_t first = 0; first < day.rows.size(); first += rowsPerInsert) {
                const size_t count = std::min(rowsPerInsert, day.rows.size() - first);
                QVariantList values;
                values.reserve(qsizetype(count) * valuesPerRow);
                for (size_t r = first; r < first + count; ++r) {
                    const CompiledRow &row = day.rows[r];
                    const auto [grams1, kcal1] = memberValues(row, 0);
                    const auto [grams2, kcal2] = memberValues(row, 1);
                    values << day.menu->dayText << QString::fromLatin1(row.meal) << *row.dish
                           << (*row.ingredient)[0] << (*row.ingredient)[1] << grams1 << nominal1 << kcal1 << grams2
                           << nominal2 << kcal2;
                }
                m_connection.execute(insertRows(count), values);
            }
            ++result.days;
        }
        for (const QString &day : oldDays) {
            m_connection.execute(QStringLiteral("DELETE FROM SchedaPranzo WHERE dataInserimento = ? AND ID <= ?"),
                                 {day, lastOldRow});
        }
        transaction.commit();
        result.outcome = CompileResult::Outcome::Compiled;
        return result;
    } catch (const QuantitaNegativa &e) {
        return refused(e.testo());
    } catch (const db::Error &e) {
        return refused(QStringLiteral("Errore del database, nessun menu è stato compilato: %1 * %2")
                           .arg(e.number())
                           .arg(e.description()));
    }
}

} // namespace orvia
