#pragma once

#include "daysheet/AdattaQuantita.h"
#include "db/ReadMemo.h"
#include "db/TextAsRead.h"
#include "menugen/MenuCompiler.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>
#include <vector>

namespace orvia {

namespace db {
class Connection;
}

struct DateRange;

// The number of dish slots of a menu day.
constexpr size_t MenuSlots = 10;

// Alimento, KC100gr, quantita, quantita2, as stored (the food as the file
// holds it, see db::Connection::queryAsHeld).
using Ingredient = QVariantList;

struct MenuDay
{
    QString dayText;
    // As the file holds them: a dish another program wrote in Latin-1 is
    // found by its own bytes, and its sheet rows are named by them.
    std::array<db::TextAsRead, MenuSlots> dishes;
};

// One sheet row of a compiled day, not yet stored: the ingredient row it
// copies and the grams and kcal the balancing works on.
struct CompiledRow
{
    const char *meal;
    const db::TextAsRead *dish;
    const Ingredient *ingredient;
    RigaBilancio bilancio;
};

struct CompiledDay
{
    const MenuDay *menu;
    std::vector<CompiledRow> rows;
};

// The menu days of a range compiled in memory as the file holds them: each
// day's sheet rows, balanced when asked, with what the final message says of
// them. Its rows point into the menu days and ingredient rows it read, so it
// is neither copied nor moved.
class CompiledRange
{
public:
    CompiledRange() = default;
    CompiledRange(const CompiledRange &) = delete;
    CompiledRange &operator=(const CompiledRange &) = delete;

    // Reads the menu days of the range and their dishes' ingredient rows, as
    // one state of the file, and compiles them, in place of whatever it
    // held; the lock is let go before the balancing. Answers the outcome when
    // there is nothing to store: a menu date that is no date, no menu day,
    // or none that adds a row. Throws QuantitaNegativa and db::Error.
    std::optional<CompileResult> read(db::Connection &connection, const DateRange &range,
                                      const CompileRequest &request, const Household &household,
                                      const CompileProgress &progress);

    // The stamp of the file the last read read (see db::Connection::readStamp).
    db::ReadMemo::Stamp readAt() const { return m_readAt; }
    const std::vector<CompiledDay> &days() const { return m_days; }
    // The rows, notices and remarks of the days compiled.
    const CompileResult &result() const { return m_result; }

private:
    std::vector<MenuDay> m_menuDays;
    QHash<db::TextAsRead, QList<Ingredient>> m_ingredients;
    std::vector<CompiledDay> m_days;
    CompileResult m_result;
    db::ReadMemo::Stamp m_readAt;
};

} // namespace orvia
