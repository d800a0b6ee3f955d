// Start-up on each kind of main database file a user may have, made for real:
// what the user is told, which paths are kept, and what the next start does.
#include "app/Main.h"
#include "app/Menu.h"
#include "daysheet/FrmOrvia2.h"
#include "data/FileImpostazioni.h"
#include "data/TestContext.h"
#include "db/Connection.h"
#include "fixtures/DatabaseFileCase.h"
#include "fixtures/FixtureDb.h"
#include "platform/TextFile.h"
#include "platform/testing/Typing.h"
#include "support/Unprivileged.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace orvia {
namespace {

using platform::testing::BoxMatch;
using platform::testing::ProgramEnded;

const QString Giorno = QStringLiteral("07/03/2021");

void storePaths(testing::TestContext &t, const QString &database)
{
    const QFileInfo info(database);
    FileImpostazioni::creaCartellaIni(t.t.folder);
    platform::TextFile::writeLines(t.t.folder.path(FileImpostazioni::GestioneRete),
                                   FileImpostazioni::righeGestioneRete(info.absolutePath(), info.fileName()));
}

QByteArray pathsFile(testing::TestContext &t)
{
    return testing::bytesOf(t.t.folder.path(FileImpostazioni::GestioneRete));
}

// Not a passing trouble: the start-up's box names the reason and the file,
// promises the next start only once the permissions are changed, the paths
// stay, and the program has ended.
void expectRefusedByPermissions(testing::TestContext &t, const QByteArray &storedPaths, const QString &path,
                                const QString &reason)
{
    EXPECT_TRUE(t.modals.shown().isEmpty()) << "no set-up window";
    EXPECT_EQ(pathsFile(t), storedPaths) << "the stored paths stay";
    EXPECT_EQ(t.t.dialogs.last().text,
              QStringList({QStringLiteral("Database non accessibile - "), reason,
                           QStringLiteral("La procedura termina: i percorsi memorizzati restano; corretti i permessi, "
                                          "al prossimo avvio verrà aperto lo stesso database"),
                           path})
                  .join(QStringLiteral("\r\n")));
}

// Opens the diet sheet from the main window, chooses the day and types new
// grams into its row, as a user would; the box then shows the grams the
// file holds (the refused ones give way to the stored ones).
void editGrams(testing::TestContext &t, const QString &grams, const QString &stored)
{
    t.modals.expect(QStringLiteral("FrmOrvia2"), [&](platform::Form &window) {
        auto &sheet = static_cast<FrmOrvia2 &>(window);
        sheet.DataCombo2()->setCurrentText(Giorno);
        QLineEdit *box = sheet.TxtFields(8);
        box->selectAll();
        platform::testing::typeText(box, grams);
        sheet.TxtFields_LostFocus(8);
        // A refusal is told once the event at hand is over.
        QCoreApplication::processEvents();
        EXPECT_EQ(box->text(), stored) << "the box shows the grams stored";
    });
    t.t.forms.existing<Menu>()->findChild<QAction *>(QStringLiteral("mnucalcolaOrvia"))->trigger();
}

TEST(DatabaseOpening, eachFileAtStart_opensOrKeepsThePathsOrResetsThem)
{
    if (orvia::test::ranAsUnprivilegedUser())
        return;
    for (const DatabaseFileCase kind : allDatabaseFileCases) {
        SCOPED_TRACE(caseName(kind));
        testing::TestContext t;
        FixtureDb db;
        {
            auto connection = db.openConnection();
            connection->execute(QStringLiteral("INSERT INTO SchedaPranzo (dataInserimento, PranzoCenaSpuntino, Piatto, "
                                               "Alimento, KC100gr, quantita, Totale1) "
                                               "VALUES (?, 'Pranzo', 'Pera cotta', 'Pera', 52, 100, 52)"),
                               {Giorno});
        }
        storePaths(t, db.path());
        const QByteArray storedPaths = pathsFile(t);
        PreparedDatabaseFile file(db, kind);
        Main main{t.ctx};

        if (opensForReading(kind)) {
            main.avvia();
            ASSERT_TRUE(t.ctx.CnAzienda && t.ctx.CnAzienda->isOpen());
            EXPECT_TRUE(t.ctx.CnAzienda->isReadOnly());
            const QString refusal = QStringLiteral("Il database si può solo leggere: ");
            // Told once at the edit; the change is dropped then, so the
            // window closing has nothing left to store.
            t.t.dialogs.expectMessageBox(platform::Answer::Ok, BoxMatch{QStringLiteral("Orvia"), refusal});
            editGrams(t, QStringLiteral("150"), QStringLiteral("100"));
            EXPECT_TRUE(t.t.dialogs.last().text.contains(QStringLiteral("Nessuna modifica è stata registrata.")))
                << t.t.dialogs.last().text.toStdString();
            EXPECT_EQ(t.ctx.CnAzienda->scalar(QStringLiteral("SELECT quantita FROM SchedaPranzo")).toDouble(), 100.0);
            t.t.forms.unloadAll();
            t.ctx.CnAzienda->close();
            EXPECT_EQ(file.bytesNow(), file.bytesBefore()) << "the file is unchanged, byte for byte";
            EXPECT_EQ(pathsFile(t), storedPaths);
            continue;
        }

        if (opensForWriting(kind)) {
            // The log's files a reading session left are no obstacle: the
            // grams typed are stored.
            main.avvia();
            ASSERT_TRUE(t.ctx.CnAzienda && t.ctx.CnAzienda->isOpen());
            EXPECT_FALSE(t.ctx.CnAzienda->isReadOnly());
            EXPECT_TRUE(t.modals.shown().isEmpty());
            editGrams(t, QStringLiteral("150"), QStringLiteral("150"));
            EXPECT_EQ(t.ctx.CnAzienda->scalar(QStringLiteral("SELECT quantita FROM SchedaPranzo")).toDouble(), 150.0);
            t.t.forms.unloadAll();
            t.ctx.CnAzienda->close();
            EXPECT_EQ(pathsFile(t), storedPaths);
            continue;
        }

        t.t.dialogs.expectMessageBox(platform::Answer::Ok, {QStringLiteral("Errore di COnnessione al Database")});
        if (refusedByPermissions(kind)) {
            // Not a passing trouble: the box names the file and its
            // permissions, the paths stay, and the program ends.
            EXPECT_THROW(main.avvia(), ProgramEnded);
            expectRefusedByPermissions(t, storedPaths, db.path(),
                                       QStringLiteral("I permessi del file '%1' non consentono di leggerlo.")
                                           .arg(db.path()));
            EXPECT_EQ(file.bytesNow(), file.bytesBefore());
            continue;
        }
        if (kind == DatabaseFileCase::LockedPastTheWait) {
            EXPECT_THROW(main.avvia(), ProgramEnded);
            EXPECT_TRUE(t.modals.shown().isEmpty()) << "no set-up window";
            EXPECT_EQ(pathsFile(t), storedPaths) << "the stored paths stay";
            const QString text = t.t.dialogs.last().text;
            EXPECT_TRUE(text.contains(QStringLiteral("è in uso da un altro programma, che lo sta modificando: riprovare tra qualche istante"))) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("al prossimo avvio"))) << text.toStdString();
            EXPECT_EQ(file.bytesNow(), file.bytesBefore());

            // The next start, once the other program has let go, opens the same file.
            file.release();
            testing::TestContext next;
            storePaths(next, db.path());
            ASSERT_EQ(pathsFile(next), storedPaths);
            Main nextMain{next.ctx};
            nextMain.avvia();
            ASSERT_TRUE(next.ctx.CnAzienda && next.ctx.CnAzienda->isOpen());
            EXPECT_EQ(next.ctx.CnAzienda->path(), db.path());
            EXPECT_FALSE(next.ctx.CnAzienda->isReadOnly());
            EXPECT_TRUE(next.modals.shown().isEmpty());
            next.t.forms.unloadAll();
            continue;
        }

        // Not a database: the paths are reset and the set-up window asks
        // again, as it always has; its "Esci" ends the program.
        bool pathsFileGoneWhenAsked = false;
        t.modals.expect(QStringLiteral("GestioneRete"), [&](platform::Form &window) {
            pathsFileGoneWhenAsked = !t.t.folder.exists(FileImpostazioni::GestioneRete);
            window.findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        });
        EXPECT_THROW(main.avvia(), ProgramEnded);
        EXPECT_TRUE(pathsFileGoneWhenAsked);
        EXPECT_TRUE(t.t.dialogs.last().text.startsWith(QStringLiteral("Reset della procedura - \r\n")))
            << t.t.dialogs.last().text.toStdString();
        EXPECT_EQ(file.bytesNow(), file.bytesBefore());
    }
}

// Another user's write was cut off beside the main database, and its
// journal, which must be played back first, is one this user may not write:
// not a passing trouble. The box names the database, the journal, its owner
// and what to do, in the user's words with no text of the engine's, promises
// the next start only once that is done, keeps the paths, and the program
// ends; nothing of the file or the journal is touched.
TEST(DatabaseOpening, aJournalLeftByAnotherUser_isNamedWithWhatToDo_andThePathsStay)
{
    const JournalOfAnotherUser file;
    if (orvia::test::ranAsUnprivilegedUser())
        return;
    testing::TestContext t;
    storePaths(t, file.path());
    const QByteArray storedPaths = pathsFile(t);
    const QByteArray before = file.bytes();
    Main main{t.ctx};
    t.t.dialogs.expectMessageBox(platform::Answer::Ok, {QStringLiteral("Errore di COnnessione al Database")});
    EXPECT_THROW(main.avvia(), ProgramEnded);
    expectRefusedByPermissions(
        t, storedPaths, file.path(),
        QStringLiteral("Impossibile aprire il database '%1': il file '%2', lasciato accanto al database dall'utente "
                       "'%3', non può essere scritto da questo utente. L'utente '%3' apra e chiuda Orvia su questo "
                       "database, oppure dia a questo utente il permesso di scrivere il file; non cancellarlo: può "
                       "contenere modifiche non ancora scritte nel database.")
            .arg(file.path(), file.journal(), QFileInfo(file.journal()).owner()));
    EXPECT_EQ(file.bytes(), before) << "the file and the journal are unchanged, byte for byte";
}

} // namespace
} // namespace orvia
