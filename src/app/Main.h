#pragma once

#include "data/Connessioni.h"
#include "data/ShellLink.h"

#include <QString>
#include <memory>

namespace orvia {

struct AppContext;
class Messaggi;
class Sfondo;

// The start-up procedure: shows the wait window, prepares the program
// folder, shows or keeps hidden the background window, makes sure the
// database paths are stored, opens the connections, and shows the main
// window modally; the program ends when it returns.
class Main
{
public:
    static inline const QString SfondoVisibile = QStringLiteral("INI/SfondoVisible.ini");
    static inline const QString LogDocumenti = QStringLiteral("Documenti/Log.ini");

    explicit Main(AppContext &ctx);
    ~Main();
    Main(const Main &) = delete;
    Main &operator=(const Main &) = delete;

    // The whole run; ends the program through ProgramEnd.
    void run();

    // The start-up steps up to the main window, which is loaded (unseen) but
    // not shown; run() adds the modal show and the end.
    void avvia();

    // Alive from the start of avvia() to the end of its last step.
    Messaggi *messaggi() const { return m_messaggi.get(); }
    // Alive from its load in avvia() to the end of the run.
    Sfondo *sfondo() const { return m_sfondo.get(); }
    ShellLink &shell() { return m_shell; }

    // When the file holds a first line beginning with a capital "F", the
    // background window stays hidden during start-up.
    static bool sfondoNascosto(const QStringList &righeSfondoVisible);

private:
    // The installer's settings into the context; the calculator program
    // also into the desktop launcher.
    void leggiImpostazioni();
    void preparaCartelle();
    void caricaSfondo();
    void passo();

    AppContext &m_ctx;
    ShellLink m_shell;
    Connessioni m_connessioni;
    std::unique_ptr<Messaggi> m_messaggi;
    std::unique_ptr<Sfondo> m_sfondo;
};

} // namespace orvia
