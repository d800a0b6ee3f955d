#pragma once

#include <QString>

namespace orvia {

struct AppContext;
struct ShellLink;

// The stored database paths turned into open connections: the path reader
// `LeggiGestioneRete` insists, through the set-up window, until the paths file
// exists and names existing files; `ApriConnessioni` opens the optional system
// database and the main connection `CnAzienda`, asking for the database key
// once, or resetting the stored paths and asking again through the set-up
// window when the database cannot be opened at all.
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
    // Opens ctx.CnAzienda; false when the stored paths had to be reset (the
    // caller opens again with the paths just chosen). Ends the program on a
    // refused password.
    bool ApriDatabaseAziendale(const QString &path);

private:
    // Shows the set-up window modally; `release` discards the window object
    // afterwards so that the next opening reads the paths file again.
    void mostraGestioneRete(bool release);
    void salutaEFinisci();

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
