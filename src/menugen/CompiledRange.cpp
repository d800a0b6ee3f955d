/*
 * Compiles a range of menu days into sheet rows held in memory. read() first empties what it held.
 * Inside one read transaction it loads the menu days and the ingredient rows of each distinct
 * dish. After the transaction, compileDay turns each day into rows in Slots order, and
 * bilanciaRighe balances each day when the request asks for it. Each member's outcomes become
 * remarks. Each CompiledRow points into m_menuDays and m_ingredients, so these must stay unchanged
 * while the compiled days are used.
 */
#include "menugen/CompiledRange.h"

#include "daysheet/GiornoScheda.h"
#include "daysheet/KcalRiga.h"
#include "db/ColumnType.h"
#include "db/Connection.h"
#include "db/ReadTransaction.h"
#include "foods/RegolaKcal.h"
#include "menugen/DateRange.h"
#include "platform/Formats.h"

namespace orvia {

namespace {

// One dish column of Menu, the meal its sheet rows are filed under, and whether only the first
// ingredient row is taken.
struct Slot
{
    const char *column;
    const char *meal;
    bool firstOnly; // bread: only the first ingredient row by Alimento
};

// In the order in which a day's rows are added.
constexpr std::array<Slot, MenuSlots> Slots{{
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

// The outcome NothingToCompile with the standard text; a detail, when given, follows on a new CRLF
// line.
CompileResult nothingToCompile(const QString &detail = {})
{
    CompileResult result;
    result.outcome = CompileResult::Outcome::NothingToCompile;
    result.message = MenuCompiler::nothingToCompileText();
    if (!detail.isEmpty())
        result.message += QStringLiteral("\r\n") + detail;
    return result;
}

// Selects DataMenu and then the slot columns in Slots order, so value i+1 of a row is the dish of
// Slots[i]. Several menus on the same date keep their ID order.
QString menuDaysSql()
{
    QStringList columns{QStringLiteral("DataMenu")};
    for (const Slot &slot : Slots)
        columns << QString::fromLatin1(slot.column);
    return QStringLiteral("SELECT %1 FROM Menu WHERE %2 ORDER BY DataMenu, ID")
        .arg(columns.join(QStringLiteral(", ")), DateRange::condition(QStringLiteral("DataMenu")));
}

// The rows a menu day adds, slot by slot: the grams as the dish compositions
// hold them, the kcal by the kcal rule; member 2's grams and kcal are 0 in a
// one-member household. Throws QuantitaNegativa for negative grams.
CompiledDay compileDay(const MenuDay &day, const QHash<db::TextAsRead, QList<Ingredient>> &ingredients, bool two)
{
    // The compiled day keeps a pointer to day, so day must outlive it, as the elements of
    // m_menuDays do.
    CompiledDay compiled{&day, {}};
    for (size_t i = 0; i < Slots.size(); ++i) {
        const db::TextAsRead &dish = day.dishes[i];
        // Blank slots were never put into the hash and are skipped here; a dish with no ingredient
        // rows is in the hash with an empty list and adds nothing.
        const auto found = ingredients.constFind(dish);
        if (found == ingredients.constEnd())
            continue;
        // Bread slots take at most one row: 3 rows give 1, 0 rows give 0. The rows are ordered by
        // Alimento, so that one is the first by food name.
        const qsizetype count = Slots[i].firstOnly ? qMin<qsizetype>(found->size(), 1) : found->size();
        for (qsizetype r = 0; r < count; ++r) {
            const Ingredient &row = (*found)[r];
            // Column 1 is KC100gr, column 2 member 1's quantita and column 3 member 2's quantita2;
            // the food's shown text goes to grammiDaCopiare.
            const QString food = db::TextAsRead::fromStored(row[0]).shown;
            const GrammiKcal member1 = grammiDaCopiare(dish.shown, food, row[1], row[2]);
            // In a one-member household grammiDaCopiare is not called for member 2, whose grams
            // and kcal are 0.
            const GrammiKcal member2 = two ? grammiDaCopiare(dish.shown, food, row[1], row[3]) : GrammiKcal{0.0, 0.0};
            RigaBilancio bilancio;
            bilancio.kc100 = numeroDi(row[1]);
            bilancio.grammi = {numeroDi(member1.grammi), numeroDi(member2.grammi)};
            bilancio.totale = {numeroDi(member1.kcal), numeroDi(member2.kcal)};
            // The row stores pointers to the dish inside the menu day and to the ingredient row
            // inside the hash value; neither container may change afterwards.
            compiled.rows.push_back({Slots[i].meal, &dish, &row, bilancio});
        }
    }
    return compiled;
}

// How the balancing of a member went over the compiled days.
struct MemberReport
{
    // Once any day reports ObiettivoNonValido, this stays true.
    bool notBalanced = false;
    // Counts the days reported Irraggiungibile.
    int unreachableDays = 0;

    void add(EsitoMembro esito)
    {
        notBalanced |= esito == EsitoMembro::ObiettivoNonValido;
        if (esito == EsitoMembro::Irraggiungibile)
            ++unreachableDays;
    }
};

// Gives at most two remarks per member; member 2 is considered only in a two-member household. An
// invalid target with an empty name gives a fixed text that names no one.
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
            // For example, 1 unreachable day reads "in 1 giorno" and 3 read "in 3 giorni".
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

std::optional<CompileResult> CompiledRange::read(db::Connection &connection, const DateRange &range,
                                                 const CompileRequest &request, const Household &household,
                                                 const CompileProgress &progress)
{
    // Everything from an earlier read is dropped first, so an early return never leaves old rows
    // behind.
    m_days.clear();
    m_ingredients.clear();
    m_menuDays.clear();
    m_result = {};

    {
        // One transaction for the menus and every dish read, the stamp with
        // them; under the write lock it joins that transaction.
        const db::ReadTransaction reading(connection);
        // The stamp is taken inside the same transaction, so it describes exactly the state that
        // was read.
        m_readAt = connection.readStamp();
        // The dishes as the file holds them, which find their ingredient
        // rows and name the sheet rows copied from them; the foods likewise.
        for (const QVariantList &row : connection.queryAsHeld(menuDaysSql(), range.params())) {
            // A single unreadable date refuses the whole compile and quotes the stored text.
            const QDate date = dateFromColumn(row.value(0));
            if (!date.isValid()) {
                return CompileResult::refusal(
                    QStringLiteral("La data di un menu (\"%1\") non è leggibile: nessun menu è stato compilato.")
                        .arg(db::TextAsRead::fromStored(row.value(0)).shown));
            }
            MenuDay day{platform::Formats::date(date), {}};
            for (size_t i = 0; i < Slots.size(); ++i)
                day.dishes[i] = db::TextAsRead::fromStored(row.value(static_cast<int>(i) + 1));
            m_menuDays.push_back(std::move(day));
        }
        // No menu in the range gives NothingToCompile without a detail.
        if (m_menuDays.empty())
            return nothingToCompile();

        // Each dish's ingredient rows, read once.
        for (const MenuDay &day : m_menuDays) {
            for (const db::TextAsRead &dish : day.dishes) {
                // A blank slot, or a dish already read for an earlier slot or day, is skipped, so
                // each distinct dish is queried once.
                if (dish.shown.trimmed().isEmpty() || m_ingredients.contains(dish))
                    continue;
                const auto rows = connection.queryAsHeld(
                    QStringLiteral("SELECT Alimento, KC100gr, quantita, quantita2 FROM Piatti WHERE Piatto = ? "
                                   "ORDER BY Alimento, ID"),
                    {dish.held});
                // A dish without rows is still inserted with its empty list, so its notice appears
                // once and it is never queried again.
                if (rows.isEmpty())
                    m_result.notices << QStringLiteral("Il piatto \"%1\" non ha ingredienti: non è stato "
                                                       "compilato.")
                                            .arg(dish.shown);
                m_ingredients.insert(dish, rows);
            }
        }
    }

    // The transaction's scope has closed, so compiling and balancing run without holding the read
    // lock.
    const bool two = household.twoMembers();
    m_days.reserve(m_menuDays.size());
    for (const MenuDay &day : m_menuDays) {
        m_days.push_back(compileDay(day, m_ingredients, two));
        m_result.rows += static_cast<int>(m_days.back().rows.size());
    }
    // The detail names the range with the request's own day texts.
    if (m_result.rows == 0) {
        return nothingToCompile(QStringLiteral("Nei menu dal %1 al %2 non c'è alcun piatto con ingredienti: "
                                               "il diario non è stato toccato.")
                                    .arg(request.fromText, request.toText));
    }
    m_result.days = static_cast<int>(m_days.size());

    // Each day is balanced as the diet sheet balances a stored day: its
    // rows in the order they are inserted, which is their ID order.
    const ObiettiviKcal targets{household.kcal1, household.kcal2, household.nome1, household.nome2};
    std::array<MemberReport, 2> reports;
    for (CompiledDay &day : m_days) {
        // The progress callbacks are optional; each is called once per day even when no balancing
        // is asked.
        if (progress.dayStarted)
            progress.dayStarted(day.menu->dayText);
        if (progress.step)
            progress.step();
        // Without balancing, the rows keep the grams and kcal as copied.
        if (!request.balance)
            continue;
        // The day's balance rows are copied out, balanced, and written back by the same index, so
        // row r stays row r.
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
    m_result.remarks = remarksOf(reports, household);
    // No outcome means there are rows to store; result() holds their counts, notices and remarks.
    return std::nullopt;
}

} // namespace orvia
