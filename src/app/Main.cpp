/*
 * Drives start-up as a fixed sequence. The constructor wires the ShellLink callbacks through which
 * the connection code reaches the main window and the error log. It also registers the factory
 * that builds Menu over the background window and arranges for both connections to close at
 * program end. avvia shows the wait window, reads settings, prepares folders, loads the
 * background, asks for network settings when their file is missing and opens the connections,
 * advancing the progress bar after each step. run then shows the main window modally and ends the
 * program.
 */
#include "app/Main.h"

#include "app/ComandiMenu.h"
#include "app/DiarioModifiche.h"
#include "app/Menu.h"
#include "app/Messaggi.h"
#include "app/Sfondo.h"
#include "data/AppContext.h"
#include "data/FileImpostazioni.h"
#include "data/GestioneRete.h"
#include "data/Impostazioni.h"
#include "db/Connection.h"
#include "platform/Formats.h"
#include "platform/Launcher.h"
#include "platform/TextFile.h"
#include "recordform/ErrorLogger.h"

#include <QDir>

namespace orvia {

Main::Main(AppContext &ctx) : m_ctx(ctx), m_connessioni(ctx, m_shell)
{
    m_shell.scriviPercorsoDatabase = [this](const QString &path) { Menu::ref(m_ctx).scriviPercorsoDatabase(path); };
    m_shell.caricaMenu = [this] { Menu::ref(m_ctx); };
    m_shell.scriviLogErrore = [this](const QString &windowName, const QString &label, const std::exception &error) {
        ErrorLogger(m_ctx, windowName).ScriviLogErrore(label, error);
    };
    m_shell.registraFileModificato = [this](const QString &windowName) {
        registraModificaFinestra(m_ctx, windowName);
    };
    // The factory dereferences m_sfondo, so Menu must not be built before caricaSfondo has created
    // the background; run calls avvia before Menu::ref for this reason.
    m_ctx.services.forms.registerFactory<Menu>([this] {
        auto *menu = new Menu(m_ctx, *m_sfondo, m_shell);
        collegaComandi(*menu, m_ctx);
        return menu;
    });
    // Only the context is captured, so the closing does not depend on Main still existing when the
    // program ends.
    m_ctx.services.programEnd.atEnd([&ctx = m_ctx] {
        if (ctx.CnAzienda)
            ctx.CnAzienda->close();
        if (ctx.CnSistema)
            ctx.CnSistema->close();
    });
}

Main::~Main() = default;

bool Main::sfondoNascosto(const QStringList &righeSfondoVisible)
{
    // Only the first line counts and the test is case-sensitive: {"False"} hides the background,
    // while {"false"}, {"vero"} or an empty list show it.
    return !righeSfondoVisible.isEmpty() && righeSfondoVisible.first().startsWith(u'F');
}

void Main::passo()
{
    // Each step adds 20. preparaCartelle calls it twice and avvia three times, so start-up reaches
    // exactly 100.
    m_messaggi->passoAvanzamento();
}

void Main::preparaCartelle()
{
    const platform::ProgramFolder &folder = m_ctx.services.folder;
    FileImpostazioni::creaCartellaIni(folder);
    passo();
    // Log.ini is written only when the Documenti folder is first created; an existing folder keeps
    // its content.
    if (!folder.exists(platform::ProgramFolder::Documenti)) {
        folder.ensureFolder(platform::ProgramFolder::Documenti);
        platform::TextFile::writeLines(folder.path(LogDocumenti), {QStringLiteral("Non Calcellare")});
    }
    passo();
}

void Main::caricaSfondo()
{
    const platform::ProgramFolder &folder = m_ctx.services.folder;
    m_sfondo = std::make_unique<Sfondo>(m_ctx);
    QStringList righe;
    if (folder.exists(SfondoVisibile)) {
        try {
            righe = platform::TextFile::readLines(folder.path(SfondoVisibile));
        } catch (const platform::FileError &) {
            // An unreadable switch file counts as absent: the background shows.
        }
    }
    if (sfondoNascosto(righe))
        return;
    m_sfondo->show();
    // Shown but disabled, it stays behind as a backdrop that takes no input.
    m_sfondo->setEnabled(false);
}

void Main::leggiImpostazioni()
{
    m_ctx.impostazioni = Impostazioni::leggi(m_ctx.services.folder);
    // Only a desktop launcher receives the calculator path; any other launcher is left untouched.
    if (auto *desktop = dynamic_cast<platform::DesktopLauncher *>(&m_ctx.services.launcher))
        desktop->setCalculatorProgram(m_ctx.impostazioni.programmaCalcolatrice);
}

void Main::avvia()
{
    const platform::ProgramFolder &folder = m_ctx.services.folder;
    m_messaggi = std::make_unique<Messaggi>();
    m_messaggi->setTesti(QStringLiteral("Attendere prego,"), QStringLiteral("Caricamento procedura in corso"));
    m_messaggi->show();
    m_messaggi->mostraSubito();
    m_ctx.DataAvvio = platform::Formats::date(m_ctx.services.clock.today());
    // Relative paths resolve against the program folder from here on. The folder is set again
    // after the connections open, so later relative paths still resolve there.
    QDir::setCurrent(folder.root());
    leggiImpostazioni();

    // A program folder that cannot be prepared is reported to the user, and the program is ended
    // through ProgramEnd.
    try {
        preparaCartelle();
    } catch (const platform::FileError &error) {
        m_ctx.services.dialogs.messageBox({QStringLiteral("La cartella del programma non è utilizzabile:\r\n") +
                                               error.message(),
                                           QStringLiteral("Avvio non riuscito"), platform::Icon::Critical,
                                           platform::Buttons::Ok});
        m_ctx.services.programEnd.end();
    }
    caricaSfondo();

    m_messaggi->setTesti(QStringLiteral("Apertura Connessione Database,"), QStringLiteral("Attendere prego ...."));
    m_messaggi->mostraSubito();
    passo();

    // Only when the network settings file is missing, as on a first run, is the network window
    // shown modally before the connections read their settings; the instance is deleted after it
    // closes.
    if (!folder.exists(FileImpostazioni::GestioneRete)) {
        m_ctx.showModal(GestioneRete::ref(m_ctx, m_shell));
        delete m_ctx.services.forms.existing<GestioneRete>();
    }
    m_connessioni.LeggiGestioneRete();
    m_connessioni.ApriConnessioni();
    passo();
    QDir::setCurrent(folder.root());
    passo();
    m_messaggi->riempi();
    m_messaggi->hide();
    // The wait window is destroyed here, so messaggi() returns null from now on.
    m_messaggi.reset();
}

void Main::run()
{
    avvia();
    m_ctx.showModal(Menu::ref(m_ctx));
    m_ctx.services.programEnd.end();
}

} // namespace orvia
