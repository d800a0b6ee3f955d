// orvia-tools: the developer data tools of the dish data from a terminal.

#include "devtools/StrumentiSviluppo.h"

#include <QCoreApplication>
#include <QTextStream>
#include <clocale>
#include <cstdio>
#include <termios.h>
#include <unistd.h>

namespace {

// The database key, read from the terminal without showing it, or the first
// line of the standard input when that is no terminal.
std::optional<QString> chiediPassword(QTextStream &err)
{
    err << "Password del database: " << Qt::flush;
    const bool terminale = isatty(STDIN_FILENO) != 0;
    termios prima{};
    if (terminale && tcgetattr(STDIN_FILENO, &prima) == 0) {
        termios senzaEco = prima;
        senzaEco.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &senzaEco);
    }
    QTextStream in(stdin);
    const QString riga = in.readLine();
    if (terminale) {
        tcsetattr(STDIN_FILENO, TCSANOW, &prima);
        err << Qt::endl;
    }
    if (riga.isNull())
        return std::nullopt;
    return riga;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orvia"));
    // C number conversion never reads a decimal comma by surprise.
    std::setlocale(LC_NUMERIC, "C");

    QTextStream out(stdout);
    QTextStream err(stderr);
    orvia::StrumentiSviluppo::Console console{out, err, [&err] { return chiediPassword(err); }};
    QStringList argomenti = QCoreApplication::arguments();
    argomenti.removeFirst();
    return orvia::StrumentiSviluppo::esegui(argomenti, console);
}
