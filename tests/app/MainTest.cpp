/*
 * Tests the program's start-up through Main: avvia prepares the settings folder and files, shows a
 * wait window that tracks progress, shows the set-up window when no database is stored, then opens
 * the connection, loads the main menu window and the background, and releases the wait window.
 * Each test has its own TestContext folder, a FixtureDb and a Main built over the context.
 * storeMainDatabase writes the network settings ahead of time, so avvia finds the database without
 * asking. Modal windows and message boxes are scripted beforehand through t.modals and
 * t.t.dialogs, and each callback runs while its window is up. run, unlike avvia, ends by throwing
 * ProgramEnded.
 */
#include "app/Main.h"

#include "app/FileAnagrafica.h"
#include "app/Menu.h"
#include "app/Messaggi.h"
#include "app/Sfondo.h"
#include "data/FileImpostazioni.h"
#include "data/Impostazioni.h"
#include "data/TestContext.h"
#include "db/Connection.h"
#include "fixtures/FixtureDb.h"
#include "fixtures/ShareDir.h"
#include "menugen/GeneraMenu.h"
#include "platform/DeliveredFiles.h"
#include "platform/Launcher.h"
#include "platform/TextFile.h"
#include "platform/testing/Typing.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <gtest/gtest.h>

namespace orvia {
namespace {

using testing::bytesOf;

using platform::testing::ProgramEnded;

// Members are destroyed in reverse order, so main goes before db and t, and the context it was
// built over outlives it.
class MainTest : public ::testing::Test
{
protected:
    // Creates the INI folder and stores the fixture's folder and Orvia.db as the database, so
    // avvia connects without the set-up window; a later test checks that no modal was shown.
    void storeMainDatabase()
    {
        FileImpostazioni::creaCartellaIni(t.t.folder);
        platform::TextFile::writeLines(t.t.folder.path(FileImpostazioni::GestioneRete),
                                       FileImpostazioni::righeGestioneRete(db.folder(), QStringLiteral("Orvia.db")));
    }
    // Call only after avvia has loaded Menu; findChild gives null for an unknown label name.
    QString label(const char *name)
    {
        return t.t.forms.existing<Menu>()->findChild<QLabel *>(QLatin1String(name))->text();
    }

    testing::TestContext t;
    FixtureDb db;
    Main main{t.ctx};
};

// The callback checks the state while the set-up window is up: no connection yet, both creation
// files already written byte for byte, and the wait window at 60 with its first two lines filled.
TEST_F(MainTest, firstRunPreparesTheFolderAndAsksForTheDatabaseBeforeAnyConnection)
{
    t.modals.expect(QStringLiteral("GestioneRete"), [&](platform::Form &w) {
        EXPECT_FALSE(t.ctx.CnAzienda) << "no connection is tried before the set-up window";
        EXPECT_EQ(bytesOf(t.t.folder.path(FileImpostazioni::SdiForm)), QByteArray("[Stile]\r\nStileMenu = 0\r\n"));
        EXPECT_EQ(bytesOf(t.t.folder.path(Main::LogDocumenti)), QByteArray("Non Calcellare\r\n"));
        ASSERT_TRUE(main.messaggi());
        EXPECT_EQ(main.messaggi()->progressBar().value(), 60);
        EXPECT_EQ(main.messaggi()->testo(1), QStringLiteral("Apertura Connessione Database,"));
        EXPECT_EQ(main.messaggi()->testo(2), QStringLiteral("Attendere prego ...."));
        EXPECT_TRUE(main.messaggi()->testo(3).isEmpty());
        testing::confermaDatabase(w, db.folder(), QStringLiteral("Orvia.db"));
    });
    // After avvia the connection is the fixture's file, the wait window is gone, Menu is loaded
    // but hidden, and the background is shown but disabled.
    main.avvia();
    ASSERT_TRUE(t.ctx.CnAzienda && t.ctx.CnAzienda->isOpen());
    EXPECT_EQ(t.ctx.CnAzienda->path(), db.path());
    EXPECT_EQ(main.messaggi(), nullptr) << "the wait window is released";
    EXPECT_TRUE(t.t.forms.isLoaded<Menu>());
    EXPECT_FALSE(t.t.forms.existing<Menu>()->isVisible());
    EXPECT_EQ(t.ctx.DataAvvio, QStringLiteral("15/03/2024"));
    EXPECT_EQ(QDir::currentPath(), QDir(t.root()).canonicalPath());
    ASSERT_TRUE(main.sfondo());
    EXPECT_TRUE(main.sfondo()->isVisible());
    EXPECT_FALSE(main.sfondo()->isEnabled());
}

// Both folders already exist, the documenti one in lower case; the rewritten SdiForm must survive,
// no Log.ini appears, and exactly one folder matches documenti in any case, so no second one is
// made.
TEST_F(MainTest, laterRunsLeaveTheCreationFilesAloneAndAcceptAnyCaseOfDocumenti)
{
    ASSERT_TRUE(QDir(t.root()).mkpath(QStringLiteral("INI")));
    ASSERT_TRUE(QDir(t.root()).mkpath(QStringLiteral("documenti")));
    platform::TextFile::writeLines(t.t.folder.path(FileImpostazioni::SdiForm), {QStringLiteral("cambiato")});
    storeMainDatabase();
    main.avvia();
    EXPECT_EQ(bytesOf(t.t.folder.path(FileImpostazioni::SdiForm)), QByteArray("cambiato\r\n"));
    EXPECT_FALSE(QFile::exists(t.root() + QStringLiteral("/documenti/Log.ini")));
    const QStringList folders = QDir(t.root()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    EXPECT_EQ(folders.filter(QStringLiteral("documenti"), Qt::CaseInsensitive).size(), 1);
    EXPECT_TRUE(t.modals.shown().isEmpty());
}

// The profile file holds, in order, a date, a blank line, two names, two weights and two daily
// calorie targets; the banner joins the names with " - ".
TEST_F(MainTest, theMainWindowsBannerIsFilledWhileTheWaitWindowIsUp)
{
    storeMainDatabase();
    t.t.folder.ensureFolder(platform::ProgramFolder::Ini);
    platform::TextFile::writeLines(t.t.folder.path(FileAnagrafica::Percorso),
                                   {QStringLiteral("01/01/2024"), {}, QStringLiteral("Anna"), QStringLiteral("Bruno"),
                                    QStringLiteral("70"), QStringLiteral("80"), QStringLiteral("1800"),
                                    QStringLiteral("2200")});
    // The replacement hook forwards the path to the Menu window, then records whether the wait
    // window still exists, proving the banner is filled before it is released.
    bool waitWindowUp = false;
    t.shell.scriviPercorsoDatabase = nullptr;
    main.shell().scriviPercorsoDatabase = [&](const QString &path) {
        Menu::ref(t.ctx).scriviPercorsoDatabase(path);
        waitWindowUp = main.messaggi() != nullptr;
    };
    main.avvia();
    EXPECT_TRUE(waitWindowUp);
    EXPECT_EQ(label("Label3"), QStringLiteral("Anna - Bruno"));
    EXPECT_EQ(t.ctx.KcalGiornaliere2, QStringLiteral("2200"));
}

// Only a first line of exactly "False" or "F" hides the background: "false", "True", a blank first
// line, an empty file and a missing file all leave it shown.
TEST_F(MainTest, switchFileKeepsTheBackgroundHiddenOnlyForACapitalF)
{
    const std::pair<std::optional<QStringList>, bool> cases[] = {
        {QStringList{QStringLiteral("False")}, false},
        {QStringList{QStringLiteral("F")}, false},
        {QStringList{QStringLiteral("false")}, true},
        {QStringList{QStringLiteral("True")}, true},
        {QStringList{QString(), QStringLiteral("False")}, true},
        {QStringList{}, true},
        {std::nullopt, true},
    };
    for (const auto &[lines, shown] : cases) {
        // Each case gets its own folder and Main, so one case's file cannot leak into the next.
        testing::TestContext local;
        FileImpostazioni::creaCartellaIni(local.t.folder);
        platform::TextFile::writeLines(local.t.folder.path(FileImpostazioni::GestioneRete),
                                       FileImpostazioni::righeGestioneRete(db.folder(), QStringLiteral("Orvia.db")));
        if (lines)
            platform::TextFile::writeLines(local.t.folder.path(Main::SfondoVisibile), *lines);
        Main localMain(local.ctx);
        localMain.avvia();
        EXPECT_EQ(localMain.sfondo()->isVisible(), shown) << (lines ? lines->join('|').toStdString() : "missing");
    }
}

TEST_F(MainTest, startUpReadsTheSettingsOnceAndGivesTheCalculatorProgramToTheDesktopLauncher)
{
    storeMainDatabase();
    const QString program = t.root() + QStringLiteral("/calcolatrice");
    QFile executable(program);
    ASSERT_TRUE(executable.open(QIODevice::WriteOnly));
    executable.write("#!/bin/sh\n");
    executable.close();
    executable.setPermissions(executable.permissions() | QFileDevice::ExeOwner);
    platform::TextFile::writeLines(t.t.folder.path(Impostazioni::Percorso),
                                   {QStringLiteral("[Calcolatrice]"), QStringLiteral("Programma=") + program,
                                    QStringLiteral("[Posta]"), QStringLiteral("Indirizzo=dieta@example.org")});

    // A real DesktopLauncher replaces the test one, so the calculator program can be read back
    // from it after start-up.
    platform::DesktopLauncher desktop;
    platform::Services services{t.t.dialogs,   desktop,         t.t.printing, t.t.feedback,
                                t.t.clock,     t.t.programEnd,  t.t.folder,   t.t.forms};
    AppContext ctx(services, t.controls);
    Main localMain(ctx);
    localMain.avvia();
    EXPECT_EQ(desktop.calculatorProgram(), program);
    EXPECT_EQ(ctx.impostazioni.indirizzoPosta, QStringLiteral("dieta@example.org"));
    // The settings file has no entry for the external calculation address, so the default is
    // expected.
    EXPECT_EQ(ctx.impostazioni.indirizzoCalcoloEsterno, Impostazioni::IndirizzoCalcoloEsternoPredefinito);
    // The windows made over this context unload before it goes.
    t.t.forms.unloadAll();
}

// Each step adds 20: 20, 40, 60, 80, 100, and then stays at 100. From 90 a step that would pass
// the maximum leaves the value at 90 rather than stopping at 100.
TEST_F(MainTest, progressAdvancesByTwentyAndNeverPassesItsMaximum)
{
    Messaggi wait;
    QList<int> seen;
    for (int i = 0; i < 7; ++i) {
        wait.passoAvanzamento();
        seen << wait.progressBar().value();
    }
    EXPECT_EQ(seen, (QList<int>{20, 40, 60, 80, 100, 100, 100}));
    wait.progressBar().setValue(90);
    wait.passoAvanzamento();
    EXPECT_EQ(wait.progressBar().value(), 90);
    EXPECT_EQ(wait.windowTitle(), QStringLiteral("Messaggi di attesa"));
}

// A newcomer's first day: empty program folder, the starter database
// delivered beside it, the set-up window, the main window and the profile.
TEST_F(MainTest, firstRunEndToEndFromAnEmptyFolderToTheHouseholdBanner)
{
    // Copies the starter files from the folder of the starter database into the empty program
    // folder.
    platform::DeliveredFiles::deliver(QFileInfo(starterDatabasePath()).absolutePath(), t.t.folder);
    ASSERT_TRUE(t.t.folder.exists(QStringLiteral("Orvia.db")));

    t.modals.expect(QStringLiteral("GestioneRete"), [&](platform::Form &w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Collegamento ai database di sistema"));
        testing::confermaDatabase(w, t.root(), QStringLiteral("Orvia.db"));
    });
    // The notice asking for default data is answered OK and its title and text are checked.
    t.t.dialogs.expectMessageBox(platform::Answer::Ok, {QStringLiteral("OK"), QStringLiteral("Devi inserire i dati di default per la orvia")});
    QString captionAtNotice;
    // The profile expectation is registered inside the Menu callback, so it applies only once Menu
    // is shown; captionAtNotice records the menu's title while the profile window is up.
    t.modals.expect(QStringLiteral("Menu"), [&](platform::Form &menu) {
        t.modals.expect(QStringLiteral("FrmAnagrafica"), [&](platform::Form &profile) {
            captionAtNotice = menu.windowTitle();
            const auto type = [&](int n, const QString &text) {
                auto *box = profile.findChild<QLineEdit *>(QStringLiteral("Text%1").arg(n));
                box->clear();
                platform::testing::typeText(box, text);
            };
            // Text5 to Text8 take the two names and the two calorie targets; Command3 confirms the
            // profile.
            type(5, QStringLiteral("Anna"));
            type(6, QStringLiteral("Bruno"));
            type(7, QStringLiteral("1800"));
            type(8, QStringLiteral("2200"));
            QTest::mouseClick(profile.findChild<QPushButton *>(QStringLiteral("Command3")), Qt::LeftButton);
        });
        QCoreApplication::processEvents();
        // Label4 puts two spaces after the dash, as the expected text shows.
        EXPECT_EQ(menu.findChild<QLabel *>(QStringLiteral("Label3"))->text(), QStringLiteral("Anna - Bruno"));
        EXPECT_EQ(menu.findChild<QLabel *>(QStringLiteral("Label4"))->text(), QStringLiteral("Kcal. 1800 -  Kcal. 2200"));
    });
    // run does not return normally; it ends by throwing ProgramEnded once the menu window closes,
    // and the connection is closed by then.
    EXPECT_THROW(main.run(), ProgramEnded);
    EXPECT_EQ(captionAtNotice, QStringLiteral("Applicazione per la Gestione Orvia  - n. Rev.   :  1"));
    EXPECT_EQ(t.modals.shown(), (QStringList{QStringLiteral("GestioneRete"), QStringLiteral("Menu"), QStringLiteral("FrmAnagrafica")}));
    EXPECT_EQ(t.ctx.Nome2, QStringLiteral("Bruno"));
    EXPECT_FALSE(t.ctx.CnAzienda->isOpen()) << "closing the main window closes the connection";
}

} // namespace
} // namespace orvia

namespace orvia {
namespace {

// Each item must be enabled and must show the window expected for it, checked as the last modal
// shown.
TEST_F(MainTest, menuCommandsOfTheOtherSubsystemsOpenTheirWindowsAndPages)
{
    storeMainDatabase();
    main.avvia();
    Menu &menu = *t.t.forms.existing<Menu>();
    const auto action = [&](const char *name) { return menu.findChild<QAction *>(QLatin1String(name)); };
    const std::pair<const char *, QString> windows[] = {
        {"mnucalcolaOrvia", QStringLiteral("FrmOrvia2")},  {"mnumenuPiatti", QStringLiteral("FrmRicette")},
        {"mnuPreferiti", QStringLiteral("Preferiti")},     {"MnugeneraMenu", QStringLiteral("GeneraMenu")},
        {"MnuAgenda", QStringLiteral("FrmPeso")},          {"mnuAlternativi", QStringLiteral("CreaGruppo")},
        {"MnuAlimenti", QStringLiteral("FrmCategorie")},
    };
    for (const auto &[item, window] : windows) {
        ASSERT_TRUE(action(item)->isEnabled()) << item;
        t.modals.expect(window);
        action(item)->trigger();
        EXPECT_EQ(t.modals.shown().last(), window);
    }

    // mnuHTML opens no window: it hands Orvia.html to the launcher, and the file must exist on
    // disk.
    ASSERT_TRUE(action("mnuHTML")->isEnabled());
    action("mnuHTML")->trigger();
    ASSERT_EQ(t.t.launcher.launches().size(), 1u);
    EXPECT_EQ(QFileInfo(t.t.launcher.launches().front().path).fileName(), QStringLiteral("Orvia.html"));
    EXPECT_TRUE(QFile::exists(t.t.launcher.launches().front().path));
}

TEST_F(MainTest, firstRunHidesBothPanelsOfTheMenuGenerationWindow)
{
    storeMainDatabase();
    main.avvia();
    // The OK message and the profile window are scripted before Menu is shown, because showing it
    // runs the first-run branch, which also loads GeneraMenu with both panels hidden.
    t.t.dialogs.expectMessageBox(platform::Answer::Ok, {QStringLiteral("OK")});
    t.modals.expect(QStringLiteral("FrmAnagrafica"));
    Menu &menu = *t.t.forms.existing<Menu>();
    menu.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(t.t.forms.isLoaded<GeneraMenu>()) << "loaded unseen by the first-run branch";
    for (const char *panel : {"Frame1", "Frame2"})
        EXPECT_TRUE(t.t.forms.existing<GeneraMenu>()->findChild<QWidget *>(QLatin1String(panel))->isHidden()) << panel;
}

} // namespace
} // namespace orvia
