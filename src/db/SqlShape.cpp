#include "db/SqlShape.h"

#include <QStringList>

namespace orvia::db {

namespace {

struct Token
{
    QString text;      // upper-cased for words, unquoted for quoted names
    bool name = false; // a word or a quoted name
};

// Splits SQL into words, quoted names and single characters, dropping
// comments and string literals (a literal becomes the token "'").
QList<Token> tokenize(const QString &sql)
{
    QList<Token> tokens;
    int i = 0;
    const int n = int(sql.size());
    while (i < n) {
        const QChar c = sql.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            while (i < n && sql.at(i) != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            const int end = int(sql.indexOf(QLatin1String("*/"), i + 2));
            i = end < 0 ? n : end + 2;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            QString text;
            ++i;
            while (i < n) {
                if (sql.at(i) == close) {
                    if (close != QLatin1Char(']') && i + 1 < n && sql.at(i + 1) == close) {
                        text += close;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                text += sql.at(i++);
            }
            if (c == QLatin1Char('\''))
                tokens.append({QStringLiteral("'"), false});
            else
                tokens.append({text.toUpper(), true});
        } else if (c.isLetterOrNumber() || c == QLatin1Char('_')) {
            const int start = i;
            while (i < n && (sql.at(i).isLetterOrNumber() || sql.at(i) == QLatin1Char('_')))
                ++i;
            tokens.append({sql.mid(start, i - start).toUpper(), true});
        } else {
            tokens.append({QString(c), false});
            ++i;
        }
    }
    return tokens;
}

} // namespace

bool isPlainSelectOf(const QString &sql, const QString &table)
{
    // Only the outer query decides: a subquery in WHERE does not change
    // which stored row each result row stands for.
    static const QStringList refused = {QStringLiteral("GROUP"),  QStringLiteral("DISTINCT"),
                                        QStringLiteral("UNION"),  QStringLiteral("INTERSECT"),
                                        QStringLiteral("EXCEPT"), QStringLiteral("JOIN"),
                                        QStringLiteral("HAVING")};
    static const QStringList fromEnds = {QStringLiteral("WHERE"), QStringLiteral("ORDER"), QStringLiteral("LIMIT")};
    const QList<Token> tokens = tokenize(sql);
    if (tokens.isEmpty() || tokens.first().text != QLatin1String("SELECT"))
        return false;
    const QString wanted = table.toUpper();
    bool tableNamed = false;
    bool inFrom = false;
    int depth = 0;
    for (int i = 0; i < tokens.size(); ++i) {
        const Token &token = tokens.at(i);
        if (!token.name && token.text == QLatin1String("(")) {
            if (inFrom)
                return false; // a subquery or table function as the source
            ++depth;
            continue;
        }
        if (!token.name && token.text == QLatin1String(")")) {
            --depth;
            continue;
        }
        if (depth > 0)
            continue;
        if (token.name && refused.contains(token.text))
            return false;
        if (token.name && token.text == QLatin1String("FROM")) {
            if (tableNamed || i + 1 >= tokens.size() || !tokens.at(i + 1).name || tokens.at(i + 1).text != wanted)
                return false;
            tableNamed = true;
            inFrom = true;
            ++i; // the table name
            continue;
        }
        if (inFrom) {
            if (token.name && fromEnds.contains(token.text))
                inFrom = false;
            else if (!token.name && token.text == QLatin1String(","))
                return false; // a list of tables
        }
    }
    return tableNamed;
}

QString quotedName(const QString &name)
{
    QString text = name;
    text.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace orvia::db
