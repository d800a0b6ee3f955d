/*
 * Tests the GestioneRete set-up window: its pages and buttons, saving the paths and NetServer
 * files, the connection-kind question, pre-selection from a stored file, the report database, Esc,
 * Esci and F1. The fixture reaches the window through GestioneRete::ref and finds its children by
 * object name: Dir2 and File2 for the folder and file, and Command1 to Command4 for the buttons.
 * Tests pick a folder and a file, click a button, then check the files written in the INI folder,
 * the paths in the context, and the dialogs scripted beforehand. Loops that need a clean state
 * build their own local context and window.
 */
#include "data/GestioneRete.h"

#include "fixtures/FixtureDb.h"
#include "data/FileImpostazioni.h"
#include "data/TestContext.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace orvia {
namespace {

class GestioneReteTest : public ::testing::Test
{
protected:
    // Every helper goes through ref, so helpers and test act on whichever window ref returns for
    // this context and shell.
    GestioneRete &window() { return GestioneRete::ref(t.ctx, t.shell); }
    QPushButton *button(const char *name) { return window().findChild<QPushButton *>(QLatin1String(name)); }
    widgets::FileList *file2() { return window().findChild<widgets::FileList *>(QStringLiteral("File2")); }
    widgets::FolderList *dir2() { return window().findChild<widgets::FolderList *>(QStringLiteral("Dir2")); }
    QString fileAt(const QString &relative) const { return t.t.folder.path(relative); }
    QStringList lines(const QString &relative) const { return platform::TextFile::readLines(fileAt(relative)); }
    // Creates the INI folder and a one-line empty file, which a test can then overwrite.
    void touch(const QString &relative)
    {
        FileImpostazioni::creaCartellaIni(t.t.folder);
        platform::TextFile::writeLines(fileAt(relative), {QString()});
    }
    // The folder must be set before the row is picked, because the file list is looked up after
    // the folder change.
    void select(const QString &folder, const QString &file)
    {
        ASSERT_TRUE(dir2()->setPath(folder));
        file2()->setCurrentRow(file2()->indexOf(file));
    }

    testing::TestContext t;
    // Built for each test; its folder and its Orvia.db are what the window is pointed at.
    FixtureDb db;
};

TEST_F(GestioneReteTest, opensOnTheMainDatabasePageListingDbFilesOfTheProgramFolder)
{
    // A copy in the program folder shows that the file list opens on that folder.
    ASSERT_TRUE(QFile::copy(db.path(), t.root() + QStringLiteral("/Orvia.db")));
    GestioneRete &w = window();
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Collegamento ai database di sistema"));
    auto *tab = w.findChild<QTabWidget *>(QStringLiteral("SSTab1"));
    // Index 1, the main database page, is current when the window opens.
    EXPECT_EQ(tab->currentIndex(), 1);
    EXPECT_EQ(tab->tabText(0), QStringLiteral("Database di Sistema"));
    EXPECT_EQ(tab->tabText(1), QStringLiteral("Database Aziendale"));
    EXPECT_EQ(tab->tabText(2), QStringLiteral("Database Report"));
    EXPECT_GE(file2()->indexOf(QStringLiteral("Orvia.db")), 0);
    EXPECT_EQ(button("Command1")->text(), QStringLiteral("Esci"));
    EXPECT_EQ(button("Command4")->text(), QStringLiteral("Collegamento con DSN"));
}

TEST_F(GestioneReteTest, everyLoadKeepsTheChangeJournalOfItsOwnWindow)
{
    QStringList journalled;
    // Called with the window's name on each load; two loads around a reject give two entries.
    t.shell.registraFileModificato = [&](const QString &windowName) { journalled << windowName; };
    window();
    window().reject();
    window();
    EXPECT_EQ(journalled, (QStringList{QStringLiteral("GestioneRete"), QStringLiteral("GestioneRete")}));
}

TEST_F(GestioneReteTest, confermaWritesTheFourteenLinesAndReadsThePathsBack)
{
    // Both buttons save the same way here: no GestOdbc file exists and no question is scripted,
    // and the records are checked to stay empty.
    for (const char *command : {"Command2", "Command4"}) {
        SCOPED_TRACE(command);
        window().show();
        select(db.folder(), QStringLiteral("Orvia.db"));
        QTest::mouseClick(button(command), Qt::LeftButton);
        EXPECT_FALSE(window().isVisible());
        EXPECT_EQ(lines(FileImpostazioni::GestioneRete),
                  FileImpostazioni::righeGestioneRete(db.folder(), QStringLiteral("Orvia.db")));
        // A direct save writes NetServer with this single line.
        EXPECT_EQ(lines(FileImpostazioni::NetServer), QStringList{QStringLiteral("NetProc = false")});
        EXPECT_EQ(t.ctx.PercorsoAziendale, db.path());
        EXPECT_EQ(t.ctx.NomeDbAziendale, QStringLiteral("Orvia.db"));
        EXPECT_EQ(t.ctx.CartellaAziendale, db.folder());
        EXPECT_TRUE(t.t.dialogs.records().empty()) << "no notice follows a save";
    }
}

TEST_F(GestioneReteTest, confermaWithoutASelectionWritesOnlyNetServerAndSaysSo)
{
    window().show();
    ASSERT_TRUE(dir2()->setPath(db.folder()));
    // 6 is the scripted answer returned by the box titled "Nessuna selezione ....".
    t.t.dialogs.expectExtendedBox(6, {QStringLiteral("Nessuna selezione ....")});
    QTest::mouseClick(button("Command2"), Qt::LeftButton);
    const auto &notice = t.t.dialogs.last();
    EXPECT_EQ(notice.text, QStringLiteral("Non è stato selezionato nessun Database Aziendale, Riprova..."));
    EXPECT_EQ(notice.captions, QStringList{QStringLiteral("OK!")});
    EXPECT_EQ(notice.iconNumber, 2);
    EXPECT_TRUE(window().isVisible());
    // NetServer is written even though no main database was chosen, while the paths file is not.
    EXPECT_TRUE(t.t.folder.exists(FileImpostazioni::NetServer));
    EXPECT_FALSE(t.t.folder.exists(FileImpostazioni::GestioneRete));
}

TEST_F(GestioneReteTest, connectionKindQuestionFollowsTheAnswer)
{
    struct Case
    {
        const char *name;
        int answer;
        bool pathsFileAfter;
        bool netServerAfter;
        bool windowOpen;
    };
    // Answers are the box's return numbers, matching the captions DSN, Diretta and Annulla. DSN
    // deletes the paths file without writing NetServer; Annulla shows a closing notice and leaves
    // the "old" paths file untouched.
    const Case cases[] = {
        {"DSN deletes the paths file and closes", 6, false, false, false},
        {"Diretta saves", 7, true, true, false},
        {"Annulla writes nothing and stays", 2, true, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        testing::TestContext local;
        FileImpostazioni::creaCartellaIni(local.t.folder);
        // A GestOdbc file, even an empty one, makes the save ask which kind of connection to use.
        platform::TextFile::writeLines(local.t.folder.path(FileImpostazioni::GestOdbc), {QString()});
        platform::TextFile::writeLines(local.t.folder.path(FileImpostazioni::GestioneRete), {QStringLiteral("old")});
        GestioneRete &w = GestioneRete::ref(local.ctx, local.shell);
        w.show();
        auto *dir = w.findChild<widgets::FolderList *>(QStringLiteral("Dir2"));
        auto *list = w.findChild<widgets::FileList *>(QStringLiteral("File2"));
        ASSERT_TRUE(dir->setPath(db.folder()));
        list->setCurrentRow(list->indexOf(QStringLiteral("Orvia.db")));
        local.t.dialogs.expectExtendedBox(c.answer, {QStringLiteral("Attenzione !!")});
        // Only Annulla is followed by a second box, so only then is one scripted.
        if (c.answer == 2)
            local.t.dialogs.expectMessageBox(platform::Answer::Ok, {QStringLiteral("Procedura terminata!")});
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton);

        const auto &question = local.t.dialogs.records().front();
        // The text is split with single CR characters, not CR LF.
        EXPECT_EQ(question.text, QStringLiteral("La procedura deve attivare il collegamento DSN \roppure la "
                                                "connessione Diretta al Database\rappena selezionato?"));
        EXPECT_EQ(question.captions,
                  (QStringList{QStringLiteral("DSN"), QStringLiteral("Diretta"), QStringLiteral("Annulla")}));
        EXPECT_EQ(question.iconNumber, 21);
        EXPECT_EQ(local.t.folder.exists(FileImpostazioni::GestioneRete), c.pathsFileAfter);
        EXPECT_EQ(local.t.folder.exists(FileImpostazioni::NetServer), c.netServerAfter);
        EXPECT_EQ(w.isVisible(), c.windowOpen);
        if (c.answer == 2) {
            EXPECT_EQ(local.t.dialogs.last().text, QStringLiteral("L'operatore non ha effettuato scelta \rbye bye"));
            EXPECT_EQ(platform::TextFile::readLines(local.t.folder.path(FileImpostazioni::GestioneRete)),
                      QStringList{QStringLiteral("old")});
        }
    }
}

TEST_F(GestioneReteTest, aFolderTheSettingsCodePageCannotHoldIsRefused)
{
    // A folder name in Cyrillic letters, which the test expects the settings code page not to
    // hold.
    const QString odd = db.folder() + QStringLiteral("/диета");
    ASSERT_TRUE(QDir().mkpath(odd));
    ASSERT_TRUE(QFile::copy(db.path(), odd + QStringLiteral("/Orvia.db")));
    window().show();
    select(odd, QStringLiteral("Orvia.db"));
    t.t.dialogs.expectMessageBox(platform::Answer::Ok);
    QTest::mouseClick(button("Command2"), Qt::LeftButton);
    EXPECT_EQ(t.t.dialogs.last().icon, platform::Icon::Critical);
    // The refusal names the letter that cannot be written, and nothing is saved.
    EXPECT_TRUE(t.t.dialogs.last().text.contains(QStringLiteral("д")));
    EXPECT_TRUE(window().isVisible());
    EXPECT_FALSE(t.t.folder.exists(FileImpostazioni::GestioneRete));
}

TEST_F(GestioneReteTest, aHandWrittenSystemLinePreSelectsBothStoredFiles)
{
    FileImpostazioni::creaCartellaIni(t.t.folder);
    QStringList stored = FileImpostazioni::righeGestioneRete(db.folder(), QStringLiteral("Orvia.db"));
    // Index 1 is the system line; giving it the main database's full path stands for a
    // hand-written file, which the window splits into folder and file and pre-selects.
    stored[1] = db.path();
    platform::TextFile::writeLines(fileAt(FileImpostazioni::GestioneRete), stored);
    window().show();
    EXPECT_EQ(window().percorsiLetti()[1].cartella, db.folder());
    EXPECT_EQ(window().percorsiLetti()[1].file, QStringLiteral("Orvia.db"));
    EXPECT_EQ(dir2()->path(), db.folder());
    ASSERT_GE(file2()->selectedRow(), 0);
    EXPECT_EQ(file2()->fileName(file2()->selectedRow()), QStringLiteral("Orvia.db"));
}

TEST_F(GestioneReteTest, aPathsFileWrittenHereLeadsToNoPreSelection)
{
    FileImpostazioni::creaCartellaIni(t.t.folder);
    platform::TextFile::writeLines(fileAt(FileImpostazioni::GestioneRete),
                                   FileImpostazioni::righeGestioneRete(db.folder(), QStringLiteral("Orvia.db")));
    window().show();
    EXPECT_EQ(dir2()->path(), QDir::cleanPath(t.root()));
    EXPECT_LT(file2()->selectedRow(), 0);
}

TEST_F(GestioneReteTest, reportWithoutAStoredPathOpensTheDialogAndRegistersTheChoice)
{
    int menuLoads = 0;
    // Counting menu loads shows that registering a report reloads the menu exactly once.
    t.shell.caricaMenu = [&] { ++menuLoads; };
    window().show();
    // No Report file exists, so the open-file dialog comes at once, and the choice is saved as
    // "[Report]" followed by the path.
    t.t.dialogs.expectOpenFile(db.path());
    t.t.dialogs.expectMessageBox(platform::Answer::Ok, {QStringLiteral("OK!!")});
    QTest::mouseClick(button("Command3"), Qt::LeftButton);
    EXPECT_EQ(t.ctx.PercorsoReport, db.path());
    EXPECT_EQ(lines(FileImpostazioni::Report), (QStringList{QStringLiteral("[Report]"), db.path()}));
    EXPECT_EQ(t.t.dialogs.last().text, QStringLiteral("Database per le stampe registrato: \r") + db.path());
    EXPECT_EQ(menuLoads, 1);
    // The tab stays on the main database page after the report choice.
    EXPECT_EQ(window().findChild<QTabWidget *>(QStringLiteral("SSTab1"))->currentIndex(), 1);
}

TEST_F(GestioneReteTest, reportAnsweredNoShowsTheStoredPathAndWritesNothing)
{
    touch(FileImpostazioni::Report);
    platform::TextFile::writeLines(fileAt(FileImpostazioni::Report), {QStringLiteral("[Report]"), db.path()});
    window().show();
    // A stored report file that exists first raises the question whether to change it; No keeps
    // the stored path, which is still confirmed.
    t.t.dialogs.expectMessageBox(platform::Answer::No, {QStringLiteral("Modifica Percorso MDB Report?")});
    t.t.dialogs.expectMessageBox(platform::Answer::Ok, {QStringLiteral("OK!!")});
    QTest::mouseClick(button("Command3"), Qt::LeftButton);
    EXPECT_EQ(t.t.dialogs.records().front().text, QStringLiteral("Vuoi modificare il persorso: ") + db.path());
    EXPECT_EQ(t.ctx.PercorsoReport, db.path());
}

TEST_F(GestioneReteTest, aCancelledReportDialogChangesNothing)
{
    touch(FileImpostazioni::Report);
    const QStringList stored{QStringLiteral("[Report]"), t.root() + QStringLiteral("/gone.db")};
    platform::TextFile::writeLines(fileAt(FileImpostazioni::Report), stored);
    t.ctx.PercorsoReport = QStringLiteral("kept");
    window().show();
    // An empty result from the open-file dialog counts as cancelled: neither the Report file nor
    // the context changes.
    t.t.dialogs.expectOpenFile(QString());
    QTest::mouseClick(button("Command3"), Qt::LeftButton);
    EXPECT_EQ(lines(FileImpostazioni::Report), stored);
    EXPECT_EQ(t.t.dialogs.records().size(), 1u) << "a missing stored file opens the dialog at once, no notice after";
}

TEST_F(GestioneReteTest, escClosesWithoutSavingAndEsciEndsTheProgram)
{
    window().show();
    select(db.folder(), QStringLiteral("Orvia.db"));
    // Esc hides the window without saving, even with a file selected.
    QTest::keyClick(&window(), Qt::Key_Escape);
    EXPECT_FALSE(window().isVisible());
    EXPECT_FALSE(t.t.folder.exists(FileImpostazioni::GestioneRete));

    window().show();
    // Esci ends the program, seen as ProgramEnded.
    EXPECT_THROW(button("Command1")->click(), platform::testing::ProgramEnded);
}

TEST_F(GestioneReteTest, f1CreatesTheDocumentFolder)
{
    window().show();
    // F1 acts on key release.
    QTest::keyRelease(&window(), Qt::Key_F1);
    EXPECT_TRUE(t.t.folder.exists(platform::ProgramFolder::Documenti));
}

} // namespace
} // namespace orvia

namespace orvia {
namespace {

TEST_F(GestioneReteTest, aPathsFileThatCannotBeWrittenIsReportedWithItsPathAndTheWindowStays)
{
    FileImpostazioni::creaCartellaIni(t.t.folder);
    // A folder with the paths file's name makes the write fail.
    ASSERT_TRUE(QDir(t.root()).mkpath(QStringLiteral("INI/GestioneRete.INI")));
    window().show();
    select(db.folder(), QStringLiteral("Orvia.db"));
    t.t.dialogs.expectMessageBox(platform::Answer::Ok);
    QTest::mouseClick(button("Command2"), Qt::LeftButton);
    EXPECT_EQ(t.t.dialogs.last().icon, platform::Icon::Critical);
    EXPECT_TRUE(t.t.dialogs.last().text.contains(QStringLiteral("GestioneRete.INI")));
    EXPECT_TRUE(window().isVisible());
    // A failed write leaves the context paths untouched.
    EXPECT_TRUE(t.ctx.PercorsoAziendale.isEmpty());
}

} // namespace
} // namespace orvia
