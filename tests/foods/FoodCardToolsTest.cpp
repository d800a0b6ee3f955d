/*
 * Tests the food card's tool menus: the notes text file, the mail link, printing and printer
 * set-up, the calculator, the report table view, the apostrophe clean-up, the text export that
 * does nothing, and the change journal. Each test seeds the Categorie table and opens the card
 * through FoodCardFixture. It then checks what the recorders in t saw: launches, dialogs, printed
 * windows and beeps. errorLog reads the card's error file in the program folder, so a test can
 * tell failures that are only shown from failures that are also logged. One test builds its own
 * context around a printing service that throws.
 */
#include "FoodCardFixture.h"

#include "data/Impostazioni.h"
#include "platform/Launcher.h"
#include "platform/TextFile.h"
#include "widgets/RecordsetModel.h"
#include "widgets/TableWindow.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTest>

namespace orvia::testing {
namespace {

using platform::testing::RecordingLauncher;

class FoodCardTools : public FoodCardFixture
{
protected:
    // A missing file comes back as an empty list, so "nothing logged" can be checked with isEmpty.
    QStringList errorLog()
    {
        const QString path = t.folder.path(QStringLiteral("Errori/ErrFrmCategorie.txt"));
        return QFile::exists(path) ? platform::TextFile::readLines(path) : QStringList{};
    }
};

// The first open creates the notes file with its header and launches it; a second open, from the
// form's own double click, launches the same file without rewriting what the user wrote.
TEST_F(FoodCardTools, notesFile_createdWithItsHeader_thenOpenedUntouched)
{
    seedFoods(1);
    FrmCategorie &form = open();
    QTest::mouseDClick(form.ImgFerlo(), Qt::LeftButton);

    const QString path = t.folder.path(QStringLiteral("TESTI/FrmCategorie.txt"));
    const QString rule = QStringLiteral("                 ---------------------------------- ");
    const QStringList header = {
        rule,
        QStringLiteral("..................* Procedura FrmCategorie.txt *   - 15/03/2024"),
        rule,
        QString(),
        QStringLiteral(".................. devi scrivere i problemi che riscontri nella procedura, senza"),
        QStringLiteral(".................. cancellare il contenuto dei problemi precedenti alla procedura."),
        QStringLiteral(".................. Il Programmatore apporrà sucessivamente un visto e data sulle "),
        QStringLiteral(".................. modifiche apportartate sulla procedura e su questo modulo"),
    };
    EXPECT_EQ(platform::TextFile::readLines(path), header);
    // Pins the rule's width so that stray blanks in the literal are caught.
    EXPECT_EQ(rule.size(), 52);
    ASSERT_EQ(t.launcher.launches().size(), 1u);
    EXPECT_EQ(t.launcher.launches().front().path, path);

    platform::TextFile::writeLines(path, {QStringLiteral("scritto dall'utente")});
    QTest::mouseDClick(&form, Qt::LeftButton);
    EXPECT_EQ(platform::TextFile::readLines(path), QStringList{QStringLiteral("scritto dall'utente")});
    EXPECT_EQ(t.launcher.launches().size(), 2u);
}

TEST_F(FoodCardTools, notesFileNothingOpens_isNamedInABox_andANotesFolderThatCannotBeMade_isLogged)
{
    seedFoods(1);
    FrmCategorie &form = open();
    // When the launcher fails, the card names the file in a message box and does not log anything.
    t.launcher.setSucceeds(false);
    t.dialogs.expectMessageBox(platform::Answer::Ok,
                               {QStringLiteral("File non aperto"), QStringLiteral("\"FrmCategorie.txt\"")});
    form.Form_DblClick();
    EXPECT_TRUE(errorLog().isEmpty());

    // A file holds the notes folder's name.
    ASSERT_TRUE(QFile::remove(t.folder.path(QStringLiteral("TESTI/FrmCategorie.txt"))));
    // Once the notes folder is replaced by a plain file of the same name, the folder cannot be
    // created, and that failure is logged under Form_DblClick.
    ASSERT_TRUE(QDir(t.folder.path(QStringLiteral("TESTI"))).removeRecursively());
    platform::TextFile::writeLines(t.folder.path(QStringLiteral("TESTI")), {});
    form.Form_DblClick();
    EXPECT_TRUE(errorLog().contains(QStringLiteral("Procedura : Form_DblClick ")));
}

TEST_F(FoodCardTools, mailLink_namesTheProgramAndTheWindow_andGoesToTheSetAddress)
{
    seedFoods(1);
    FrmCategorie &form = open();
    form.menuItem(QStringLiteral("MnuEmail"))->trigger();
    ASSERT_EQ(t.launcher.launches().size(), 1u);
    const RecordingLauncher::Launch &mail = t.launcher.launches().front();
    EXPECT_EQ(mail.kind, RecordingLauncher::Kind::Mail);
    // When no address is set, mailUrl writes the link as "mailto:?subject=" with its spaces
    // encoded as %20.
    EXPECT_TRUE(mail.address.isEmpty()) << "no address is set";
    EXPECT_EQ(mail.subject, QStringLiteral("Progetto Orvia - Procedura FrmCategorie"));
    EXPECT_EQ(platform::DesktopLauncher::mailUrl(mail.address, mail.subject).toEncoded(),
              QByteArray("mailto:?subject=Progetto%20Orvia%20-%20Procedura%20FrmCategorie"));

    // The maintainer's address set in the settings file reaches the link.
    t.folder.ensureFolder(platform::ProgramFolder::Ini);
    // The setting holds two addresses separated by "; ", and the link writes them joined by a
    // comma.
    platform::TextFile::writeLines(t.folder.path(Impostazioni::Percorso),
                                   {QStringLiteral("[Posta]"), QStringLiteral("Indirizzo = \"a@x.it; b@y.it\"")});
    ctx.impostazioni = Impostazioni::leggi(t.folder);
    form.menuItem(QStringLiteral("MnuEmail"))->trigger();
    ASSERT_EQ(t.launcher.launches().size(), 2u);
    const RecordingLauncher::Launch &mail2 = t.launcher.launches().back();
    EXPECT_EQ(mail2.address, QStringLiteral("a@x.it; b@y.it"));
    EXPECT_EQ(platform::DesktopLauncher::mailUrl(mail2.address, mail2.subject).toEncoded(),
              QByteArray("mailto:a@x.it,b@y.it?subject=Progetto%20Orvia%20-%20Procedura%20FrmCategorie"));

    t.launcher.setSucceeds(false);
    // No box is queued here, so the failed launch is expected to show nothing.
    form.MnuEmail_Click(); // a mail program that does not take the link shows nothing
}

TEST_F(FoodCardTools, print_printsTheWindow_orSaysThePrinterIsNotReady)
{
    seedFoods(1);
    FrmCategorie &form = open();
    // F8 prints the window under its own name; the printing recorder lists each window it printed.
    QTest::keyClick(form.TxtFields(2), Qt::Key_F8);
    EXPECT_EQ(t.printing.printedWindows(), QStringList{QStringLiteral("FrmCategorie")});
    EXPECT_TRUE(errorLog().isEmpty());

    // A print failure brings up the extended box and logs the procedure name along with the
    // failure message, which follows a numeric code.
    t.printing.setPrintFailure(QStringLiteral("Nessuna stampante installata"));
    t.dialogs.expectExtendedBox(platform::Answer::Yes, {QStringLiteral("Stampante non pronta")});
    form.menuItem(QStringLiteral("MnuStampa"))->trigger();
    EXPECT_EQ(t.dialogs.last().text, QStringLiteral("Impossibile stampare il form."));
    EXPECT_EQ(t.dialogs.last().iconNumber, 8);
    EXPECT_EQ(t.dialogs.last().captions, QStringList{QStringLiteral("OK!")});
    const QStringList log = errorLog();
    EXPECT_TRUE(log.contains(QStringLiteral("Procedura : MnuStampa_Click ")));
    EXPECT_TRUE(log.contains(QStringLiteral("482 * Nessuna stampante installata")));
}

TEST_F(FoodCardTools, printerSetup_cancelledSaysNothing)
{
    seedFoods(1);
    FrmCategorie &form = open();
    // When the set-up is cancelled, the set-up call is still counted but no dialog is shown.
    t.printing.setSetupAnswer(false);
    form.menuItem(QStringLiteral("mnuImposta"))->trigger();
    EXPECT_EQ(t.printing.setups(), 1);
    EXPECT_TRUE(t.dialogs.records().empty());
}

// A printer set-up that fails outright, as a missing print system would.
class BrokenPrinting : public platform::testing::RecordingPrinting
{
public:
    // The exception, rather than a false return, is what sends the card down its set-up failure
    // path.
    bool setup(QWidget *) override { throw std::runtime_error("sistema di stampa non disponibile"); }
};

TEST_F(FoodCardTools, printerSetupFailure_asksForTheProgrammer)
{
    seedFoods(1);
    BrokenPrinting broken;
    // The dialog recorder and the company connection are shared, so only the printing differs from
    // the fixture's card.
    SharedControls brokenSfondo(t.dialogs, broken);
    AppContext brokenCtx(t.services, brokenSfondo);
    brokenCtx.CnAzienda = ctx.CnAzienda;
    FrmCategorie form(brokenCtx);
    // The card is built and loaded by hand because open() would use the fixture's own context.
    form.load();
    t.dialogs.expectMessageBox(platform::Answer::Ok, {QStringLiteral("Avverti Programmatore")});
    form.mnuImposta_Click();
    EXPECT_EQ(t.dialogs.last().text, QStringLiteral("Il programmatore deve inserire controllo COmmondialog"));
    EXPECT_EQ(t.dialogs.last().icon, platform::Icon::Information);
    EXPECT_TRUE(errorLog().isEmpty());
}

TEST_F(FoodCardTools, calculator_startsOne_orSaysNoneIsInstalled)
{
    seedFoods(1);
    FrmCategorie &form = open();
    // Record mode "I" is set before F2 is pressed.
    form.setRecordMode(QStringLiteral("I"));
    QTest::keyClick(form.TxtFields(2), Qt::Key_F2);
    ASSERT_EQ(t.launcher.launches().size(), 1u);
    EXPECT_EQ(t.launcher.launches().front().kind, RecordingLauncher::Kind::Calculator);

    t.launcher.setSucceeds(false);
    t.dialogs.expectMessageBox(platform::Answer::Ok, {QStringLiteral("Calcolatrice")});
    form.menuItem(QStringLiteral("MnuCalcola"))->trigger();
}

TEST_F(FoodCardTools, tableView_showsAmministratoriOfTheReportDatabase_orTheError)
{
    seedFoods(1);
    FrmCategorie &form = open();
    FixtureDb noTable;
    noTable.connection()->execute(QStringLiteral("DROP TABLE Amministratori"));
    // The three bad report paths are empty, a file that does not exist, and a database without the
    // Amministratori table; each one must give a critical box and no view.
    for (const QString &path : {QString(), t.folder.path(QStringLiteral("manca.db")), noTable.path()}) {
        ctx.PercorsoReport = path;
        t.dialogs.expectMessageBox(platform::Answer::Ok, {QStringLiteral("Errore")});
        form.menuItem(QStringLiteral("MnuMostraTabella"))->trigger();
        EXPECT_EQ(t.dialogs.last().icon, platform::Icon::Critical) << path.toStdString();
        EXPECT_FALSE(t.dialogs.last().text.isEmpty()) << path.toStdString();
        EXPECT_EQ(form.tableView(), nullptr) << path.toStdString();
    }

    FixtureDb report;
    // The view's row count must match the two rows inserted here.
    report.connection()->execute(QStringLiteral("INSERT INTO Amministratori (Alimento) VALUES ('Mela'), ('Pera')"));
    ctx.PercorsoReport = report.path();
    form.MnuMostraTabella_Click();
    ASSERT_NE(form.tableView(), nullptr);
    EXPECT_TRUE(form.tableView()->isVisible());
    EXPECT_EQ(form.tableView()->model()->rowCount(), 2);
    EXPECT_TRUE(errorLog().isEmpty());

    // The table view is released at the latest when the card closes.
    QPointer<QWidget> view = form.tableView();
    form.MnuClose_Click();
    EXPECT_EQ(form.tableView(), nullptr);
    EXPECT_TRUE(view.isNull());
}

TEST_F(FoodCardTools, apostropheCleanUp_blanksApostrophesInTheStoredTexts)
{
    seedFoods(0);
    database().execute(QStringLiteral("INSERT INTO Categorie (ID, Alimento, Kcal) VALUES (1, 'L''uovo d''oca', 1.5), "
                                      "(2, 'PANE D’ORZO', NULL), (3, 'Mela', 52)"));
    FrmCategorie &form = open();
    // The card is moved to the second row first, so the check can show that the clean-up goes back
    // to the first row but restores the label it had before.
    form.cmdNext_Click();
    const QString before = form.lblStatus()->text();
    form.menuItem(QStringLiteral("MnuContrChar"))->trigger();

    const QList<QVariantList> rows =
        database().query(QStringLiteral("SELECT ID, Alimento, Kcal FROM Categorie ORDER BY ID"));
    ASSERT_EQ(rows.size(), 3);
    // Plain apostrophes turn into blanks, the typographic one in row 2 stays, and Kcal, including
    // the NULL, is left unchanged.
    EXPECT_EQ(rows[0][1].toString(), QStringLiteral("L uovo d oca"));
    EXPECT_EQ(rows[0][2].toDouble(), 1.5);
    EXPECT_EQ(rows[1][1].toString(), QStringLiteral("PANE D’ORZO"));
    EXPECT_TRUE(rows[1][2].isNull());
    EXPECT_EQ(rows[2][1].toString(), QStringLiteral("Mela"));
    EXPECT_EQ(form.Datprimaryrs->AbsolutePosition(), 1);
    EXPECT_EQ(form.TxtFields(2)->text(), QStringLiteral("L uovo d oca"));
    EXPECT_EQ(form.lblStatus()->text(), before);
}

TEST_F(FoodCardTools, apostropheCleanUpRefused_changesNoRow_andRestoresTheLabel)
{
    database().execute(QStringLiteral("INSERT INTO Categorie (ID, Alimento) VALUES (1, 'L''uovo'), (2, 'D''oca')"));
    // The trigger rejects only row 2, yet row 1 keeps its apostrophe afterwards, so when one
    // update fails no row is changed.
    database().execute(QStringLiteral("CREATE TRIGGER no_oca BEFORE UPDATE ON Categorie WHEN NEW.ID = 2 "
                                      "BEGIN SELECT RAISE(ABORT, 'riga protetta'); END"));
    FrmCategorie &form = open();
    const QString before = form.lblStatus()->text();
    t.dialogs.expectExtendedBox(platform::Answer::Yes, {QStringLiteral("Errore generico")});
    form.MnuContrChar_Click();
    // The error box joins the text with " # " and includes the database's own message.
    EXPECT_TRUE(t.dialogs.last().text.contains(QStringLiteral(" # ")));
    EXPECT_TRUE(t.dialogs.last().text.contains(QStringLiteral("riga protetta")));
    EXPECT_EQ(t.dialogs.last().captions, QStringList{QStringLiteral("#@!?   OK!")});
    EXPECT_EQ(t.dialogs.last().iconNumber, 19);
    EXPECT_EQ(stored(QStringLiteral("Alimento"), 1).toString(), QStringLiteral("L'uovo"));
    EXPECT_EQ(form.lblStatus()->text(), before);
    EXPECT_TRUE(errorLog().contains(QStringLiteral("Procedura : MnuContrChar_Click ")));
}

TEST_F(FoodCardTools, apostropheCleanUpOnAnEmptyTable_changesNothing)
{
    // On an empty table the clean-up changes neither the label nor the log.
    FrmCategorie &form = open();
    const QString before = form.lblStatus()->text();
    form.MnuContrChar_Click();
    EXPECT_EQ(form.lblStatus()->text(), before);
    EXPECT_TRUE(errorLog().isEmpty());
}

TEST_F(FoodCardTools, textExport_isNotOfferedOnTheFoodCard)
{
    seedFoods(1);
    FrmCategorie &form = open();
    // Neither the menu item nor F9 does anything: there is no dialog, no beep and no export file.
    form.menuItem(QStringLiteral("MnuFileTesto"))->trigger();
    QTest::keyClick(form.TxtFields(2), Qt::Key_F9);
    EXPECT_TRUE(t.dialogs.records().empty());
    EXPECT_EQ(t.feedback.beeps(), 0);
    EXPECT_FALSE(t.folder.exists(QStringLiteral("InteroRecordSet.txt")));
}

TEST_F(FoodCardTools, changeJournal_recordsTheCardsSourceWhenItExists)
{
    seedFoods(1);
    // If FrmCategorie.frm is missing, opening the card writes no journal.
    open().MnuClose_Click();
    EXPECT_FALSE(t.folder.exists(QStringLiteral("FileModificati.log")));

    const QString source = t.folder.path(QStringLiteral("FrmCategorie.frm"));
    platform::TextFile::writeLines(source, {QStringLiteral("form")});
    open().MnuClose_Click();
    open();
    // After two openings with the source present, the journal holds one bracketed line followed by
    // the source's path.
    EXPECT_EQ(platform::TextFile::readLines(t.folder.path(QStringLiteral("FileModificati.log"))),
              (QStringList{QStringLiteral("[15/03/2024]"), source}));
}

} // namespace
} // namespace orvia::testing
