/*
 * Stateless helpers shared by the windows: padding texts to a width, fixing accents, a digits
 * test, the next free ID of a table, and user-level tests on the context.
 */
#include "data/ModNetServer.h"

#include "data/AppContext.h"
#include "db/Connection.h"
#include "db/Error.h"

#include <QRegularExpression>
#include <array>
#include <utility>

namespace orvia {

QString FissaLunghezza(const QString &text, int width)
{
    if (width <= 0)
        return {};
    // Truncation is on, so "abcdef" at width 3 gives "abc", and "ab" at width 4 gives "ab" plus
    // two blanks.
    return text.leftJustified(width, u' ', true);
}

QString ConvertiAccenti(const QString &text)
{
    static const std::array<std::pair<QLatin1StringView, QChar>, 10> accents{{
        {QLatin1StringView("a'"), QChar(0x00E0)},
        {QLatin1StringView("e'"), QChar(0x00E8)},
        {QLatin1StringView("i'"), QChar(0x00EC)},
        {QLatin1StringView("o'"), QChar(0x00F2)},
        {QLatin1StringView("u'"), QChar(0x00F9)},
        {QLatin1StringView("A'"), QChar(0x00C0)},
        {QLatin1StringView("E'"), QChar(0x00C8)},
        {QLatin1StringView("I'"), QChar(0x00CC)},
        {QLatin1StringView("O'"), QChar(0x00D2)},
        {QLatin1StringView("U'"), QChar(0x00D9)},
    }};
    QString result = text;
    for (const auto &[pair, accented] : accents)
        result.replace(pair, QString(accented));
    // This runs after the pairs, so "perche' l'ora" keeps its accented e and only the apostrophe
    // of l' becomes the typographic one.
    result.replace(u'\'', QChar(0x2019));
    return result;
}

bool SoloCifre(const QString &text)
{
    for (QChar c : text) {
        if (!((c >= u'0' && c <= u'9') || c == u'.' || c == u','))
            return false;
    }
    return true;
}

int NuovoId(db::Connection *connection, const QString &table)
{
    // The name is pasted into the SQL text, so only a plain identifier passes.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!connection || !connection->isOpen() || !identifier.match(table).hasMatch())
        return 0;
    try {
        const QVariant next =
            connection->scalar(QStringLiteral("SELECT Max(ID) + 1 AS ID FROM \"%1\";").arg(table));
        // Max over an empty table gives Null, so an empty table yields 0.
        if (next.isNull())
            return 0;
        bool ok = false;
        const qlonglong value = next.toLongLong(&ok);
        // A value outside the int range, or one that is not a number, also yields 0 rather than a
        // wrapped ID.
        return ok && value >= INT_MIN && value <= INT_MAX ? int(value) : 0;
    } catch (const db::Error &) {
        // A query failure, such as a missing ID column, gives 0 as well, so callers never see the
        // exception.
        return 0;
    }
}

bool LivelloOltre2(const AppContext &ctx)
{
    return ctx.LivelloUtente > 2;
}

bool LivelloOltre3(const AppContext &ctx)
{
    return ctx.LivelloUtente > 3;
}

} // namespace orvia
