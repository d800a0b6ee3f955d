#include "db/SqlShape.h"

#include <QSet>
#include <QStringList>

#include <optional>

namespace orvia::db {

namespace {

struct Token
{
    enum Kind { Word, QuotedName, Literal, Symbol };
    Kind kind = Symbol;
    // As nameKey gives them for words and (unquoted) for quoted names, the
    // text of a string literal as it stands, the character of a symbol.
    QString text;
    QChar quote; // of a quoted name

    // A word or a quoted name.
    bool isName() const { return kind == Word || kind == QuotedName; }
    bool isSymbol(char c) const { return kind == Symbol && text.size() == 1 && text.at(0) == QLatin1Char(c); }
};

bool isAsciiLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Blanks as the engine has them: space, tab, line feed, vertical tab, form
// feed and carriage return. Any other space is part of a name.
bool isBlank(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || (u >= u'\t' && u <= u'\r');
}

// Whether the engine takes the character into an unquoted name (or a
// number): ASCII letters and digits, "_", "$" and every character beyond
// ASCII, whatever it is.
bool isNameCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return u >= 0x80 || isAsciiLetter(u) || isAsciiDigit(u) || u == u'_' || u == u'$';
}

// Splits SQL into words, quoted names, string literals and single
// characters, dropping comments, reading names as the engine reads them. A
// quote left open is no text the engine reads for sure: nothing then.
std::optional<QList<Token>> tokenize(const QString &sql)
{
    QList<Token> tokens;
    int i = 0;
    const int n = int(sql.size());
    while (i < n) {
        const QChar c = sql.at(i);
        if (isBlank(c)) {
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
            bool closed = false;
            ++i;
            while (i < n) {
                if (sql.at(i) == close) {
                    if (close != QLatin1Char(']') && i + 1 < n && sql.at(i + 1) == close) {
                        text += close;
                        i += 2;
                        continue;
                    }
                    closed = true;
                    ++i;
                    break;
                }
                text += sql.at(i++);
            }
            if (!closed)
                return std::nullopt;
            if (c == QLatin1Char('\''))
                tokens.append({Token::Literal, text, {}});
            else
                tokens.append({Token::QuotedName, nameKey(text), c});
        } else if (isNameCharacter(c) && c != QLatin1Char('$')) {
            // A "$" begins a parameter's name, not a name of the schema.
            const int start = i;
            while (i < n && isNameCharacter(sql.at(i)))
                ++i;
            tokens.append({Token::Word, nameKey(sql.mid(start, i - start)), {}});
        } else {
            tokens.append({Token::Symbol, QString(c), {}});
            ++i;
        }
    }
    return tokens;
}

using Tokens = QList<Token>;
using TokenRange = std::pair<qsizetype, qsizetype>; // from, to (past the end)

// The arguments of the call whose "(" stands at open, each as its range of
// tokens; sets end to the token after the closing ")".
QList<TokenRange> callArguments(const Tokens &tokens, qsizetype open, qsizetype &end)
{
    QList<TokenRange> arguments;
    int depth = 0;
    qsizetype from = open + 1;
    for (qsizetype i = open + 1; i < tokens.size(); ++i) {
        const Token &token = tokens.at(i);
        if (token.isSymbol('(')) {
            ++depth;
        } else if (token.isSymbol(')') && depth > 0) {
            --depth;
        } else if (depth == 0 && (token.isSymbol(',') || token.isSymbol(')'))) {
            if (i > from || token.isSymbol(','))
                arguments.append({from, i});
            from = i + 1;
            if (token.isSymbol(')')) {
                end = i + 1;
                return arguments;
            }
        }
    }
    end = tokens.size();
    if (from < tokens.size())
        arguments.append({from, tokens.size()});
    return arguments;
}

// The text 'now', which the engine's date and time functions read as the
// clock; a double-quoted "now" that names no column is read as that text.
bool isNow(const Token &token)
{
    return (token.kind == Token::Literal || (token.kind == Token::QuotedName && token.quote == QLatin1Char('"')))
           && token.text.compare(QLatin1String("now"), Qt::CaseInsensitive) == 0;
}

// Whether a time value given to a date and time function is fixed: a string
// literal other than 'now', a number, or a bound parameter (whose value the
// caller looks at). A column, or any expression, may hold 'now'.
bool isFixedTimeValue(const Tokens &tokens, TokenRange range)
{
    auto [from, to] = range;
    if (to - from == 1 && tokens.at(from).kind == Token::Literal)
        return !isNow(tokens.at(from));
    if (from < to && tokens.at(from).isSymbol('?'))
        return to - from == 1 || (to - from == 2 && tokens.at(from + 1).kind == Token::Word);
    if (from < to && (tokens.at(from).isSymbol('-') || tokens.at(from).isSymbol('+')))
        ++from;
    if (from == to)
        return false;
    for (qsizetype i = from; i < to; ++i) {
        const Token &token = tokens.at(i);
        const bool digits = token.kind == Token::Word && token.text.at(0).isDigit();
        if (!digits && !token.isSymbol('.'))
            return false;
    }
    return true;
}

// Whether the text of one query, views aside, depends on more than the file.
bool textDependsOnMoreThanTheFile(const Tokens &tokens)
{
    // The functions whose answer changes at each call, or with the
    // connection's own counters.
    static const QStringList changing = {QStringLiteral("RANDOM"), QStringLiteral("RANDOMBLOB"),
                                         QStringLiteral("CHANGES"), QStringLiteral("TOTAL_CHANGES"),
                                         QStringLiteral("LAST_INSERT_ROWID")};
    static const QStringList clockWords = {QStringLiteral("CURRENT_DATE"), QStringLiteral("CURRENT_TIME"),
                                           QStringLiteral("CURRENT_TIMESTAMP")};
    // The date and time functions read the clock without a time value; the
    // time value is their first argument, strftime's second.
    static const QStringList clockFunctions = {QStringLiteral("DATE"), QStringLiteral("TIME"),
                                               QStringLiteral("DATETIME"), QStringLiteral("JULIANDAY")};
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const Token &token = tokens.at(i);
        if (isNow(token) || (token.kind == Token::Word && clockWords.contains(token.text)))
            return true;
        if (!token.isName() || i + 1 >= tokens.size() || !tokens.at(i + 1).isSymbol('('))
            continue;
        if (changing.contains(token.text))
            return true;
        const bool strftime = token.text == QLatin1String("STRFTIME");
        if (!strftime && !clockFunctions.contains(token.text))
            continue;
        qsizetype end = 0;
        const QList<TokenRange> arguments = callArguments(tokens, i + 1, end);
        const qsizetype timeValue = strftime ? 1 : 0;
        if (arguments.size() <= timeValue || !isFixedTimeValue(tokens, arguments.at(timeValue)))
            return true;
    }
    return false;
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
    const std::optional<Tokens> read = tokenize(sql);
    if (!read || read->isEmpty() || read->first().text != QLatin1String("SELECT"))
        return false;
    const Tokens &tokens = *read;
    const QString wanted = nameKey(table);
    bool tableNamed = false;
    bool inFrom = false;
    int depth = 0;
    for (int i = 0; i < tokens.size(); ++i) {
        const Token &token = tokens.at(i);
        if (token.isSymbol('(')) {
            if (inFrom)
                return false; // a subquery or table function as the source
            ++depth;
            continue;
        }
        if (token.isSymbol(')')) {
            --depth;
            continue;
        }
        if (depth > 0)
            continue;
        if (token.isName() && refused.contains(token.text))
            return false;
        if (token.isName() && token.text == QLatin1String("FROM")) {
            if (tableNamed || i + 1 >= tokens.size() || !tokens.at(i + 1).isName() || tokens.at(i + 1).text != wanted)
                return false;
            tableNamed = true;
            inFrom = true;
            ++i; // the table name
            continue;
        }
        if (inFrom) {
            if (token.isName() && fromEnds.contains(token.text))
                inFrom = false;
            else if (token.isSymbol(','))
                return false; // a list of tables
        }
    }
    return tableNamed;
}

bool dependsOnMoreThanTheFile(const QString &sql, const ViewDefinitions &views)
{
    // The views are followed through every name they hold, each once.
    QStringList texts{sql};
    QSet<QString> seen;
    while (!texts.isEmpty()) {
        const std::optional<Tokens> tokens = tokenize(texts.takeLast());
        if (!tokens || textDependsOnMoreThanTheFile(*tokens))
            return true;
        for (const Token &token : *tokens) {
            // The engine takes a string literal where a name is wanted for
            // that name (FROM 'v'): a literal is looked up too.
            if (token.kind == Token::Symbol)
                continue;
            const QString name = token.kind == Token::Literal ? nameKey(token.text) : token.text;
            if (seen.contains(name))
                continue;
            const auto view = views.constFind(name);
            if (view == views.constEnd())
                continue;
            seen.insert(name);
            texts.append(*view);
        }
    }
    return false;
}

QString nameKey(const QString &name)
{
    QString key = name;
    for (QChar &c : key) {
        if (c.unicode() >= u'a' && c.unicode() <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    }
    return key;
}

QString quotedName(const QString &name)
{
    QString text = name;
    text.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace orvia::db
