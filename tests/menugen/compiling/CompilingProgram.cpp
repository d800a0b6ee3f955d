// Another Orvia compiling menu days into the diet sheet of a database file,
// for the tests of two compiles at once. It opens the file given as its
// argument as the program does; its first line is "opened", or
// "failed <number> <description>" before it ends. Then it does what each line
// of its input says:
//   compile <from> <to>  compiles the range, each day balanced, for the
//                        household Selvira (1800 kcal) and Tobrin (2500
//                        kcal). When it has read the menus and their dishes
//                        and comes to the range's last day, it answers "read"
//                        and waits for a line "write" before it goes on; it
//                        ends with "compiled <days> <rows>", "nothing
//                        <message>" or "refused <message>"
//   close                closes the file, answers "closed" and ends
#include "db/Connection.h"
#include "db/Error.h"
#include "menugen/MenuCompiler.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <iostream>
#include <memory>
#include <string>

namespace {

void answer(const QString &line)
{
    std::cout << line.toStdString() << std::endl;
}

QString outcomeOf(const orvia::CompileResult &result)
{
    switch (result.outcome) {
    case orvia::CompileResult::Outcome::Compiled:
        return QStringLiteral("compiled %1 %2").arg(result.days).arg(result.rows);
    case orvia::CompileResult::Outcome::NothingToCompile:
        return QStringLiteral("nothing ") + result.message;
    case orvia::CompileResult::Outcome::Refused:
        break;
    }
    return QStringLiteral("refused ") + result.message;
}

QString compile(orvia::db::Connection &connection, const QString &from, const QString &to)
{
    const orvia::Household household{QStringLiteral("Selvira"), QStringLiteral("Tobrin"), QStringLiteral("1800"),
                                     QStringLiteral("2500")};
    orvia::CompileProgress progress;
    progress.dayStarted = [&to](const QString &day) {
        if (day != to)
            return;
        answer(QStringLiteral("read"));
        std::string line;
        std::getline(std::cin, line);
    };
    return outcomeOf(orvia::MenuCompiler(connection).compile({from, to, true}, household, progress));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    std::shared_ptr<orvia::db::Connection> connection;
    try {
        connection = orvia::db::Connection::open(QCoreApplication::arguments().value(1));
    } catch (const orvia::db::Error &error) {
        answer(QStringLiteral("failed %1 %2").arg(error.number()).arg(error.description()));
        return 1;
    }
    answer(QStringLiteral("opened"));
    for (std::string line; std::getline(std::cin, line);) {
        const QStringList words = QString::fromStdString(line).split(QLatin1Char(' '));
        if (words.size() == 3 && words[0] == QLatin1String("compile"))
            answer(compile(*connection, words[1], words[2]));
        else if (line == "close")
            break;
        else
            answer(QStringLiteral("unknown ") + QString::fromStdString(line));
    }
    connection->close();
    answer(QStringLiteral("closed"));
    return 0;
}
