/*
 * Starts the program: a Qt application with Italian Qt texts, a program folder that exists and
 * holds the delivered files, and an encrypting database engine. It then builds the platform
 * services, the shared controls and the AppContext, and runs Main. Each step that fails shows a
 * critical message and makes main return 1. When ORVIA_EXIT_AFTER_SHOW is set, an application-wide
 * event filter ends the program after the first paint of the menu window.
 */
#include "app/Main.h"
#include "app/Menu.h"
#include "app/VerificaCifratura.h"
#include "data/AppContext.h"
#include "data/SharedControls.h"
#include "platform/DeliveredFiles.h"
#include "platform/FileError.h"
#include "platform/QtDialogs.h"
#include "platform/Services.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QLibraryInfo>
#include <QTranslator>
#include <clocale>

using namespace orvia;

namespace {

// Shows a critical box with only OK and answers the exit code that main returns.
int rifiuta(platform::Dialogs &dialogs, const QString &title, const QString &text)
{
    dialogs.messageBox({text, title, platform::Icon::Critical, platform::Buttons::Ok});
    return 1;
}

// Set in the environment, ends the program as soon as the main window has
// painted itself: the start-up benchmark times whole starts this way.
constexpr char EsciDopoAvvio[] = "ORVIA_EXIT_AFTER_SHOW";

// Installed on the whole application, so it sees every event of every object; it reacts only to a
// paint of a widget whose window is a Menu.
class FineDopoAvvio : public QObject
{
public:
    explicit FineDopoAvvio(platform::ProgramEnd &programEnd) : m_programEnd(programEnd) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // m_accodata lets the end be queued only once, however many paints arrive before it runs.
        if (!m_accodata && event->type() == QEvent::Paint && watched->isWidgetType()
            && qobject_cast<Menu *>(static_cast<QWidget *>(watched)->window())) {
            m_accodata = true;
            // Queued, so that the end comes after this paint has reached the screen.
            QMetaObject::invokeMethod(this, [this] { m_programEnd.end(); }, Qt::QueuedConnection);
        }
        // Returning false lets every event, the paint included, go on to its target.
        return false;
    }

private:
    platform::ProgramEnd &m_programEnd;
    bool m_accodata = false;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("orvia"));
    // C number conversion never reads a decimal comma by surprise.
    std::setlocale(LC_NUMERIC, "C");

    // The translator lives as long as main, so the installed translator stays valid while the
    // program runs.
    QTranslator translator;
    if (translator.load(QStringLiteral("qtbase_it"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&translator);

    platform::QtDialogs dialogs;
    const QString root = platform::ProgramFolder::productionRoot();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(root))
        return rifiuta(dialogs, QStringLiteral("Avvio non riuscito"),
                       QStringLiteral("Impossibile creare la cartella del programma ") + root);
    platform::ProgramFolder folder(root);
    try {
        platform::DeliveredFiles::deliver(platform::DeliveredFiles::shareDir(), folder);
    } catch (const platform::FileError &error) {
        return rifiuta(dialogs, QStringLiteral("Avvio non riuscito"),
                       QStringLiteral("Impossibile copiare i file del programma:\r\n") + error.message());
    }
    // The current folder is set only after delivery, so relative paths resolve under the program
    // folder.
    QDir::setCurrent(root);

    // An empty version text means the engine has no cipher support, and start-up stops before any
    // data is opened.
    if (versioneCifratura().isEmpty())
        return rifiuta(dialogs, QStringLiteral("Avvio non riuscito"),
                       QStringLiteral("Il motore del database non supporta la cifratura (SQLCipher): "
                                      "il programma non può proteggere i dati e non viene avviato."));

    platform::DesktopLauncher launcher;
    platform::QtPrinting printing;
    platform::SystemFeedback feedback;
    platform::SystemClock clock;
    platform::ProcessEnd programEnd;
    platform::Forms forms;
    // All these objects are locals of main, so they outlive Main(ctx).run().
    platform::Services services{dialogs, launcher, printing, feedback, clock, programEnd, folder, forms};
    SharedControls controls(dialogs, printing);
    AppContext ctx(services, controls);
    FineDopoAvvio fineDopoAvvio(programEnd);
    // Only whether the variable is set counts, not its value.
    if (qEnvironmentVariableIsSet(EsciDopoAvvio))
        app.installEventFilter(&fineDopoAvvio);
    // When run returns, main ends with exit code 0.
    Main(ctx).run();
}
