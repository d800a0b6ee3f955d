#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace orvia {

namespace db {
class Connection;
}

struct AppContext;

// The profile strings the compilation stores and balances to.
struct Household
{
    QString nome1;
    QString nome2; // blank: a one-member household
    QString kcal1; // KcalGiornaliere1
    QString kcal2; // KcalGiornaliere2

    static Household of(const AppContext &ctx);
    bool twoMembers() const { return !nome2.trimmed().isEmpty(); }
};

struct CompileRequest
{
    QString fromText; // the review range, day texts
    QString toText;
    bool balance = false; // the synchronise box: balance each compiled day
};

// What the window shows while the compilation runs.
struct CompileProgress
{
    // Before each menu day, with its day text (the window's caption).
    std::function<void(const QString &day)> dayStarted;
    // One step of the progress bar: once per compiled day, and once more per
    // balanced day that has rows (the balancing's own step).
    std::function<void()> step;
};

struct CompileResult
{
    enum class Outcome {
        Compiled,
        NothingToCompile, // no menu day in the range, or none adds a row: nothing was deleted
        Refused,          // an input or the database refused: nothing was changed
    };
    Outcome outcome = Outcome::Refused;
    // The text to show for NothingToCompile and Refused.
    QString message;
    int days = 0;
    int rows = 0;
    // Dishes of the menu days that have no ingredient rows: they add nothing.
    QStringList notices;
    // What the balancing left undone, one line each for the final message: a
    // member not balanced (and why), the days whose target was out of reach.
    QStringList remarks;

    // A refusal with its message.
    static CompileResult refusal(const QString &message);
};

// Turns the menu days of a range into diet-sheet rows: each menu day's ten
// slots copy their dish's ingredient rows from `Piatti` (the bread slots only
// the first by `Alimento`) with the day text, the slot's meal and each
// member's current daily kcal target (none for a target the balancing does
// not accept), the grams as composed and the kcal of those grams by the kcal
// rule; member 2's columns are 0 in a one-member household. A dish with
// negative grams refuses the compilation, naming the dish and the food. With
// `balance` each day's rows are balanced for both members in memory, with
// the diet sheet's own balancing, before they are stored. Then, in one
// transaction, every sheet row dated in the range (read as a date) is
// deleted and each new row is inserted once. A range that would add no row
// deletes nothing. What is stored, and what the result says, is the compile
// of the file as that transaction finds it: when another program committed
// since the menus and dishes were first read, they are read, compiled and
// balanced again under its lock (without a progress step), so that two
// compiles at once leave each day the rows of one of them, those of the
// menus the file holds at the later commit.
class MenuCompiler
{
public:
    explicit MenuCompiler(db::Connection &connection);

    CompileResult compile(const CompileRequest &request, const Household &household,
                          const CompileProgress &progress = {});

    // The message of a range without menu days.
    static QString nothingToCompileText();

private:
    db::Connection &m_connection;
};

} // namespace orvia
