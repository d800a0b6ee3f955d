#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QTextStream;

namespace orvia {

// The maintenance command `orvia-tools <tool> [--db FILE] [--folder DIR]`:
// runs one developer data tool of the dish data on a main database, without
// the program's windows, printing what the tool reports.
namespace StrumentiSviluppo {

// Exit codes of the command.
inline constexpr int Riuscito = 0;
inline constexpr int Fallito = 1;     // the tool or the database refused
inline constexpr int UsoErrato = 2;   // no tool, an unknown one or a bad option

// Where the command talks: what the tools report goes to `out`, failures and
// the usage to `err`; `chiediPassword` asks for the database key when the
// database is encrypted (nullopt when none is given).
struct Console
{
    QTextStream &out;
    QTextStream &err;
    std::function<std::optional<QString>()> chiediPassword;
};

// The tools by the names the command takes (compared without regard to case).
QStringList strumenti();

// Runs the command on its arguments (without the program name); answers the
// exit code. Without --folder the program folder is ~/.local/share/orvia;
// without --db the database is the main database its INI/GestioneRete.INI
// names.
int esegui(const QStringList &argomenti, Console &console);

} // namespace StrumentiSviluppo

} // namespace orvia
