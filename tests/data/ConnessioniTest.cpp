/*
 * Tests how Connessioni reads the stored paths file into the context, when it shows the set-up
 * window (the modal named "GestioneRete"), and how it opens the main database, covering the
 * password, a lock held by another program and the connection error box. The fixture owns a
 * TestContext and a Connessioni built on its context and shell. It also replaces the shell's panel
 * writer so that every database path shown can be checked. Each test scripts the modals and boxes
 * it expects before the call that raises them, and the end of the program is seen as a thrown
 * ProgramEnded. Loops that need a fresh state for each case build their own local TestContext and
 * Connessioni.
 */
#include "data/Connessioni.h"

#include "fixtures/DatabaseFileCase.h"
#include "fixtures/FixtureDb.h"
#include "data/FileImpostazioni.h"
#include "data/TestContext.h"
#include "db/Connection.h"
#include "platform/TextFile.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace orvia {
namespace {

using platform::testing::ProgramEnded;

class ConnessioniTest : public ::testing::Test
{
protected:
    // The panel writer is swapped here rather than in a test, so every test can compare the paths
    // shown, and their order, with the dialogs recorded around them.
    ConnessioniTest()
    {
        t.shell.scriviPercorsoDatabase = [this](const QString &path) {
            panelWrites << path;
            // Stores how many dialogs had been recorded when the path was written, so a test can
            // tell whether the path reached the panel before or after a box.
            boxesWhenPanelWritten = t.t.dialogs.records().size();
        };
    }

    // The INI folder is created first because the file is written inside it; the lines go in as
    // given, so a test can store content that righeGestioneRete would never produce.
    void writePathsFile(const QStringList &lines)
    {
        FileImpostazioni::creaCartellaIni(t.t.folder);
        platform::TextFile::writeLines(t.t.folder.path(FileImpostazioni::GestioneRete), lines);
    }
    // Stores a main database as the set-up window would: "/x/y/Orvia.db" is split into folder
    // "/x/y" and name "Orvia.db", and righeGestioneRete builds the lines.
    void storeMainDatabase(const QString &path)
    {
        const QFileInfo info(path);
        writePathsFile(FileImpostazioni::righeGestioneRete(info.absolutePath(), info.fileName()));
    }
    bool pathsFileExists() const { return t.t.folder.exists(FileImpostazioni::GestioneRete); }

    testing::TestContext t;
    // Declared after t, so it is built with an already constructed context and shell; swapping the
    // two declarations would hand it unbuilt members.
    Connessioni connessioni{t.ctx, t.shell};
    QStringList panelWrites;
    size_t boxesWhenPanelWritten = 0;
};

// One stored file's lines, followed by the four context values that leggiPercorsi must set from
// them.
struct PathsCase
{
    QStringList lines;
    QString sistema, aziendale, nome, cartella;
};

TEST_F(ConnessioniTest, pathReaderKeepsLinesTwoFourFiveAndTheMainFolder)
{
    const PathsCase cases[] = {
        {FileImpostazioni::righeGestioneRete(QStringLiteral("/dati/diete"), QStringLiteral("Orvia.db")), {},
         QStringLiteral("/dati/diete/Orvia.db"), QStringLiteral("Orvia.db"), QStringLiteral("/dati/diete")},
        {{QStringLiteral("[Gestione database]"), QStringLiteral("/srv/NetServer.db"), QStringLiteral("[x]")},
         QStringLiteral("/srv/NetServer.db"), {}, {}, {}},
        {{{}, {}, {}, QStringLiteral("Orvia.db"), QStringLiteral("Orvia.db")}, {}, QStringLiteral("Orvia.db"),
         QStringLiteral("Orvia.db"), {}},
        {{{}, {}, {}, QStringLiteral("/a.db"), QStringLiteral("a.db")}, {}, QStringLiteral("/a.db"),
         QStringLiteral("a.db"), {}},
    };
    for (const PathsCase &c : cases) {
        writePathsFile(c.lines);
        // Seeding a stale folder shows that leggiPercorsi overwrites CartellaAziendale, even when
        // the new value is empty.
        t.ctx.CartellaAziendale = QStringLiteral("stale");
        ASSERT_TRUE(leggiPercorsi(t.ctx));
        EXPECT_EQ(t.ctx.PercorsoSistema, c.sistema);
        EXPECT_EQ(t.ctx.PercorsoAziendale, c.aziendale);
        EXPECT_EQ(t.ctx.NomeDbAziendale, c.nome);
        EXPECT_EQ(t.ctx.CartellaAziendale, c.cartella) << c.aziendale.toStdString();
    }
}

TEST_F(ConnessioniTest, storedPathsNamingExistingFilesPassWithoutTheSetUpWindow)
{
    // The empty system line written by righeGestioneRete does not call up the window by itself;
    // the main file existing is enough.
    FixtureDb db;
    storeMainDatabase(db.path());
    connessioni.LeggiGestioneRete();
    EXPECT_TRUE(t.modals.shown().isEmpty());
    EXPECT_EQ(t.ctx.PercorsoAziendale, db.path());
}

TEST_F(ConnessioniTest, aMissingSystemOrMainFileOpensTheSetUpWindowUntilTheChoiceIsGood)
{
    FixtureDb db;
    QStringList lines = FileImpostazioni::righeGestioneRete(db.folder(), QStringLiteral("Orvia.db"));
    lines[1] = t.root() + QStringLiteral("/NetServer.db"); // names no file
    writePathsFile(lines);
    // The first window closes with no action, as Esc would; the paths file still names a missing
    // file, so LeggiGestioneRete shows the window again, which is why two modals are scripted and
    // counted.
    t.modals.expect(QStringLiteral("GestioneRete")); // Esc: nothing changes, so it comes back
    t.modals.expect(QStringLiteral("GestioneRete"), [&](platform::Form &w) {
        testing::confermaDatabase(w, db.folder(), QStringLiteral("Orvia.db"));
    });
    connessioni.LeggiGestioneRete();
    EXPECT_EQ(t.modals.shown().size(), 2);
    // The saved lines come from righeGestioneRete, whose system line is empty, so reading them
    // back clears PercorsoSistema.
    EXPECT_TRUE(t.ctx.PercorsoSistema.isEmpty());

    // Second round: the system line is empty, but the main file "Gone.db" does not exist, and that
    // alone opens the window.
    writePathsFile(FileImpostazioni::righeGestioneRete(t.root(), QStringLiteral("Gone.db")));
    t.modals.expect(QStringLiteral("GestioneRete"), [&](platform::Form &w) {
        testing::confermaDatabase(w, db.folder(), QStringLiteral("Orvia.db"));
    });
    connessioni.LeggiGestioneRete();
    EXPECT_EQ(t.ctx.PercorsoAziendale, db.path());
}

TEST_F(ConnessioniTest, leavingTheSetUpWindowWithoutAPathsFileSaysGoodbyeAndEnds)
{
    // With no paths file at all, leaving the window cannot be retried: an information box is shown
    // and the program ends with ProgramEnded.
    t.modals.expect(QStringLiteral("GestioneRete"));
    t.t.dialogs.expectMessageBox(platform::Answer::Ok, {QStringLiteral("By by!!")});
    EXPECT_THROW(connessioni.LeggiGestioneRete(), ProgramEnded);
    const auto &box = t.t.dialogs.last();
    EXPECT_EQ(box.text, QStringLiteral("Su conferma dell'utente la procedura non ha creato il files di sistema "
                                       "per la gestione rete e non può andare avanti"));
    EXPECT_EQ(box.icon, platform::Icon::Information);
}

struct PasswordCase
{
    const char *name;
    std::optional<QString> typed;
    bool opens;
};

TEST_F(ConnessioniTest, encryptedDatabaseAsksThePasswordOnce)
{
    FixtureDb::Options options;
    options.key = QStringLiteral("segreta");
    FixtureDb db(options);
    // typed holds the text entered, or nullopt for a cancelled question; only the right key opens
    // the database.
    const PasswordCase cases[] = {
        {"right", QStringLiteral("segreta"), true},
        {"wrong", QStringLiteral("sbagliata"), false},
        {"empty", QString(), false},
        {"cancelled", std::nullopt, false},
    };
    for (const PasswordCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A local context per case keeps the dialog records and the connection of one case out of
        // the next.
        testing::TestContext local;
        QStringList panel;
        local.shell.scriviPercorsoDatabase = [&](const QString &path) { panel << path; };
        Connessioni cn(local.ctx, local.shell);
        local.t.dialogs.expectInput(c.typed, {Connessioni::DomandaPassword});
        if (c.opens) {
            cn.ApriDatabaseAziendale(db.path());
            ASSERT_TRUE(local.ctx.CnAzienda && local.ctx.CnAzienda->isOpen());
        } else {
            local.t.dialogs.expectMessageBox(platform::Answer::Ok, {QStringLiteral("Password errata")});
            EXPECT_THROW(cn.ApriDatabaseAziendale(db.path()), ProgramEnded);
            const auto &refusal = local.t.dialogs.last();
            EXPECT_EQ(refusal.icon, platform::Icon::Critical);
            const QString prefix = QStringLiteral("Database protetto con password\r\n");
            // A wrong, non-empty password is tried on the engine, so the refusal adds the engine's
            // error after the prefix; an empty or cancelled entry produces the prefix alone.
            if (c.typed && !c.typed->isEmpty()) {
                EXPECT_TRUE(refusal.text.startsWith(prefix));
                EXPECT_GT(refusal.text.size(), prefix.size()) << "the engine's text of the second attempt";
            } else {
                EXPECT_EQ(refusal.text, prefix);
            }
        }
        // The first record is the password question, and its input must be masked.
        const auto &question = local.t.dialogs.records().front();
        EXPECT_TRUE(question.masked);
        EXPECT_EQ(question.title, Connessioni::DomandaPassword);
        // Exactly one panel write of the path is expected, whatever the password outcome.
        EXPECT_EQ(panel, QStringList{db.path()}) << "the path shows also when a password is asked";
    }
}

TEST_F(ConnessioniTest, aFileThatIsNoDatabaseResetsThePathsAndConnectsToTheNewChoice)
{
    FixtureDb good;
    const QString broken = t.root() + QStringLiteral("/Rotto.db");
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("questo non e' un database");
    }
    // The file exists, so LeggiGestioneRete accepts it; the failure shows only when
    // ApriConnessioni tries to open it.
    storeMainDatabase(broken);
    connessioni.LeggiGestioneRete();

    t.t.dialogs.expectMessageBox(platform::Answer::Ok, {QStringLiteral("Errore di COnnessione al Database")});
    bool pathsFileGoneWhenShown = false;
    t.modals.expect(QStringLiteral("GestioneRete"), [&](platform::Form &w) {
        // This is read inside the modal callback, which proves the paths file was already deleted
        // when the window appeared.
        pathsFileGoneWhenShown = !pathsFileExists();
        testing::confermaDatabase(w, good.folder(), QStringLiteral("Orvia.db"));
    });
    connessioni.ApriConnessioni();

    // The box text is split on CR LF; a reset box has exactly two lines, the heading and the
    // engine's reason with the file's path.
    const QStringList lines = t.t.dialogs.records().front().text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("Reset della procedura - "));
    EXPECT_EQ(lines[1], QStringLiteral("Formato di database non riconosciuto: '%1' (il file non è un database).")
                            .arg(broken));
    EXPECT_EQ(t.t.dialogs.records().front().icon, platform::Icon::Critical);
    EXPECT_TRUE(pathsFileGoneWhenShown);
    ASSERT_TRUE(t.ctx.CnAzienda && t.ctx.CnAzienda->isOpen());
    EXPECT_EQ(t.ctx.CnAzienda->path(), good.path());
    // The panel shows the broken path first and then the path chosen in the window, in that order.
    EXPECT_EQ(panelWrites, (QStringList{broken, good.path()}));
}

struct ConnectionBoxCase
{
    DatabaseFileCase kind;
    QString reason;
    bool reset;
};

// The connection box gives the engine's reason on its second line, so that
// a file held by another program is told apart from a broken one. Only a file
// that is not a database resets the stored paths; one that cannot be reached
// now keeps them, says that the same file is opened at the next start, and
// the program ends.
TEST_F(ConnessioniTest, theConnectionBoxSaysWhyTheDatabaseDidNotOpen_andOnlyANonDatabaseResetsThePaths)
{
    // A file locked past the wait keeps the paths. The text file and the zero-byte file reset
    // them, and for the zero-byte file the reason given is a missing table.
    const ConnectionBoxCase cases[] = {
        {DatabaseFileCase::LockedPastTheWait, QStringLiteral("è in uso da un altro programma, che lo sta modificando: riprovare tra qualche istante"), false},
        {DatabaseFileCase::TextFile, QStringLiteral("il file non è un database"), true},
        {DatabaseFileCase::ZeroBytes, QStringLiteral("manca la tabella SchedaPranzo"), true},
    };
    for (const ConnectionBoxCase &c : cases) {
        SCOPED_TRACE(caseName(c.kind));
        testing::TestContext local;
        Connessioni cn(local.ctx, local.shell);
        FixtureDb fixture;
        FileImpostazioni::creaCartellaIni(local.t.folder);
        const QFileInfo info(fixture.path());
        platform::TextFile::writeLines(local.t.folder.path(FileImpostazioni::GestioneRete),
                                       FileImpostazioni::righeGestioneRete(info.absolutePath(), info.fileName()));
        // Raw bytes taken before the call, so the case that does not reset can prove the paths
        // file stayed byte for byte the same.
        const QByteArray pathsFile = testing::bytesOf(local.t.folder.path(FileImpostazioni::GestioneRete));
        // bytesBefore and bytesNow are compared at the end to show that the opening attempt left
        // the database file unchanged.
        PreparedDatabaseFile file(fixture, c.kind);
        local.t.dialogs.expectMessageBox(platform::Answer::Ok, {QStringLiteral("Errore di COnnessione al Database")});
        if (c.reset) {
            // A reset deletes the paths file and shows the set-up window, left here with no
            // action; ApriDatabaseAziendale then returns false instead of ending the program.
            local.modals.expect(QStringLiteral("GestioneRete"));
            EXPECT_FALSE(cn.ApriDatabaseAziendale(fixture.path()));
            EXPECT_FALSE(local.t.folder.exists(FileImpostazioni::GestioneRete));
        } else {
            EXPECT_THROW(cn.ApriDatabaseAziendale(fixture.path()), ProgramEnded);
            EXPECT_EQ(testing::bytesOf(local.t.folder.path(FileImpostazioni::GestioneRete)), pathsFile);
            EXPECT_TRUE(local.modals.shown().isEmpty());
        }
        ASSERT_EQ(local.t.dialogs.records().size(), 1u);
        const auto &box = local.t.dialogs.records().front();
        EXPECT_EQ(box.icon, platform::Icon::Critical);
        const QStringList lines = box.text.split(QStringLiteral("\r\n"));
        // Expected sizes: two lines after a reset; four lines otherwise, namely heading, reason,
        // the notice that the program ends, and the path that will be opened again.
        ASSERT_EQ(lines.size(), c.reset ? 2 : 4) << box.text.toStdString();
        EXPECT_EQ(lines[0], c.reset ? QStringLiteral("Reset della procedura - ")
                                    : QStringLiteral("Database momentaneamente non disponibile - "));
        EXPECT_TRUE(lines[1].contains(c.reason)) << lines[1].toStdString();
        if (!c.reset) {
            EXPECT_EQ(lines[2], QStringLiteral("La procedura termina: al prossimo avvio verrà aperto di nuovo lo "
                                               "stesso database"));
            EXPECT_EQ(lines[3], fixture.path());
        }
        EXPECT_EQ(file.bytesNow(), file.bytesBefore());
    }
}

// Another program holds the file for a while: the pointer is the busy one
// while the opening waits, and the usual one again once it is open.
TEST_F(ConnessioniTest, whileTheOpeningWaitsForALockTheBusyPointerShows)
{
    FixtureDb db;
    auto holder = db.openConnection();
    // Journal mode DELETE makes the exclusive lock keep other connections from reading too, which
    // write-ahead logging would not.
    holder->query(QStringLiteral("PRAGMA journal_mode = DELETE"));
    holder->execute(QStringLiteral("BEGIN EXCLUSIVE"));
    // -1 means the thread never read the pointer.
    std::atomic<int> pointerWhileWaiting{-1};
    // The holder lets go after a second, well inside the wait of five; it
    // reads the pointer before, while the opening is surely waiting.
    std::thread other([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        const QCursor *cursor = QGuiApplication::overrideCursor();
        // No override cursor counts as the usual arrow pointer.
        pointerWhileWaiting = cursor ? int(cursor->shape()) : int(Qt::ArrowCursor);
        holder->execute(QStringLiteral("COMMIT"));
    });
    // Blocks until the holder commits; the thread is joined before any check, so holder is not
    // used after the test body ends.
    const bool opened = connessioni.ApriDatabaseAziendale(db.path());
    other.join();
    EXPECT_TRUE(opened);
    EXPECT_EQ(pointerWhileWaiting, int(Qt::WaitCursor));
    // Once open, the override cursor must be fully restored, leaving none set.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    ASSERT_TRUE(t.ctx.CnAzienda && t.ctx.CnAzienda->isOpen());
}

TEST_F(ConnessioniTest, afterAResetLeftWithEscTheOldFileNameInTheProgramFolderIsOpened)
{
    FixtureDb db;
    ASSERT_TRUE(QFile::copy(db.path(), t.root() + QStringLiteral("/Orvia.db")));
    // The context names a main file in a folder that does not exist, while a database with the
    // same file name sits in the program folder.
    t.ctx.NomeDbAziendale = QStringLiteral("Orvia.db");
    t.ctx.PercorsoAziendale = t.root() + QStringLiteral("/missing/Orvia.db");
    t.t.dialogs.expectMessageBox(platform::Answer::Ok, {QStringLiteral("Errore di COnnessione al Database")});
    t.modals.expect(QStringLiteral("GestioneRete"));
    connessioni.ApriConnessioni();
    ASSERT_TRUE(t.ctx.CnAzienda);
    // After the reset window is left with no action, ApriConnessioni falls back to NomeDbAziendale
    // in the program folder. Both paths are compared in canonical form, so symbolic links or
    // relative parts in the root do not matter.
    EXPECT_EQ(QFileInfo(t.ctx.CnAzienda->path()).canonicalFilePath(),
              QFileInfo(t.root() + QStringLiteral("/Orvia.db")).canonicalFilePath());
    // The reset clears PercorsoAziendale but keeps the file name it falls back to.
    EXPECT_TRUE(t.ctx.PercorsoAziendale.isEmpty());
    EXPECT_EQ(t.ctx.NomeDbAziendale, QStringLiteral("Orvia.db"));
}

TEST_F(ConnessioniTest, anEmptyMainPathNeverCreatesADatabase)
{
    t.t.dialogs.expectMessageBox(platform::Answer::Ok, {QStringLiteral("Errore di COnnessione al Database")});
    t.modals.expect(QStringLiteral("GestioneRete"));
    // An empty path counts as a connection error and leads to the reset window; the file listing
    // then shows that no database file was created along the way.
    EXPECT_FALSE(connessioni.ApriDatabaseAziendale(QString()));
    EXPECT_FALSE(t.ctx.CnAzienda);
    EXPECT_EQ(QDir(t.root()).entryList(QDir::Files), QStringList{});
}

TEST_F(ConnessioniTest, aSystemDatabaseInTheProgramFolderIsHeldOpenAndAMissingOneIsSilent)
{
    FixtureDb main;
    storeMainDatabase(main.path());
    connessioni.LeggiGestioneRete();
    connessioni.ApriConnessioni();
    // Without NetServer.db in the program folder no system connection is made, and no dialog is
    // scripted for its absence.
    EXPECT_FALSE(t.ctx.CnSistema);

    FixtureDb system;
    // Once a database named NetServer.db is copied into the program folder, the next
    // ApriConnessioni opens it and holds it as the system connection.
    ASSERT_TRUE(QFile::copy(system.path(), t.root() + QStringLiteral("/NetServer.db")));
    connessioni.ApriConnessioni();
    ASSERT_TRUE(t.ctx.CnSistema);
    EXPECT_TRUE(t.ctx.CnSistema->isOpen());
}

} // namespace
} // namespace orvia
