#pragma once

#include <QString>

namespace orvia {

namespace db {
class Error;
}

struct AppContext;
struct ShellLink;

// The stored database paths turned into open connections: the path reader
// `LeggiGestioneRete` insists, through the set-up window, until the paths file
// exists and names existing files; `ApriConnessioni` opens the optional system
// database and the main connection `CnAzienda`, asking for the database key
// once. A main database that is missing or is not a database resets the
// stored paths and the set-up window asks again; one that cannot be reached
// now (locked past the wait, an input/output failure), or whose permissions
// refuse it, keeps them, and the program ends saying so.
class Connessioni
{
public:
    // Shown in the password question and in the refusal.
    static inline const QString DomandaPassword =
        QStringLiteral("Inserisci la password per accedere al database");

    Connessioni(AppContext &ctx, ShellLink &shell);

    // Returns only with INI/GestioneRete.INI present and both stored paths
    // passing their check; ends the program with the farewell notice when the
    // set-up window leaves no paths file.
    void LeggiGestioneRete();
    // Returns with ctx.CnAzienda open, or ends the program.
    void ApriConnessioni();
    // Opens ctx.CnSistema; never reports a failure.
    void ApriDatabaseSistema(const QString &path);
    // Opens ctx.CnAzienda, under the busy pointer while it waits for a lock;
    // false when the stored paths had to be reset (the caller opens again
    // with the paths just chosen). Ends the program on a refused password, on
    // a database that cannot be reached now and on one its permissions
    // refuse.
    bool ApriDatabaseAziendale(const QString &path);

private:
    // Shows the set-up window modally; `release` discards the window object
    // afterwards so that the next opening reads the paths file again.
    void mostraGestioneRete(bool release);
    void salutaEFinisci();
    // When the database did not open for a reason that keeps the stored
    // paths (it cannot be reached now, or its permissions refuse it): tells
    // why, that the paths stay and when the same file opens, and ends the
    // program. Any other failure returns.
    void terminaSeIlFileResta(const db::Error &failure, const QString &path);

    AppContext &m_ctx;
    ShellLink &m_shell;
};

// Steps 1 to 3 of the path reader: empties the four path values and fills
// them from lines 2, 4 and 5 of INI/GestioneRete.INI (a shorter file leaves
// the missing ones empty). False when the file does not exist or cannot be
// read.
bool leggiPercorsi(AppContext &ctx);

// A stored path passes its check when it is empty or names an existing file.
bool percorsoPresente(const QString &path);

} // namespace orvia
