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
    static const QStringList refused = {QStringLiteral("GROUP"),     QStringLiteral("DISTINCT"),
                                        QStringLiteral("UNION"),     QStringLiteral("INTERSECT"),
                                        QStringLiteral("EXCEPT"),    QStringLiteral("JOIN"),
                                        QStringLiteral("HAVING"),    QStringLiteral("WITH")};
    static const QStringList fromEnds = {QStringLiteral("WHERE"), QStringLiteral("ORDER"), QStringLiteral("LIMIT"),
                                         QStringLiteral("GROUP")};
    const QList<Token> tokens = tokenize(sql);
    if (tokens.isEmpty() || tokens.first().text != QLatin1String("SELECT"))
        return false;
    const QString wanted = table.toUpper();
    bool tableNamed = false;
    int depth = 0;
    int fromCount = 0;
    bool inFrom = false;
    for (int i = 0; i < tokens.size(); ++i) {
        const Token &token = tokens.at(i);
        if (token.name && refused.contains(token.text))
            return false;
        if (!token.name && token.text == QLatin1String("("))
            ++depth;
        if (!token.name && token.text == QLatin1String(")"))
            --depth;
        if (token.name && token.text == QLatin1String("FROM")) {
            if (depth != 0 || ++fromCount > 1)
                return false; // a subquery
            inFrom = true;
            const bool next = i + 1 < tokens.size();
            if (!next || !tokens.at(i + 1).name || tokens.at(i + 1).text != wanted)
                return false;
            tableNamed = true;
            continue;
        }
        if (inFrom) {
            if (token.name && fromEnds.contains(token.text))
                inFrom = false;
            else if (!token.name && (token.text == QLatin1String(",") || token.text == QLatin1String("(")))
                return false;
        }
    }
    return tableNamed;
}

} // namespace orvia::db
