/*
 * Checks what opening and reopening the food card does. On load it shows the first food and its
 * category, sets the caption and the shared background's message line, sizes the boxes from the
 * column types and then from the field table Amministratori, and checks that table's required
 * columns. The card registry hands back the same card on every opening, so work done at
 * initialisation (the menu dump INI/FrmCategorie.mnu, the field table, the column check) happens
 * once, while the recordsets are read again at each load and let go at each close. Failing steps
 * are logged to Errori/ErrFrmCategorie.txt instead of stopping the card.
 */
#include "FoodCardFixture.h"

#include "data/ScriptedModals.h"
#include "platform/TextFile.h"
#include "widgets/DataCombo.h"
#include "widgets/KeyBar.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QTableView>
#include <QTest>

namespace orvia::testing {
namespace {

// Uses only the fixture's helpers and members.
class FoodCardLoad : public FoodCardFixture
{
};

TEST_F(FoodCardLoad, catalogue_opensOnFirstFoodWithItsCategory)
{
    // The catalogue database decides the count, the first ID and the category, so the expected
    // values are read from it, taken by rowid to match the card's unordered SELECT.
    useFoods(true);
    const int count = database().scalar(QStringLiteral("SELECT count(*) FROM Categorie")).toInt();
    const QVariant firstId = database().scalar(QStringLiteral("SELECT ID FROM Categorie ORDER BY rowid LIMIT 1"));
    const QString category = database()
                                 .scalar(QStringLiteral("SELECT m.categorie FROM Categorie c JOIN CategorieMaster m "
                                                        "ON m.ID = c.TIPO ORDER BY c.rowid LIMIT 1"))
                                 .toString();
    FrmCategorie &form = open();
    EXPECT_EQ(form.lblStatus()->text(), QStringLiteral("Record: 1\\%1").arg(count));
    EXPECT_EQ(form.TxtFields(0)->text(), firstId.toString());
    // The category shown is the CategorieMaster row whose ID equals the food's TIPO.
    EXPECT_EQ(form.DataCombo1()->currentText(), category);
    EXPECT_EQ(form.recordsetSql, QStringLiteral("SELECT * FROM Categorie"));
    EXPECT_EQ(form.recordMode(), QStringLiteral("V"));
    EXPECT_FALSE(form.MyGriglia()->isVisible());
}

TEST_F(FoodCardLoad, backgroundAndCaption_afterEachOpening)
{
    seedFoods(2);
    // The error image is made visible beforehand so that each opening is seen to hide it again.
    sfondo.setErrorImageVisible(true);
    for (int opening = 0; opening < 2; ++opening) {
        FrmCategorie &form = open();
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Scheda Alimento          (FrmCategorie.frm)"));
        EXPECT_EQ(sfondo.messageLine(), QStringLiteral("Procedura FrmCategorie in esecuzione"));
        EXPECT_FALSE(sfondo.errorImageVisible());
        EXPECT_EQ(sfondo.errorImageToolTip(), QStringLiteral("Procedura FrmCategorie"));
        form.MnuClose_Click();
        EXPECT_FALSE(form.isFormLoaded());
    }
}

TEST_F(FoodCardLoad, closing_letsGoOfTheRows_andTheNextOpeningReadsThemAfresh)
{
    seedFoods(2);
    FrmCategorie &form = open();
    // Weak pointers expire only when every owner has let go, so these checks show the card held
    // the last references to both recordsets.
    const std::weak_ptr<db::Recordset> foods = form.Datprimaryrs;
    const std::weak_ptr<db::Recordset> categories = form.CategorieMaster225Rs;
    form.MnuClose_Click();
    EXPECT_TRUE(foods.expired());
    EXPECT_TRUE(categories.expired());

    // This row is added while the card is closed, so seeing three foods after reopening proves the
    // rows are read again at load.
    database().execute(QStringLiteral("INSERT INTO Categorie (ID, TIPO, Alimento, Kcal) VALUES (3, 1, 'Cibo 3', 30)"));
    FrmCategorie &again = open();
    EXPECT_EQ(again.lblStatus()->text(), QStringLiteral("Record: 1\\3"));
    EXPECT_EQ(again.TxtFields(2)->text(), QStringLiteral("Cibo 1"));
    // seedFoods gives food 1 the TIPO 1 + 1 % 2 = 2, which is "Verdura".
    EXPECT_EQ(again.DataCombo1()->currentText(), QStringLiteral("Verdura"));
    again.cmdLast_Click();
    EXPECT_EQ(again.TxtFields(2)->text(), QStringLiteral("Cibo 3"));
}

TEST_F(FoodCardLoad, aSheetEditKeepsTheFoodsRead_aFoodEditDropsThem_freedOnceTheCardHasPainted)
{
    // Enough foods for their rows to be kept between openings.
    seedFoods(300);
    db::Connection &connection = database();
    const QString foods = QStringLiteral("SELECT * FROM Categorie");
    open().MnuClose_Click();
    // After a close the connection's read memo holds the foods query's result, keyed by its text
    // and its empty list of parameters.
    ASSERT_TRUE(connection.readMemo().holds(foods, {}));

    // Writes to SchedaPranzo leave the memo of the foods query in place.
    connection.execute(QStringLiteral("INSERT INTO SchedaPranzo (dataInserimento, quantita) VALUES ('01/03/2024', 80)"));
    connection.execute(QStringLiteral("UPDATE SchedaPranzo SET quantita = 90"));
    EXPECT_TRUE(connection.readMemo().holds(foods, {})) << "the sheet is another table";

    // A write to Categorie drops the memoised result, which is kept as dropped until it is freed.
    connection.execute(QStringLiteral("UPDATE Categorie SET Kcal = 55 WHERE ID = 1"));
    EXPECT_FALSE(connection.readMemo().holds(foods, {}));
    EXPECT_TRUE(connection.readMemo().holdsDropped());
    FrmCategorie &form = open();
    EXPECT_EQ(form.TxtFields(4)->text(), QStringLiteral("55"));
    EXPECT_TRUE(connection.readMemo().holdsDropped()) << "not freed while the card opens";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !connection.readMemo().holdsDropped(); }))
        << "freed once the card has painted itself";

    // A Categorie write while the card is open drops the result once more, and closing the card
    // frees it.
    connection.execute(QStringLiteral("UPDATE Categorie SET Kcal = 56 WHERE ID = 1"));
    form.MnuClose_Click();
    EXPECT_FALSE(connection.readMemo().holdsDropped()) << "freed when the card closes";
}

TEST_F(FoodCardLoad, labelsAndPanels_asDesigned)
{
    seedFoods(1);
    FrmCategorie &form = open();
    EXPECT_EQ(form.LbLabel(1)->text(), QStringLiteral("ID"));
    EXPECT_EQ(form.LbLabel(2)->text(), QStringLiteral("TIPO"));
    EXPECT_EQ(form.LbLabel(3)->text(), QStringLiteral("Alimento"));
    EXPECT_EQ(form.LbLabel(4)->text(), QStringLiteral("Parte Edibile"));
    EXPECT_EQ(form.LbLabel(40)->text(), QStringLiteral("Vit_D"));
    // There is no box at index 1; the card keeps 39 box indexes, while its labels run up to index
    // 40.
    EXPECT_EQ(form.TxtFields(1), nullptr);
    EXPECT_EQ(form.txtFieldIndexes().size(), 39);
    const QStringList texts = {"F5 New", "F4 Ricerca", "F7 Ric.Successiva", "F3 Cancella",
                               "F10 Annulla", "Griglia", "F12 Salva"};
    ASSERT_EQ(form.StatusBar1()->count(), 7);
    for (int i = 0; i < texts.size(); ++i)
        EXPECT_EQ(form.StatusBar1()->text(i), texts[i]);
    // Panels 4 ("F10 Annulla") and 6 ("F12 Salva") are hidden when the card opens.
    EXPECT_FALSE(form.StatusBar1()->isPanelVisible(4));
    EXPECT_FALSE(form.StatusBar1()->isPanelVisible(6));
    EXPECT_EQ(form.StatusBar1()->panel(5)->toolTip(), QStringLiteral("Mostra tutti i campi della tabella "));
    EXPECT_EQ(form.lblStatus()->toolTip(), QStringLiteral("Tabella CATEGORIE"));
}

TEST_F(FoodCardLoad, maximumLengths_byColumnTypeThenByFieldTable)
{
    // Only the field table's declared size of "Alimento" is narrowed here, so the limit of 50
    // below comes from that table and not from the column in Categorie.
    redefine(QStringLiteral("Amministratori"), QStringLiteral("Alimento VARCHAR(255)"),
             QStringLiteral("Alimento VARCHAR(50)"));
    seedFoods(1);
    FrmCategorie &form = open();
    EXPECT_EQ(form.TxtFields(2)->maxLength(), 50);    // Alimento: the field table's text size
    // 32767 is QLineEdit's default maxLength, so number columns keep the default.
    EXPECT_EQ(form.TxtFields(4)->maxLength(), 32767); // Kcal, a number: no limit
    EXPECT_EQ(form.TxtFields(0)->maxLength(), 32767); // ID, a number: no limit
}

TEST_F(FoodCardLoad, menuDump_writtenOnce_neverRewritten)
{
    seedFoods(1);
    FrmCategorie &form = open();
    // The dump holds one "name=caption" line for each menu item, written in menu order.
    const QString path = t.folder.path(QStringLiteral("INI/FrmCategorie.mnu"));
    const QStringList lines = platform::TextFile::readLines(path);
    EXPECT_EQ(lines.value(0), QStringLiteral("MnuView=&Record"));
    EXPECT_EQ(lines.value(1), QStringLiteral("MnuAdd=&Aggiungi"));
    EXPECT_EQ(lines.value(2), QStringLiteral("mnuDuplica=Duplica Record"));
    EXPECT_EQ(lines.value(3), QStringLiteral("mnuAddBar1=-"));
    EXPECT_TRUE(lines.contains(QStringLiteral("MnuEsci=&Esci  ")));
    EXPECT_TRUE(lines.contains(QStringLiteral("mnuLog=Mostra Log Errore")));
    EXPECT_TRUE(lines.contains(QStringLiteral("MnuRicerc=Ricerca")));
    EXPECT_TRUE(lines.contains(QStringLiteral("MnuRicerca=Nuova &Ricerca")));
    form.MnuClose_Click();
}

TEST_F(FoodCardLoad, menuDumpOfAnEarlierRun_isLeftAsItIs)
{
    seedFoods(1);
    t.folder.ensureFolder(QStringLiteral("INI"));
    const QString path = t.folder.path(QStringLiteral("INI/FrmCategorie.mnu"));
    // A dump left by an earlier run, one line long, must survive opening unchanged.
    platform::TextFile::writeLines(path, {QStringLiteral("vecchio")});
    open();
    EXPECT_EQ(platform::TextFile::readLines(path), QStringList{QStringLiteral("vecchio")});
}

TEST_F(FoodCardLoad, missingFoodTable_logsEachFailingStep_andStillOpens)
{
    // Without Categorie the card still shows itself, with "RecordSet Vuoto!!", and every failing
    // load step adds its own "Form_Load" entry to the log.
    database().execute(QStringLiteral("DROP TABLE Categorie"));
    FrmCategorie &form = open();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.lblStatus()->text(), QStringLiteral("RecordSet Vuoto!!"));
    const QStringList log = platform::TextFile::readLines(t.folder.path(QStringLiteral("Errori/ErrFrmCategorie.txt")));
    EXPECT_GE(log.count(QStringLiteral("Procedura : Form_Load ")), 40);
}

// One row of the column-check table: the column list spliced into CREATE TABLE Amministratori, and
// the list the box must show, which is empty when no box is expected.
struct CheckCase
{
    QString columns; // the reference table's columns
    QString missing; // the expected list of the box
};

TEST_F(FoodCardLoad, referenceTableCheck_listsMissingColumns_onceARun)
{
    // The three parts are joined in this order to build each expected list; only the last part
    // lacks "\r", because the message itself adds one before the closing rule.
    const QString id = QStringLiteral("Manca campo ID - tipo LONG\r");
    const QString data = QStringLiteral("Manca campo  DATAINSERIMENTO - tipo DATE\r");
    const QString pred = QStringLiteral("Manca campo  PREDEFINITO - tipo BOOLEAN");
    // The first case shows that column names match regardless of letter case and that DATETIME and
    // YESNO are accepted as the required types.
    const CheckCase cases[] = {
        {QStringLiteral("Id LONG, DataInserimento DATETIME, predefinito YESNO"), QString()},
        {QStringLiteral("ID LONG, predefinito YESNO"), data},
        {QStringLiteral("ID LONG, DATAINSERIMENTO DATETIME"), pred},
        {QStringLiteral("DataInserimento DATETIME, Predefinito YESNO"), id},
        {QStringLiteral("ID LONG"), data + pred},
        {QStringLiteral("Nome VARCHAR(20)"), id + data + pred},
    };
    const QString rule(44, QLatin1Char('_'));
    for (const CheckCase &c : cases) {
        SCOPED_TRACE(c.columns.toStdString());
        // Each case builds its own database, services, controls and context, so nothing checked in
        // one case carries over to the next.
        FixtureDb db;
        platform::testing::TestServices services;
        SharedControls controls(services.dialogs, services.printing);
        AppContext context(services.services, controls);
        context.CnAzienda = db.connection();
        db.connection()->execute(QStringLiteral("DROP TABLE Amministratori"));
        db.connection()->execute(QStringLiteral("CREATE TABLE Amministratori (") + c.columns + QStringLiteral(")"));
        QStringList lines;
        // Every message-line change is recorded, so the order of the warning and "Apertura Form."
        // can be checked.
        QObject::connect(&controls, &SharedControls::messageLineChanged, [&](const QString &text) { lines << text; });
        if (!c.missing.isEmpty())
            services.dialogs.expectExtendedBox(6, {QStringLiteral("Tabella non conforme!!")});
        // The box is raised while the card is built, so it is inspected right after ref returns.
        FrmCategorie *form = &services.forms.ref<FrmCategorie>([&] { return new FrmCategorie(context); });
        if (!c.missing.isEmpty()) {
            const auto &box = services.dialogs.last();
            EXPECT_EQ(box.text, QStringLiteral("La tabella  Amministratori non contiene\runo o più campi obligatori:\r")
                                    + rule + QStringLiteral("\r\r") + c.missing + QStringLiteral("\r") + rule);
            EXPECT_EQ(box.captions, QStringList{QStringLiteral("OK")});
            EXPECT_EQ(box.iconNumber, 32);
            const int warning = lines.indexOf(
                QStringLiteral("Mancanza di campi necessari al buon funzionamento delle procedure!!!!"));
            ASSERT_GE(warning, 0);
            EXPECT_EQ(lines.value(warning + 1), QStringLiteral("Apertura Form."));
        } else {
            EXPECT_TRUE(lines.contains(QString()));
        }
        // Closing and opening again checks nothing twice.
        form->MnuClose_Click();
        // Reopening through the same registry raises no second box; verifyAllUsed then confirms
        // that the queued expectation was used.
        form = &services.forms.ref<FrmCategorie>([&] { return new FrmCategorie(context); });
        EXPECT_TRUE(form->isFormLoaded());
        services.dialogs.verifyAllUsed();
    }
}

// Without the reference table the fitting has nothing to fit with: letters
// refused in a box at a move are told naming that box and the value (never
// the first box, which the walk would stop at), and stay typed.
TEST_F(FoodCardLoad, missingReferenceTable_isLogged_andALaterRefusedValueIsToldNamingItsBox)
{
    seedFoods(2);
    // Without Amministratori there is no field table and no menu dump, and both the initialisation
    // and the length setting log their failure.
    database().execute(QStringLiteral("DROP TABLE Amministratori"));
    FrmCategorie &form = open();
    EXPECT_FALSE(form.fieldTable().has_value());
    EXPECT_FALSE(QFile::exists(t.folder.path(QStringLiteral("INI/FrmCategorie.mnu"))));
    const QString errors = t.folder.path(QStringLiteral("Errori/ErrFrmCategorie.txt"));
    const QStringList log = platform::TextFile::readLines(errors);
    EXPECT_TRUE(log.contains(QStringLiteral("Procedura : Form_Initialize ")));
    EXPECT_TRUE(log.contains(QStringLiteral("Procedura : SettaLenTxt ")));

    form.TxtFields(4)->selectAll();
    // Letters typed into Kcal make the next move fail to store; the box names the box and the
    // value, the card stays on food 1, and the text remains.
    QTest::keyClicks(form.TxtFields(4), "molto");
    t.dialogs.expectMessageBox(platform::Answer::Ok, {QStringLiteral("Errore Generico")});
    form.cmdNext_Click();
    QCoreApplication::processEvents();
    EXPECT_EQ(t.dialogs.last().text,
              QStringLiteral("Le modifiche del record corrente non possono essere salvate:\rKcal: \"molto\" non è un numero."));
    EXPECT_TRUE(form.isFormLoaded());
    EXPECT_EQ(form.Datprimaryrs->AbsolutePosition(), 1);
    EXPECT_EQ(form.TxtFields(4)->text(), QStringLiteral("molto"));
}

TEST_F(FoodCardLoad, fieldTable_keptAcrossReopening)
{
    seedFoods(1);
    FrmCategorie &form = open();
    ASSERT_TRUE(form.fieldTable().has_value());
    const size_t rows = form.fieldTable()->rows().size();
    // The field table holds one row for each column of Amministratori.
    EXPECT_EQ(rows, size_t(database().query(QStringLiteral("PRAGMA table_info(Amministratori)")).size()));
    form.MnuClose_Click();
    // The column added after the first opening is not seen after reopening the same card, because
    // the field table was read once at initialisation.
    database().execute(QStringLiteral("ALTER TABLE Amministratori ADD COLUMN Extra VARCHAR(5)"));
    FrmCategorie &again = open();
    EXPECT_EQ(&again, &form);
    EXPECT_EQ(again.fieldTable()->rows().size(), rows);
}

TEST_F(FoodCardLoad, openedFromTheMainWindowAgainAndAgain_loadsEachTime_initialisesOnce)
{
    seedFoods(3);
    database().execute(QStringLiteral("DROP TABLE Amministratori"));
    // This table lacks PREDEFINITO, so the check raises one box; that box is queued once for all
    // three openings, and verifyAllUsed at the end confirms it.
    database().execute(QStringLiteral("CREATE TABLE Amministratori (ID LONG, DataInserimento DATETIME)"));
    t.dialogs.expectExtendedBox(6, {QStringLiteral("Tabella non conforme!!")});
    const QString dump = t.folder.path(QStringLiteral("INI/FrmCategorie.mnu"));
    FrmCategorie *first = nullptr;
    // The main window's way: the registry's window, shown modally; the user
    // walks to the last food and leaves with Esc.
    ScriptedModals modals;
    // Once installed, showModal runs the script queued for the named window instead of waiting for
    // a user.
    modals.install(ctx);
    // The script checks a fresh load each time, including the grid hidden even though the previous
    // opening left it shown, and Esc then closes the card as Rejected.
    const auto walkToTheLastFoodAndLeave = [&](platform::Form &window) {
        auto &card = dynamic_cast<FrmCategorie &>(window);
        EXPECT_EQ(card.lblStatus()->text(), QStringLiteral("Record: 1\\3"));
        EXPECT_EQ(card.windowTitle(), QStringLiteral("Scheda Alimento          (FrmCategorie.frm)"));
        EXPECT_EQ(sfondo.messageLine(), QStringLiteral("Procedura FrmCategorie in esecuzione"));
        EXPECT_FALSE(card.MyGriglia()->isVisible());
        card.cmdLast_Click();
        card.menuItem(QStringLiteral("mnuGriglia"))->trigger();
        QTest::keyClick(&card, Qt::Key_Escape);
    };
    for (int opening = 1; opening <= 3; ++opening) {
        SCOPED_TRACE(opening);
        modals.expect(QStringLiteral("FrmCategorie"), walkToTheLastFoodAndLeave);
        FrmCategorie &card = t.forms.ref<FrmCategorie>([&] { return new FrmCategorie(ctx); });
        if (!first)
            first = &card;
        EXPECT_EQ(&card, first);
        EXPECT_EQ(ctx.showModal(card), QDialog::Rejected);
        EXPECT_FALSE(card.isFormLoaded());
        EXPECT_FALSE(card.isVisible());
        // The initialisation wrote the dump once; it never runs again.
        EXPECT_EQ(QFile::exists(dump), opening == 1);
        // The dump is deleted after each opening, so any rewrite by a later opening would show up.
        QFile::remove(dump);
    }
    t.dialogs.verifyAllUsed();
}

TEST_F(FoodCardLoad, errorViewer_beforeAnyError_showsHandshake)
{
    seedFoods(1);
    FrmCategorie &form = open();
    // Before any error has been logged, mnuLog raises a box instead of launching a viewer, so no
    // launch is recorded.
    t.dialogs.expectExtendedBox(6, {QStringLiteral("Procedura ancora Esente da Errori")});
    form.menuItem(QStringLiteral("mnuLog"))->trigger();
    EXPECT_EQ(t.dialogs.last().iconNumber, 18);
    EXPECT_TRUE(t.launcher.launches().empty());
}

} // namespace
} // namespace orvia::testing
