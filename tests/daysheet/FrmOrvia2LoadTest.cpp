/*
 * Opens the daily diet sheet through the fixture and checks what its loading sets up. The checks
 * cover the default day, the captions, the breakfast dish list, the status label and the buttons
 * that depend on the household. The remaining tests cover choosing a day, folding a row box's text
 * before the first save, and a resize that reloads but keeps the user's choices. They also cover
 * navigation that wraps round with a beep, member views, pictures, the adjustment marker file,
 * Esc, the print format and the help line. Most tests seed rows with giornata(), open with apri()
 * and load a day with scegli().
 */
#include "FrmOrvia2Fixture.h"

#include "db/Recordset.h"
#include "platform/testing/Typing.h"
#include "widgets/DataCombo.h"
#include "widgets/KeyBar.h"
#include "widgets/RecordsetGrid.h"
#include "widgets/RecordsetModel.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace orvia::testing {
namespace {

namespace Answer = platform::Answer;
using platform::testing::BoxMatch;

// Adds no members: it exists only to name the suite, so every helper and every piece of state
// comes from FrmOrvia2Fixture.
class FrmOrvia2Load : public FrmOrvia2Fixture
{
};

TEST_F(FrmOrvia2Load, opensOnTodayWithTheDesignsCaptionsAndTheBreakfastDishes)
{
    FrmOrvia2 &form = apri();
    EXPECT_EQ(form.objectName(), "FrmOrvia2");
    EXPECT_EQ(form.windowTitle(),
              "Orvia (Ingredienti che compongono il piatto) Della orvia giornaliera          (FrmOrvia2)");
    EXPECT_FALSE(form.caricamento());
    // With no day chosen yet, both the date box and the chosen day hold Oggi.
    EXPECT_EQ(form.text1()->text(), Oggi);
    EXPECT_EQ(form.giornoScelto(), Oggi);
    // At opening the caption has two spaces before "a"; the member-1 button later writes it with
    // one, so each test compares the exact text.
    EXPECT_EQ(form.Command6()->text(), "Sincronizza  a 1500");
    EXPECT_EQ(form.command6Tag(), "TF");
    // An empty record mode is the state in which leaving a row box folds its text, as
    // rowBoxesFoldTheirTextUntilTheFirstSave checks.
    EXPECT_EQ(form.recordMode(), "");
    EXPECT_EQ(form.LbLabel(9)->text(), "KCal Selvira");
    EXPECT_EQ(form.LbLabel(11)->text(), "Quantità Selvira");
    EXPECT_EQ(form.LbLabel(13)->text(), "Totale Selvira");
    EXPECT_EQ(form.Label1()->text(), "Totale Kcal Selvira");
    EXPECT_EQ(form.Combo1()->currentText(), "Colazione");
    // The resize rebuilt the dish list for breakfast, placeholders left out;
    // the export keeps the query of the load.
    QStringList dishes;
    // Items are read in order, so the comparison checks both which dishes are listed and their
    // order.
    for (int i = 0; i < form.DataCombo1()->count(); ++i)
        dishes << form.DataCombo1()->itemText(i);
    EXPECT_EQ(dishes, QStringList({"Latte e biscotti", "Yogurt e frutta"}));
    // The dish query of the load is kept with its meal filter, even though the resize rebuilt the
    // combo.
    EXPECT_TRUE(form.recordsetSql.contains("'colazione 1'"));
    EXPECT_EQ(controls.messageLine(), "Procedura FrmOrvia2 in esecuzione");
    // The resize ends by loading the day again, and the label names the
    // row shown: today has none.
    EXPECT_EQ(form.lblStatus()->text(), "F1 Help     *    RecordSet Vuoto!!");
    EXPECT_EQ(form.lblStatus()->toolTip(), "Tabella SCHEDAPRANZO");
    EXPECT_EQ(form.findChild<QPushButton *>("cmdFirst")->toolTip(), "Va all'inizio del RecordSet");
    EXPECT_EQ(form.findChild<QPushButton *>("cmdLast")->toolTip(), "Va all'ultimo record del RecordSet");
    EXPECT_TRUE(form.Option1(0)->isChecked());
    EXPECT_TRUE(form.Command2()->isVisible());
    EXPECT_FALSE(form.Command14()->isVisible());
    EXPECT_FALSE(form.Frame2()->isVisible());
    EXPECT_FALSE(form.MyGriglia()->isVisible());
    EXPECT_FALSE(form.StatusBar1()->isVisible());
    // The status bar is hidden but still holds nine panels.
    EXPECT_EQ(form.StatusBar1()->count(), 9);
    EXPECT_EQ(caption(form, "mnucancellagiorno"), QString("Cancella menu del ") + Oggi);
}

TEST_F(FrmOrvia2Load, memberButtonsAndFrameFollowTheHousehold)
{
    const struct
    {
        const char *nome2;
        bool twoMembers;
    } cases[] = {{"Tobrin", true}, {"", false}, {"   ", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nome2);
        ctx.Nome2 = c.nome2;
        FrmOrvia2 &form = apri();
        EXPECT_EQ(form.Command12()->isVisible(), c.twoMembers);
        EXPECT_EQ(form.Command13()->isVisible(), c.twoMembers);
        EXPECT_EQ(form.Command12()->text(), "Selvira");
        // With one member the frame takes member 1's name as its title; with two members the title
        // is empty.
        EXPECT_EQ(form.Frame3()->title(), c.twoMembers ? QString() : QString("Selvira"));
        if (c.twoMembers)
            EXPECT_EQ(form.Command13()->text(), "Tobrin");
        // Closing after each case lets the next apri() build a fresh form that reads the new
        // Nome2.
        form.MnuClose_Click();
    }
}

TEST_F(FrmOrvia2Load, choosingADayShowsItsRowsTotalsAndMeals)
{
    giornata();
    FrmOrvia2 &form = apri();
    scegli(form, Giorno);
    // After giornata(), Giorno holds five rows, and both the recordset and the grid model show all
    // of them.
    EXPECT_EQ(form.Datsecondaryrs->RecordCount(), 5);
    EXPECT_EQ(form.TDBGrid2()->recordsetModel()->rowCount(), 5);
    EXPECT_EQ(form.text1()->text(), Giorno);
    EXPECT_EQ(form.TxtFields(3)->text(), "Pomodoro");
    EXPECT_EQ(form.TxtFields(0)->text(), Giorno);
    // The day total is the sum of the meal totals in decimal-comma form: 392,3 for Pranzo plus
    // 191,5 for Cena gives 583,8.
    EXPECT_EQ(form.Text2()->text(), "583,8");
    EXPECT_EQ(form.LbLabel(7)->text(), "Pranzo");
    EXPECT_EQ(form.LbLabel(20)->text(), "392,3");
    EXPECT_EQ(form.LbLabel(16)->text(), "Cena");
    EXPECT_EQ(form.LbLabel(21)->text(), "191,5");
    // This day has only two meal types, so the third name label and its kcal label stay empty.
    EXPECT_EQ(form.LbLabel(17)->text(), "");
    EXPECT_EQ(form.LbLabel(23)->text(), "");
    EXPECT_EQ(caption(form, "MnuDelete"), "Cancella Gruppo Pranzo");
    EXPECT_EQ(caption(form, "mnuPiatto"), "Sostituisci Piatto Pasta al pomodoro");
    EXPECT_EQ(caption(form, "mnuSostituisci"), "Sostituisci Alimento Pomodoro");
    EXPECT_EQ(caption(form, "mnucancellagiorno"), QString("Cancella menu del ") + Giorno);

    // The menu captions follow the row as the navigation moves.
    form.cmdLast_Click();
    // Last on five rows writes "Record: 5\5"; the backslash is doubled only for the C++ literal.
    EXPECT_EQ(form.lblStatus()->text(), "F1 Help     *    Record: 5\\5");
    EXPECT_EQ(caption(form, "MnuDelete"), "Cancella Gruppo Cena");
    EXPECT_EQ(caption(form, "mnuPiatto"), "Sostituisci Piatto Pasta al pomodoro");
    form.cmdPrevious_Click();
    // One row back from the last, the dish menu names that row's dish, while the delete caption
    // has already followed the meal.
    EXPECT_EQ(caption(form, "mnuPiatto"), "Sostituisci Piatto Orata al forno");

    // A day typed without leading zeros is another day; the panel empties.
    scegli(form, "7/3/2021");
    // The dates are compared as text, so 7/3/2021 matches no row even though 07/03/2021 exists,
    // and the total falls to "0".
    EXPECT_EQ(form.Datsecondaryrs->RecordCount(), 0);
    EXPECT_EQ(form.Text2()->text(), "0");
    EXPECT_EQ(form.LbLabel(7)->text(), "");
    form.cmdNext_Click();
    EXPECT_EQ(form.lblStatus()->text(), "F1 Help     *    RecordSet Vuoto!!");
    // Next on an empty recordset only refreshes the label and gives no beep.
    EXPECT_EQ(t.feedback.beeps(), 0);
}

// Leaving a row box whose text the user changed while no record mode is set
// (from the opening to the first save) stores its text upper-cased with its
// accents folded; in view mode the text goes in as typed, and a text typed
// over with the same text is no change.
TEST_F(FrmOrvia2Load, rowBoxesFoldTheirTextUntilTheFirstSave)
{
    // Each case says whether to save first, what is typed, and what both the box and the table
    // must then hold.
    const struct
    {
        bool saveFirst;
        const char *typed;
        const char *stored;
    } cases[] = {
        {false, "caffe' d'orzo", "CAFFÈ D’ORZO"},
        {false, "Tisana", "TISANA"},
        {true, "caffe' d'orzo", "caffe' d'orzo"},
        {false, "Caffè", "Caffè"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // Emptying the table leaves the single row added next, so the check by its ID reads that
        // row only.
        cn().execute("DELETE FROM SchedaPranzo");
        const qint64 id = aggiungi(cn(), Giorno, {"Colazione", "Caffè", "Caffè", 2.0, 50.0});
        FrmOrvia2 &form = apri();
        scegli(form, Giorno);
        auto *alimento = form.findChild<QLineEdit *>("TxtFields(3)");
        ASSERT_NE(alimento, nullptr);
        // Saving moves the record mode to "V", and from then on the text is stored as typed.
        if (c.saveFirst) {
            form.MnuSalva_Click();
            ASSERT_EQ(form.recordMode(), "V");
        }
        alimento->selectAll();
        platform::testing::typeText(alimento, QString::fromUtf8(c.typed));
        // The store happens when the box is left; the test calls that handler directly after
        // typing.
        form.TxtFields_LostFocus(3);
        EXPECT_EQ(alimento->text(), QString::fromUtf8(c.stored));
        // Checks the stored value in the table, not only the box's text.
        EXPECT_EQ(cn().scalar("SELECT Alimento FROM SchedaPranzo WHERE ID = ?", {id}).toString(),
                  QString::fromUtf8(c.stored));
        form.MnuClose_Click();
    }
}

// A resize loads the day again and keeps what the user had chosen, so that
// "Inserisci Piatto" then inserts the dish the user chose.
TEST_F(FrmOrvia2Load, resizeKeepsTheDayTheMealTypeTheDishAndTheCurrentRow)
{
    giornata();
    FrmOrvia2 &form = apri();
    scegli(form, Giorno);
    form.Combo1()->setCurrentText("Cena");
    form.Combo1_Change();
    form.DataCombo1()->setCurrentIndex(form.DataCombo1()->findText("Riso in bianco"));
    emit form.DataCombo1()->activated(form.DataCombo1()->currentIndex());
    form.cmdLast_Click();
    form.cmdPrevious_Click();
    // The date box is edited without loading, so the resize must keep this text while the chosen
    // day stays Giorno.
    form.text1()->setText("20/04/2024");
    // This row is added behind the form's back; it shows only because the resize reloads the day,
    // giving six rows.
    aggiungi(cn(), Giorno, {"Cena", "Mela", "Mela", 45.0, 150.0});

    // One size grows and the other shrinks, so both directions of resize are checked.
    for (const QSize size : {form.size() + QSize(60, 40), form.size() - QSize(30, 20)}) {
        form.resize(size);
        QCoreApplication::processEvents();
        ASSERT_EQ(form.size(), size);
        EXPECT_EQ(form.giornoScelto(), Giorno);
        EXPECT_EQ(form.text1()->text(), "20/04/2024");
        EXPECT_EQ(form.Combo1()->currentText(), "Cena");
        EXPECT_EQ(form.DataCombo1()->currentText(), "Riso in bianco");
        EXPECT_EQ(form.Datprimaryrs->field("Piatto").Value().toString(), "Riso in bianco");
        EXPECT_EQ(form.Datsecondaryrs->RecordCount(), 6); // loaded again: the row added shows
        // The position reached by Last then Previous survives the reload, even with the added row.
        EXPECT_EQ(form.Datsecondaryrs->AbsolutePosition(), 4);
        EXPECT_EQ(form.TxtFields(3)->text(), "Orata");
        EXPECT_EQ(caption(form, "mnuPiatto"), "Sostituisci Piatto Orata al forno");
    }

    // The question names the date typed in the box, not the chosen day, and is answered Yes so the
    // dish is inserted.
    t.dialogs.expectMessageBox(Answer::Yes, BoxMatch{QString("Nuovo inserimento del 20/04/2024"), QString("Riso")});
    form.Command1_Click();
    EXPECT_EQ(cn().scalar("SELECT count(*) FROM SchedaPranzo WHERE dataInserimento = '20/04/2024' AND "
                          "Piatto = 'Riso in bianco' AND PranzoCenaSpuntino = 'Cena'")
                  .toInt(),
              2);
}

// The navigation moves through the rows of the day and wraps round with a
// beep, writing the position with the help prefix.
TEST_F(FrmOrvia2Load, navigationWrapsRoundTheDaysRowsWithABeep)
{
    giornata();
    FrmOrvia2 &form = apri();
    scegli(form, Giorno);
    const struct
    {
        // A pointer to member function lets one loop run each navigation slot in turn.
        void (FrmOrvia2::*move)();
        int position;
        int beeps;
    } steps[] = {
        {&FrmOrvia2::cmdPrevious_Click, 5, 1}, {&FrmOrvia2::cmdNext_Click, 1, 2}, {&FrmOrvia2::cmdNext_Click, 2, 2},
        {&FrmOrvia2::cmdLast_Click, 5, 2},     {&FrmOrvia2::cmdFirst_Click, 1, 2},
    };
    // Previous on row 1 wraps to row 5 with the first beep, and Next on row 5 wraps to row 1 with
    // the second. Moves that need no wrap, including Last and First, leave the beep count as it
    // was.
    for (const auto &step : steps) {
        (form.*step.move)();
        EXPECT_EQ(form.Datsecondaryrs->AbsolutePosition(), step.position);
        EXPECT_EQ(form.lblStatus()->text(), QString("F1 Help     *    Record: %1\\5").arg(step.position));
        EXPECT_EQ(t.feedback.beeps(), step.beeps);
    }
    EXPECT_EQ(controls.messageLine(), "Procedura FrmOrvia2 in esecuzione");
}

TEST_F(FrmOrvia2Load, theListOfDaysIsReadAtEachOpening)
{
    giornata();
    FrmOrvia2 &form = apri();
    // The list of days is read when the form opens.
    EXPECT_EQ(form.RsDataDB.toList(), QStringList({"08/03/2021", Giorno}));
    aggiungi(cn(), "01/01/2024", {"Cena", "Orata al forno", "Orata", 121.0, 150.0});
    // A day added after opening is not in the open list; only reopening reads it, which raises the
    // count from 2 to 3.
    EXPECT_EQ(form.DataCombo2()->count(), 2);
    form.MnuClose_Click();
    FrmOrvia2 &again = apri();
    EXPECT_EQ(again.DataCombo2()->count(), 3);
    // A new opening starts on Oggi, not on the day chosen before.
    EXPECT_EQ(again.giornoScelto(), Oggi);
}

TEST_F(FrmOrvia2Load, memberViewsSwitchColumnsCaptionsTotalsAndMeals)
{
    giornata();
    FrmOrvia2 &form = apri();
    scegli(form, Giorno);
    form.Command13()->click();
    // The member-2 button swaps the sync caption and its tag, hides Text2 and shows Text3.
    EXPECT_EQ(form.membroMostrato(), 2);
    EXPECT_EQ(form.Command6()->text(), "Sincronizza a 2000");
    EXPECT_EQ(form.command6Tag(), "FT");
    EXPECT_FALSE(form.Text2()->isVisible());
    EXPECT_TRUE(form.Text3()->isVisible());
    EXPECT_EQ(form.Text3()->text(), "778,675");
    EXPECT_EQ(form.LbLabel(9)->text(), "KCal Tobrin");
    EXPECT_EQ(form.LbLabel(11)->text(), "Quantità Tobrin");
    EXPECT_EQ(form.LbLabel(13)->text(), "Totale Tobrin");
    // The grand-total label keeps member 1's name in member 2's view.
    EXPECT_EQ(form.Label1()->text(), "Totale Kcal Selvira");
    EXPECT_EQ(form.TxtFields(8)->text(), "120");
    EXPECT_EQ(form.TxtFields(6)->text(), "2000");
    EXPECT_EQ(form.TxtFields(11)->text(), form.Datsecondaryrs->field("ID").Value().toString());
    EXPECT_EQ(form.TxtFields(0)->text(), Giorno);
    EXPECT_EQ(form.TDBGrid2()->recordsetModel()->headerData(3, Qt::Horizontal).toString(), "Gr.");
    // Grid column 3 is bound to quantita2 in member 2's view and to quantita in member 1's view.
    EXPECT_EQ(form.TDBGrid2()->recordsetModel()->columns().at(3).field, "quantita2");
    EXPECT_EQ(form.LbLabel(20)->text(), "524,675");

    // Another day keeps the member's columns and meal kcal.
    scegli(form, "08/03/2021");
    EXPECT_EQ(form.TxtFields(8)->text(), "500");
    // Choosing another day keeps member 2's view: the grams box shows that member's grams for that
    // day's row.
    EXPECT_EQ(form.LbLabel(20)->text(), "605");

    form.Command12()->click();
    EXPECT_EQ(form.membroMostrato(), 1);
    EXPECT_EQ(form.Command6()->text(), "Sincronizza a 1500");
    EXPECT_TRUE(form.Text2()->isVisible());
    EXPECT_EQ(form.TDBGrid2()->recordsetModel()->columns().at(3).field, "quantita");
    EXPECT_EQ(form.LbLabel(20)->text(), "605");
    EXPECT_EQ(form.LbLabel(11)->text(), "Quantità Selvira");
}

TEST_F(FrmOrvia2Load, picturesOfTheProgramFolderAreShownWhenPresent)
{
    t.folder.ensureFolder("Picture");
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The picture is saved with a .jpg name and a .JPG name, and both are shown.
    ASSERT_TRUE(image.save(t.folder.path("Picture/EmailVerticalejpg.jpg"), "JPG"));
    ASSERT_TRUE(image.save(t.folder.path("Picture/menu.JPG"), "JPG"));
    FrmOrvia2 &form = apri();
    EXPECT_FALSE(form.LogoEmail()->pixmap().isNull());
    // The shown picture keeps the 8-pixel width of the saved image.
    EXPECT_EQ(form.ImgFerlo()->pixmap().width(), 8);
}

TEST_F(FrmOrvia2Load, automaticAdjustmentMarkerTicksTheBoxAndTheBoxWritesTheMarker)
{
    // An empty marker file present at opening is enough to tick the box.
    QFile marker(t.folder.path("Aggiusta.log"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    FrmOrvia2 &form = apri();
    EXPECT_TRUE(form.Check1()->isChecked());
    form.Check1()->click();
    // Unticking deletes the marker, and ticking again writes a file holding one CRLF.
    EXPECT_FALSE(QFile::exists(t.folder.path("Aggiusta.log")));
    form.Check1()->click();
    ASSERT_TRUE(marker.open(QIODevice::ReadOnly));
    EXPECT_EQ(marker.readAll(), QByteArray("\r\n"));
}

TEST_F(FrmOrvia2Load, escEmptiesTheSubstituteHandOffAndCloses)
{
    FrmOrvia2 &form = apri();
    // Esc in the date box empties the shown text of the substitute dish and unloads the form.
    ctx.PiattoSostituto = "Pasta al pomodoro";
    QTest::keyClick(form.text1(), Qt::Key_Escape);
    EXPECT_TRUE(ctx.PiattoSostituto.shown.isEmpty());
    EXPECT_FALSE(form.isFormLoaded());
}

TEST_F(FrmOrvia2Load, printFormatSwapsTheTwoPrintButtons)
{
    FrmOrvia2 &form = apri();
    // The second print option hides Command2 and shows Command14; the first option swaps them
    // back.
    form.Option1(1)->click();
    EXPECT_FALSE(form.Command2()->isVisible());
    EXPECT_TRUE(form.Command14()->isVisible());
    form.Option1(0)->click();
    EXPECT_TRUE(form.Command2()->isVisible());
    EXPECT_FALSE(form.Command14()->isVisible());
}

TEST_F(FrmOrvia2Load, helpLineExplainsTheButtonsUnderTheMouse)
{
    FrmOrvia2 &form = apri();
    // Enter events are sent straight to each widget, so the help line is driven without moving the
    // mouse.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(form.Command6(), &enter);
    EXPECT_TRUE(form.Label5()->isVisible());
    EXPECT_EQ(form.Label5()->text(), "RICALCOLA LE QUANTITA DI OGNI ELEMENTO RIPORTANDO IL TOTALE CALORIE A 1500");
    QCoreApplication::sendEvent(form.Command1(), &enter);
    EXPECT_EQ(form.Label5()->text(),
              "Seleziona la Data, il tipo ( pranzo/colazione/spuntino, seleziona ) e il Piatto e premi "
              "''INSERISCI PIATTO''");
    // Entering the frame itself hides the help line.
    QCoreApplication::sendEvent(form.Frame1(), &enter);
    EXPECT_FALSE(form.Label5()->isVisible());
}

} // namespace
} // namespace orvia::testing
