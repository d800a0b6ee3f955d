#pragma once

#include "support/FirstPaint.h"

#include "app/FileAnagrafica.h"
#include "app/Main.h"
#include "app/Menu.h"
#include "data/AppContext.h"
#include "data/FileImpostazioni.h"
#include "data/SharedControls.h"
#include "platform/TextFile.h"
#include "platform/testing/TestServices.h"

#include <QAction>
#include <QDate>
#include <stdexcept>

namespace orvia::bench {

// Writes into a program folder the paths file naming the main database
// Orvia.db in databaseFolder and a household profile of two members, so that
// a start goes straight to the main window.
inline void writePathsAndProfile(const platform::ProgramFolder &folder, const QString &databaseFolder)
{
    FileImpostazioni::creaCartellaIni(folder);
    platform::TextFile::writeLines(folder.path(FileImpostazioni::GestioneRete),
                                   FileImpostazioni::righeGestioneRete(databaseFolder, QStringLiteral("Orvia.db")));
    platform::FileAsRead profilo = FileAnagrafica::leggiFile(folder);
    FileAnagrafica::scrivi(folder,
                           {QStringLiteral("01/01/2015"), QStringLiteral("01/01/2015"), QStringLiteral("Anna"),
                            QStringLiteral("Bruno"), QStringLiteral("70"), QStringLiteral("85"),
                            QStringLiteral("1800"), QStringLiteral("2200")},
                           profilo);
}

// The program started in this process up to its main window, on the main
// database in databaseFolder, with every platform service a test double. A
// window that a menu command shows modally is shown until its first paint and
// left open: the benchmark closes it.
class RunningProgram
{
public:
    RunningProgram(const QString &databaseFolder, const QDate &today)
    {
        services.clock.setDate(today);
        writePathsAndProfile(services.folder, databaseFolder);
        ctx.mostraModale = [this](platform::Form &window) {
            if (!showUntilPainted(window))
                throw std::runtime_error("the window did not paint itself");
            return int(QDialog::Accepted);
        };
        main.avvia();
    }
    ~RunningProgram() { services.forms.unloadAll(); }
    RunningProgram(const RunningProgram &) = delete;
    RunningProgram &operator=(const RunningProgram &) = delete;

    // Runs a command of the main window's menus as a click does; answers the
    // seconds until the window it opens has painted itself.
    double runMenuCommand(const char *itemName)
    {
        auto *action = Menu::ref(ctx).findChild<QAction *>(QString::fromUtf8(itemName));
        if (!action)
            throw std::runtime_error(std::string("no menu command ") + itemName);
        const Stopwatch watch;
        action->trigger();
        return watch.seconds();
    }

    platform::testing::TestServices services;
    SharedControls controls{services.dialogs, services.printing};
    AppContext ctx{services.services, controls};
    Main main{ctx};
};

} // namespace orvia::bench
