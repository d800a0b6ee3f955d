/*
 * Turns INI/GestioneRete.INI into the AppContext path values and then into open database
 * connections. leggiPercorsi copies the paths out of the file. LeggiGestioneRete shows the
 * GestioneRete window until those paths pass percorsoPresente. ApriConnessioni opens the system
 * database and loops on ApriDatabaseAziendale; when that opening fails, the paths file is deleted
 * and the window is shown again, so the loop retries with the new choice. Every program end goes
 * through services.programEnd, after a message box.
 */
#include "data/Connessioni.h"

#include "data/AppContext.h"
#include "data/FileImpostazioni.h"
#include "data/GestioneRete.h"
#include "data/ShellLink.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "platform/BusyCursor.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orvia {

namespace {

const QString NetServerDb = QStringLiteral("NetServer.db");

} // namespace

bool percorsoPresente(const QString &path)
{
    return path.isEmpty() || QFileInfo(path).isFile();
}

bool leggiPercorsi(AppContext &ctx)
{
    // All four values are emptied first, so a missing or unreadable file leaves them empty rather
    // than stale.
    ctx.PercorsoSistema.clear();
    ctx.PercorsoAziendale.clear();
    ctx.NomeDbAziendale.clear();
    ctx.CartellaAziendale.clear();
    const platform::ProgramFolder &folder = ctx.services.folder;
    if (!folder.exists(FileImpostazioni::GestioneRete))
        return false;
    QStringList lines;
    try {
        lines = platform::TextFile::readLines(folder.path(FileImpostazioni::GestioneRete));
    } catch (const platform::FileError &) {
        return false;
    }
    ctx.PercorsoSistema = platform::TextFile::line(lines, 2);
    ctx.PercorsoAziendale = platform::TextFile::line(lines, 4);
    ctx.NomeDbAziendale = platform::TextFile::line(lines, 5);
    // The folder is the main path minus the file name and its separator. "D:/Dati/Ditta.db" (16)
    // and "Ditta.db" (8) give n = 7 and "D:/Dati"; "/Ditta.db" gives n = 0 and leaves the folder
    // empty.
    const qsizetype n = ctx.PercorsoAziendale.size() - ctx.NomeDbAziendale.size() - 1;
    if (n > 0)
        ctx.CartellaAziendale = ctx.PercorsoAziendale.left(n);
    return true;
}

Connessioni::Connessioni(AppContext &ctx, ShellLink &shell) : m_ctx(ctx), m_shell(shell) {}

void Connessioni::mostraGestioneRete(bool release)
{
    platform::Form &window = GestioneRete::ref(m_ctx, m_shell);
    m_ctx.showModal(window);
    if (release)
        delete m_ctx.services.forms.existing<GestioneRete>();
}

void Connessioni::salutaEFinisci()
{
    m_ctx.services.dialogs.messageBox(
        {QStringLiteral("Su conferma dell'utente la procedura non ha creato il files di sistema per la "
                        "gestione rete e non può andare avanti"),
         QStringLiteral("By by!!"), platform::Icon::Information, platform::Buttons::Ok});
    m_ctx.services.programEnd.end();
}

void Connessioni::LeggiGestioneRete()
{
    const platform::ProgramFolder &folder = m_ctx.services.folder;
    // Each failing check shows the set-up window and then looks for the paths file again; the loop
    // returns only when all three checks pass in one pass.
    const auto pathsFileExists = [&] { return folder.exists(FileImpostazioni::GestioneRete); };
    const auto createIni = [&] {
        try {
            FileImpostazioni::creaCartellaIni(folder);
        } catch (const platform::FileError &) {
            // The paths file test below tells the user what matters.
        }
    };
    for (;;) {
        if (!pathsFileExists()) {
            mostraGestioneRete(true);
            createIni();
            if (!pathsFileExists())
                salutaEFinisci();
            continue;
        }
        // The result is not needed: the file was just seen to exist, and a failed read leaves the
        // paths empty, which pass the checks below.
        leggiPercorsi(m_ctx);
        if (!percorsoPresente(m_ctx.PercorsoSistema)) {
            mostraGestioneRete(true);
            createIni();
            if (!pathsFileExists())
                salutaEFinisci();
            continue;
        }
        if (!percorsoPresente(m_ctx.PercorsoAziendale)) {
            mostraGestioneRete(true);
            if (!pathsFileExists())
                salutaEFinisci();
            continue;
        }
        return;
    }
}

void Connessioni::ApriConnessioni()
{
    const platform::ProgramFolder &folder = m_ctx.services.folder;
    for (;;) {
        try {
            FileImpostazioni::creaCartellaIni(folder);
        } catch (const platform::FileError &) {
            // Nothing here needs the folder; the set-up window reports it.
        }
        // The stored system path is used when there is one, otherwise NetServer.db in the program
        // folder if present; with neither, CnSistema is left as it was.
        if (m_ctx.PercorsoSistema.isEmpty() && folder.exists(NetServerDb))
            ApriDatabaseSistema(folder.path(NetServerDb));
        else if (!m_ctx.PercorsoSistema.isEmpty())
            ApriDatabaseSistema(m_ctx.PercorsoSistema);

        // An empty stored main path falls back to the stored file name in the program folder when
        // that file exists; otherwise the empty path is passed on as it is.
        QString path = m_ctx.PercorsoAziendale;
        if (path.isEmpty() && !m_ctx.NomeDbAziendale.isEmpty() && folder.exists(m_ctx.NomeDbAziendale))
            path = folder.path(m_ctx.NomeDbAziendale);
        // False means the set-up window was shown again, and Conferma there refills the ctx paths
        // through leggiPercorsi, which the next pass reads.
        if (ApriDatabaseAziendale(path))
            return;
    }
}

void Connessioni::ApriDatabaseSistema(const QString &path)
{
    const auto open = [&](const QString &p) {
        try {
            m_ctx.CnSistema = db::Connection::open(p, {}, db::Connection::Expect::AnyDatabase);
            return true;
        } catch (const db::Error &) {
            m_ctx.CnSistema.reset();
            return false;
        }
    };
    // A path written with doubled separators gets a second chance.
    if (!open(path)) {
        QString single = path;
        // Example: e:\\Dati\NetServer.db becomes e:\Dati\NetServer.db; when neither replacement
        // changes anything, the same path is not tried twice.
        single.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
        single.replace(QStringLiteral("//"), QStringLiteral("/"));
        if (single != path)
            open(single);
    }
}

namespace {

// Opens the main database under the busy pointer: another program may hold
// the file locked, and the opening then waits for it.
std::shared_ptr<db::Connection> apriInAttesa(const QString &path, const QString &key = {})
{
    const platform::BusyCursor attesa;
    return db::Connection::open(path, key);
}

} // namespace

void Connessioni::terminaSeIlFileResta(const db::Error &failure, const QString &path)
{
    // The stored paths stay: the file is there and is a database. What
    // passes by itself (a lock, an input/output failure) lets the same file
    // open at the next start; permissions must be changed first.
    const bool permessi = failure.isPermissionRefused();
    // Only a permission refusal or a failure that isTransient reports ends the program here; any
    // other failure returns, and the caller goes on to reset the paths.
    if (!permessi && !failure.isTransient())
        return;
    const QString primaRiga = permessi ? QStringLiteral("Database non accessibile - ")
                                       : QStringLiteral("Database momentaneamente non disponibile - ");
    const QString seguito =
        permessi ? QStringLiteral("La procedura termina: i percorsi memorizzati restano; corretti i permessi, al "
                                  "prossimo avvio verrà aperto lo stesso database")
                 : QStringLiteral("La procedura termina: al prossimo avvio verrà aperto di nuovo lo stesso database");
    m_ctx.services.dialogs.messageBox({primaRiga + QStringLiteral("\r\n") + failure.description()
                                           + QStringLiteral("\r\n") + seguito + QStringLiteral("\r\n") + path,
                                       QStringLiteral("Errore di COnnessione al Database"), platform::Icon::Critical,
                                       platform::Buttons::Ok});
    m_ctx.services.programEnd.end();
}

bool Connessioni::ApriDatabaseAziendale(const QString &path)
{
    if (m_ctx.CnAzienda && m_ctx.CnAzienda->isOpen())
        return true;
    // The failure is kept aside so that the optional shell hook below receives the path that was
    // tried, whether or not it opened.
    std::optional<db::Error> failure;
    try {
        m_ctx.CnAzienda = apriInAttesa(path);
    } catch (const db::Error &error) {
        m_ctx.CnAzienda.reset();
        failure = error;
    }
    if (m_shell.scriviPercorsoDatabase)
        m_shell.scriviPercorsoDatabase(path);
    if (!failure)
        return true;

    platform::Dialogs &dialogs = m_ctx.services.dialogs;
    if (failure->number() == db::Error::PasswordRefused) {
        // The same text serves as prompt and title; a cancelled box or an empty key skips the
        // second attempt, and the refusal below then shows no engine reason.
        const std::optional<QString> key = dialogs.inputBox(DomandaPassword, DomandaPassword, {}, true);
        QString secondError;
        if (key && !key->isEmpty()) {
            try {
                m_ctx.CnAzienda = apriInAttesa(path, *key);
                return true;
            } catch (const db::Error &error) {
                m_ctx.CnAzienda.reset();
                // A second failure that is transient or a permission refusal ends the program with
                // its own message; any other failure keeps its reason for the refusal text.
                terminaSeIlFileResta(error, path);
                secondError = error.description();
            }
        }
        dialogs.messageBox({QStringLiteral("Database protetto con password\r\n") + secondError,
                            QStringLiteral("Password errata"), platform::Icon::Critical,
                            platform::Buttons::Ok});
        m_ctx.services.programEnd.end();
    }
    terminaSeIlFileResta(*failure, path);

    // A file that is missing or is not a database: the stored paths are
    // reset and the set-up window asks again. The engine's reason on a line
    // of its own tells what was wrong.
    dialogs.messageBox({QStringLiteral("Reset della procedura - \r\n") + failure->description(),
                        QStringLiteral("Errore di COnnessione al Database"), platform::Icon::Critical,
                        platform::Buttons::Ok});
    // Deleting the paths file makes the set-up window start without stored paths; only the system
    // and main paths are cleared in ctx, while NomeDbAziendale and CartellaAziendale stay.
    QFile::remove(m_ctx.services.folder.path(FileImpostazioni::GestioneRete));
    m_ctx.PercorsoSistema.clear();
    m_ctx.PercorsoAziendale.clear();
    // The window is kept rather than released, and false sends ApriConnessioni round its loop
    // again.
    mostraGestioneRete(false);
    return false;
}

} // namespace orvia
