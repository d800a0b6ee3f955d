#include "menugen/MenuCompiler.h"

#include "daysheet/AdattaQuantita.h"
#include "data/AppContext.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "db/Transaction.h"
#include "menugen/DateRange.h"
#include "platform/Formats.h"

#include <QHash>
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

// Alimento, KC100gr, quantita, Totale1, quantita2, Totale2, as stored.
using Ingredient = QVariantList;

struct MenuDay
{
    QString dayText;
    std::array<QString, Slots.size()> dishes;
};

CompileResult refused(const QString &message)
{
    CompileResult result;
    result.message = message;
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

// The member's target as a number, or the message that says it is not one.
std::variant<double, QString> target(const QString &name, const QString &text)
{
    if (const auto value = platform::Formats::parseNumber(text))
        return *value;
    return QStringLiteral("Il fabbisogno giornaliero di %1 (\"%2\") non è un numero: correggilo in Anagrafica, "
                          "nessun menu è stato compilato.")
        .arg(name.trimmed(), text);
}

// Every sheet day whose text reads as a date of the range.
QStringList sheetDaysIn(db::Connection &connection, const DateRange &range)
{
    QStringList days;
    const auto rows = connection.query(QStringLiteral("SELECT DISTINCT dataInserimento FROM SchedaPranzo"));
    for (const QVariantList &row : rows) {
        const QString text = row.value(0).toString();
        if (const auto day = platform::Formats::parseDate(text); day && range.contains(*day))
            days << text;
    }
    return days;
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
        if (menuDays.empty()) {
            CompileResult result;
            result.outcome = CompileResult::Outcome::NothingToCompile;
            result.message = nothingToCompileText();
            return result;
        }

        const bool two = household.twoMembers();
        const auto target1 = target(household.nome1, household.kcal1);
        if (const auto *error = std::get_if<QString>(&target1))
            return refused(*error);
        QVariant nominal2 = 0.0;
        if (two) {
            const auto target2 = target(household.nome2, household.kcal2);
            if (const auto *error = std::get_if<QString>(&target2))
                return refused(*error);
            nominal2 = std::get<double>(target2);
        }
        const QVariant nominal1 = std::get<double>(target1);

        // Each dish's ingredient rows, read once.
        QHash<QString, QList<Ingredient>> ingredients;
        CompileResult result;
        for (const MenuDay &day : menuDays) {
            for (const QString &dish : day.dishes) {
                if (dish.trimmed().isEmpty() || ingredients.contains(dish))
                    continue;
                const auto rows = m_connection.query(
                    QStringLiteral("SELECT Alimento, KC100gr, quantita, Totale1, quantita2, Totale2 FROM Piatti "
                                   "WHERE Piatto = ? ORDER BY Alimento, ID"),
                    {dish});
                if (rows.isEmpty())
                    result.notices << QStringLiteral("Il piatto \"%1\" non ha ingredienti: non è stato compilato.")
                                          .arg(dish);
                ingredients.insert(dish, rows);
            }
        }

        const QStringList oldDays = sheetDaysIn(m_connection, range);
        const QString insert = QStringLiteral(
            "INSERT INTO SchedaPranzo (dataInserimento, PranzoCenaSpuntino, Piatto, Alimento, KC100gr, quantita, "
            "KcNominale, Totale1, quantita2, KcNominale2, Totale2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        const ObiettiviKcal targets{household.kcal1, household.kcal2, household.nome1, household.nome2};

        db::Transaction transaction(m_connection);
        for (const QString &day : oldDays)
            m_connection.execute(QStringLiteral("DELETE FROM SchedaPranzo WHERE dataInserimento = ?"), {day});
        for (const MenuDay &day : menuDays) {
            if (progress.dayStarted)
                progress.dayStarted(day.dayText);
            for (size_t i = 0; i < Slots.size(); ++i) {
                const QString &dish = day.dishes[i];
                if (dish.trimmed().isEmpty())
                    continue;
                const QList<Ingredient> &rows = ingredients[dish];
                const qsizetype count = Slots[i].firstOnly ? qMin<qsizetype>(rows.size(), 1) : rows.size();
                for (qsizetype r = 0; r < count; ++r) {
                    const Ingredient &row = rows[r];
                    m_connection.execute(insert, {day.dayText, QString::fromLatin1(Slots[i].meal), dish, row[0],
                                                  row[1], row[2], nominal1, row[3], two ? row[4] : QVariant(0.0),
                                                  nominal2, two ? row[5] : QVariant(0.0)});
                    ++result.rows;
                }
            }
            if (progress.step)
                progress.step();
            if (request.balance)
                AdattaQuantita(m_connection, day.dayText, true, true, targets, progress.step);
            ++result.days;
        }
        transaction.commit();
        result.outcome = CompileResult::Outcome::Compiled;
        return result;
    } catch (const db::Error &e) {
        return refused(QStringLiteral("Errore del database, nessun menu è stato compilato: %1 * %2")
                           .arg(e.number())
                           .arg(e.description()));
    }
}

} // namespace orvia
