/*
 * Drives the dish editor through its picker, navigation buttons, menus and the confirmation
 * switch, and reads back what it shows: window title, member captions, the type line, totals, grid
 * headers and hidden columns, the status label and beeps. Each test fills the database through the
 * fixture's riga and scheda, then opens the window with open(). Every expected total follows from
 * kcal per 100 g times grams divided by 100, summed over the dish's rows. Boxes are answered
 * through t.dialogs, which must be told beforehand what to expect, and beeps are counted by
 * t.feedback.
 */
#include "RicetteFixture.h"

#include "data/ScriptedModals.h"
#include "db/Recordset.h"
#include "foods/FrmRicette.h"
#include "foods/Sostituti.h"
#include "widgets/DataCombo.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace orvia::testing {
namespace {

namespace Answer = platform::Answer;

// Adds to the fixture the window opener and readers of boxes, labels and grid columns that the
// tests compare.
class FrmRicetteTest : public RicetteFixture
{
protected:
    // Three dishes: two with dish records, "Zuppa" without one; and a
    // dish record without rows.
    void treDishes()
    {
        riga(QStringLiteral("Pasta al sugo"), QStringLiteral("Pasta"), 350, 80, 100);
        riga(QStringLiteral("Pasta al sugo"), QStringLiteral("Pomodoro"), 20, 50, 60);
        scheda(QStringLiteral("Pasta al sugo"), QStringLiteral("Menu"), QStringLiteral("Pasta - Minestra"));
        // Mela at 45 kcal per 100 g and 200 g for each member gives 90 to both totals, the Text2
        // and Text3 the load test expects.
        riga(QStringLiteral("Mela cotta"), QStringLiteral("Mela"), 45, 200, 200);
        scheda(QStringLiteral("Mela cotta"), QStringLiteral("Spuntino"), QStringLiteral("Frutta"));
        riga(QStringLiteral("Zuppa"), QStringLiteral("Farro"), 330, 60, 80);
        // A dish just created: a dish record, no ingredient rows, not listed.
        scheda(QStringLiteral("Arrosto"), QStringLiteral("Menu"), QStringLiteral("Carne"));
    }

    // The window is taken from ctx and shown; the tests do not call show themselves.
    FrmRicette &open()
    {
        FrmRicette &window = FrmRicette::ref(ctx);
        window.show();
        return window;
    }

    QString text(FrmRicette &w, const QString &name) { return child<QLineEdit>(w, name)->text(); }
    QString label(FrmRicette &w, const QString &name) { return child<QLabel>(w, name)->text(); }
    // QToolButton::click emits clicked without mouse events, so the button need not be visible or
    // under the pointer.
    void click(FrmRicette &w, const QString &button) { child<QToolButton>(w, button)->click(); }

    // Captions of every grid column, hidden ones included, so index c here is the model column c.
    QStringList headers(FrmRicette &w)
    {
        QAbstractItemModel *model = child<QTableView>(w, QStringLiteral("TDBGrid1"))->model();
        QStringList captions;
        for (int c = 0; c < model->columnCount(); ++c)
            captions << model->headerData(c, Qt::Horizontal).toString();
        return captions;
    }
    // Model columns the grid hides; compared as a list in ascending order.
    QList<int> hiddenColumns(FrmRicette &w)
    {
        auto *grid = child<QTableView>(w, QStringLiteral("TDBGrid1"));
        QList<int> hidden;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (grid->isColumnHidden(c))
                hidden << c;
        return hidden;
    }
};

TEST_F(FrmRicetteTest, load_showsFirstDishWithMemberCaptionsTypeLineAndTotals)
{
    treDishes();
    FrmRicette &w = open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Visualizzaingredienti  Menu"));
    // The picker lists Mela cotta, Pasta al sugo, Zuppa in that order and starts on the first;
    // Arrosto has no rows and is not counted in the 3.
    EXPECT_EQ(w.DataCombo1()->currentText(), QStringLiteral("Mela cotta"));
    EXPECT_EQ(w.DataCombo1()->count(), 3);
    EXPECT_EQ(label(w, QStringLiteral("LbLabel(0)")), QStringLiteral("Kcal tot.  piatto  - Anna"));
    EXPECT_EQ(label(w, QStringLiteral("LbLabel(1)")), QStringLiteral(" -  Bruno"));
    EXPECT_EQ(label(w, QStringLiteral("LbLabel(9)")), QStringLiteral("KCal.Anna"));
    EXPECT_EQ(label(w, QStringLiteral("LbLabel(10)")), QStringLiteral("KCal.Bruno"));
    EXPECT_EQ(label(w, QStringLiteral("LbLabel(11)")), QStringLiteral("Dose Anna"));
    EXPECT_EQ(label(w, QStringLiteral("LbLabel(12)")), QStringLiteral("Dose Bruno"));
    EXPECT_EQ(label(w, QStringLiteral("LbLabel(13)")), QStringLiteral("Totale Anna"));
    EXPECT_EQ(label(w, QStringLiteral("LbLabel(14)")), QStringLiteral("Totale Bruno"));
    EXPECT_EQ(label(w, QStringLiteral("LbLabel(8)")), QStringLiteral("Kcal 100 gr./ml"));
    EXPECT_EQ(label(w, QStringLiteral("Label5")), QStringLiteral("Tipologia 'Spuntino' - Categoria 'Frutta'"));
    EXPECT_EQ(text(w, QStringLiteral("Text2")), QStringLiteral("90"));
    EXPECT_EQ(text(w, QStringLiteral("Text3")), QStringLiteral("90"));
    EXPECT_EQ(text(w, QStringLiteral("TxtFields(3)")), QStringLiteral("Mela"));
    EXPECT_EQ(text(w, QStringLiteral("TxtFields(8)")), QStringLiteral("200"));
    // mid(3) skips the three hidden key columns; from column 3 on come the food, kcal per 100 g,
    // then each member's grams, kcal and total.
    EXPECT_EQ(headers(w).mid(3), (QStringList{QStringLiteral("Alimento"), QStringLiteral("KC100gr"),
                                              QStringLiteral("Quant. Anna"), QStringLiteral("KCal. Anna"),
                                              QStringLiteral("Quant. Bruno"), QStringLiteral("KCal. Bruno"),
                                              QStringLiteral("Tot. Anna"), QStringLiteral("Tot. Bruno")}));
    EXPECT_EQ(hiddenColumns(w), (QList<int>{0, 1, 2}));
    EXPECT_FALSE(child<QWidget>(w, QStringLiteral("Frame2"))->isVisible());
    EXPECT_FALSE(child<QWidget>(w, QStringLiteral("Frame3"))->isVisible());
    EXPECT_FALSE(child<QWidget>(w, QStringLiteral("Text4"))->isVisible());
    // Mela cotta has a dish record, so showing it does not beep.
    EXPECT_EQ(t.feedback.beeps(), 0);
}

TEST_F(FrmRicetteTest, blankSecondName_givesOneMemberLayout)
{
    treDishes();
    // A name of spaces only counts as blank, not as a second member.
    ctx.Nome2 = QStringLiteral("   ");
    FrmRicette &w = open();
    // With column positions 7, 8 and 10 being Quant. Bruno, KCal. Bruno and Tot. Bruno, only the
    // second member's columns are added to the hidden ones.
    EXPECT_EQ(hiddenColumns(w), (QList<int>{0, 1, 2, 7, 8, 10}));
    for (const char *name : {"TxtFields(7)", "TxtFields(9)", "TxtFields(4)", "LbLabel(10)", "LbLabel(12)",
                             "LbLabel(14)"})
        EXPECT_FALSE(child<QWidget>(w, QString::fromLatin1(name))->isVisible()) << name;
    // The three unnamed-member boxes Text4 to Text6 and labels NoId(0) to NoId(2) are checked
    // together by index.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(text(w, QStringLiteral("Text%1").arg(4 + i)), QStringLiteral("NON Identificato"));
        EXPECT_EQ(label(w, QStringLiteral("NoId(%1)").arg(i)), QStringLiteral("NO Identificato"));
        EXPECT_TRUE(child<QWidget>(w, QStringLiteral("NoId(%1)").arg(i))->isVisible());
    }
}

TEST_F(FrmRicetteTest, navigation_wrapsWithBeepAndShowsPosition)
{
    treDishes();
    struct Step
    {
        const char *button;
        const char *dish;
        const char *status;
        int beeps;
    };
    // Trace: Last reaches Zuppa; Next wraps to Mela with a beep; Previous wraps back to Zuppa with
    // a beep; Previous and First move without wrapping; each Zuppa step adds its missing-record
    // beep, so the third step expects 2.
    const Step steps[] = {
        {"cmdLast", "Zuppa", "3\\3", 0},      {"cmdNext", "Mela cotta", "1\\3", 1},
        {"cmdPrevious", "Zuppa", "3\\3", 1},  {"cmdPrevious", "Pasta al sugo", "2\\3", 0},
        {"cmdFirst", "Mela cotta", "1\\3", 0}, {"cmdNext", "Pasta al sugo", "2\\3", 0},
    };
    FrmRicette &w = open();
    for (const Step &step : steps) {
        t.feedback.reset();
        click(w, QString::fromLatin1(step.button));
        EXPECT_EQ(w.DataCombo1()->currentText(), QString::fromLatin1(step.dish)) << step.button;
        EXPECT_EQ(label(w, QStringLiteral("lblStatus")), QString::fromLatin1(step.status)) << step.button;
        // "Zuppa" has no dish record: showing it beeps once more.
        const int missing = QString::fromLatin1(step.dish) == QStringLiteral("Zuppa") ? 1 : 0;
        EXPECT_EQ(t.feedback.beeps(), step.beeps + missing) << step.button;
    }
}

TEST_F(FrmRicetteTest, oneDish_nextAndPreviousBeepAndStay)
{
    riga(QStringLiteral("Colazione 1"), QStringLiteral("Latte"), 64, 200, 250);
    scheda(QStringLiteral("Colazione 1"), QStringLiteral("Colazione"), QStringLiteral("Bevanda"));
    FrmRicette &w = open();
    // With a single dish both directions wrap onto the same dish, so each beeps and the status
    // stays 1\1.
    for (const char *button : {"cmdNext", "cmdPrevious"}) {
        t.feedback.reset();
        click(w, QString::fromLatin1(button));
        EXPECT_EQ(t.feedback.beeps(), 1) << button;
        EXPECT_EQ(w.DataCombo1()->currentText(), QStringLiteral("Colazione 1"));
        EXPECT_EQ(label(w, QStringLiteral("lblStatus")), QStringLiteral("1\\1"));
    }
}

TEST_F(FrmRicetteTest, dishWithoutRecord_beepsAndSaysSo)
{
    treDishes();
    FrmRicette &w = open();
    // Setting the picker's text loads the dish without pressing a button.
    w.DataCombo1()->setEditText(QStringLiteral("Zuppa"));
    EXPECT_EQ(t.feedback.beeps(), 1);
    EXPECT_EQ(label(w, QStringLiteral("Label5")), QStringLiteral("Elemento non trovato nella tabella Sostituisci"));
    // The missing record only blanks the type line; the rows are still loaded and shown.
    EXPECT_EQ(text(w, QStringLiteral("TxtFields(3)")), QStringLiteral("Farro"));
}

TEST_F(FrmRicetteTest, dishNamesDifferingOnlyInCase_areTheSameDish)
{
    treDishes();
    FrmRicette &w = open();
    w.DataCombo1()->setEditText(QStringLiteral("PASTA AL SUGO"));
    // The dish name matches in any case: both Pasta rows load and the total is 350*80/100 +
    // 20*50/100 = 280 + 10 = 290.
    EXPECT_EQ(w.IngredientiRs()->RecordCount(), 2);
    EXPECT_EQ(label(w, QStringLiteral("Label5")), QStringLiteral("Tipologia 'Menu' - Categoria 'Pasta - Minestra'"));
    EXPECT_EQ(text(w, QStringLiteral("Text2")), QStringLiteral("290"));
}

TEST_F(FrmRicetteTest, unreadableDishRecord_stopsFormaWithItsMessage)
{
    treDishes();
    FrmRicette &w = open();
    // The table goes away after the window opened, so only the next dish load meets the failure.
    dati().execute(QStringLiteral("DROP TABLE Sostituisci"));
    t.dialogs.expectMessageBox(Answer::Ok, {QStringLiteral("KO - Forma"), QStringLiteral("Sostituisci")});
    w.DataCombo1()->setEditText(QStringLiteral("Pasta al sugo"));
    EXPECT_EQ(t.dialogs.last().icon, platform::Icon::Information);
    // What was set before the failing step stays.
    EXPECT_EQ(w.IngredientiRs()->RecordCount(), 2);
    EXPECT_EQ(text(w, QStringLiteral("TxtFields(3)")), QStringLiteral("Pasta"));
}

TEST_F(FrmRicetteTest, pickerTextNamingNoDish_showsEmptyGridAndZeroTotals)
{
    treDishes();
    for (const QString &nome2 : {QStringLiteral("Bruno"), QString()}) {
        ctx.Nome2 = nome2;
        FrmRicette &w = open();
        const QString typeLine = label(w, QStringLiteral("Label5"));
        // A prefix of a dish name matches no dish: no rows, totals of 0, and the type line keeps
        // the previous dish's text.
        w.DataCombo1()->setEditText(QStringLiteral("Pas"));
        EXPECT_EQ(w.IngredientiRs()->RecordCount(), 0);
        EXPECT_EQ(child<QTableView>(w, QStringLiteral("TDBGrid1"))->model()->rowCount(), 0);
        EXPECT_EQ(text(w, QStringLiteral("Text2")), QStringLiteral("0"));
        EXPECT_EQ(child<QWidget>(w, QStringLiteral("Text3"))->isVisible(), !nome2.isEmpty());
        if (!nome2.isEmpty())
            EXPECT_EQ(text(w, QStringLiteral("Text3")), QStringLiteral("0"));
        EXPECT_EQ(label(w, QStringLiteral("Label5")), typeLine);
        // The window is closed so the next open() starts with the changed Nome2.
        w.reject();
    }
}

TEST_F(FrmRicetteTest, dishWithEmptyMemberTwoTotals_keepsPreviousTotal)
{
    treDishes();
    // Acqua's second-member grams and total are null.
    riga(QStringLiteral("Acqua"), QStringLiteral("Acqua"), 0, 100, QVariant(), 0, QVariant());
    scheda(QStringLiteral("Acqua"), QStringLiteral("Menu"), QStringLiteral("Bevanda"));
    FrmRicette &w = open();
    w.DataCombo1()->setEditText(QStringLiteral("Pasta al sugo"));
    // Pasta al sugo's second member: 350*100/100 + 20*60/100 = 350 + 12 = 362.
    EXPECT_EQ(text(w, QStringLiteral("Text3")), QStringLiteral("362"));
    w.DataCombo1()->setEditText(QStringLiteral("Acqua"));
    EXPECT_EQ(text(w, QStringLiteral("Text2")), QStringLiteral("0"));
    // The null total leaves Text3 as it was instead of writing 0, while Text2 is refreshed.
    EXPECT_EQ(text(w, QStringLiteral("Text3")), QStringLiteral("362"));
}

TEST_F(FrmRicetteTest, noDishesAtAll_opensEmptyAndNavigationOnlySaysSo)
{
    FrmRicette &w = open();
    EXPECT_EQ(w.DataCombo1()->count(), 0);
    EXPECT_EQ(text(w, QStringLiteral("Text2")), QStringLiteral("0"));
    click(w, QStringLiteral("cmdFirst"));
    // First prints the message with a leading space, Next without one; both strings are checked as
    // they are.
    EXPECT_EQ(label(w, QStringLiteral("lblStatus")), QStringLiteral(" RecordSet Vuoto!!"));
    click(w, QStringLiteral("cmdNext"));
    EXPECT_EQ(label(w, QStringLiteral("lblStatus")), QStringLiteral("RecordSet Vuoto!!"));
}

TEST_F(FrmRicetteTest, nextDish_hidesTheErrorImage)
{
    treDishes();
    FrmRicette &w = open();
    // The error image is turned on by hand; going to the last dish keeps it, only Next clears it.
    sfondo.setErrorImageVisible(true);
    click(w, QStringLiteral("cmdLast"));
    EXPECT_TRUE(sfondo.errorImageVisible());
    click(w, QStringLiteral("cmdNext"));
    EXPECT_FALSE(sfondo.errorImageVisible());
}

TEST_F(FrmRicetteTest, confirmationSwitch_keptInMarkerFile)
{
    treDishes();
    // The switch is kept as a file named conferma in the test folder, not in the database.
    const QString marker = t.folder.path(QStringLiteral("conferma"));
    FrmRicette &w = open();
    auto *check = child<QCheckBox>(w, QStringLiteral("Check1"));
    EXPECT_EQ(check->text(), QStringLiteral("Conferma Inserimento"));
    EXPECT_FALSE(check->isChecked());
    check->click();
    ASSERT_TRUE(QFile::exists(marker));
    QFile file(marker);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file holds only a CRLF; its existence is what the switch means.
    EXPECT_EQ(file.readAll(), QByteArray("\r\n"));
    file.close();
    w.reject();
    // A window opened again reads the file and starts checked.
    EXPECT_TRUE(open().findChild<QCheckBox *>(QStringLiteral("Check1"))->isChecked());
    check->click();
    EXPECT_FALSE(QFile::exists(marker));
}

TEST_F(FrmRicetteTest, confirmationSwitch_unwritableMarker_saysSoAndStaysOff)
{
    treDishes();
    // A folder in the marker's place: the file cannot be written.
    ASSERT_TRUE(QDir(t.folder.root()).mkdir(QStringLiteral("conferma")));
    FrmRicette &w = open();
    auto *check = child<QCheckBox>(w, QStringLiteral("Check1"));
    // Forced off first, so the click below tries to turn it on and must write the marker.
    check->setChecked(false);
    t.dialogs.expectMessageBox(Answer::Ok, {QStringLiteral("Conferma Inserimento")});
    check->click();
    EXPECT_FALSE(check->isChecked());
    EXPECT_EQ(t.dialogs.last().icon, platform::Icon::Critical);
}

TEST_F(FrmRicetteTest, substituteMenu_opensChooserOnTheShownDish)
{
    treDishes();
    coppia(QStringLiteral("Pasta al sugo"), QStringLiteral("Mela cotta"));
    FrmRicette &w = open();
    w.DataCombo1()->setEditText(QStringLiteral("Pasta al sugo"));
    // A preset substitute dish is set to show that the chooser opens on the dish shown, not on
    // this value.
    ctx.PiattoSostituto = QStringLiteral("Zuppa");
    QStringList seen;
    ScriptedModals modals;
    modals.install(ctx);
    // The chooser's modal run is replaced: the handler records what it shows and closes it without
    // choosing.
    modals.expect(QStringLiteral("Sostituti"), [&](platform::Form &form) {
        auto &chooser = dynamic_cast<Sostituti &>(form);
        seen << chooser.DataCombo1()->currentText() << chooser.findChild<QLineEdit *>(QStringLiteral("Text2"))->text();
        EXPECT_FALSE(chooser.DataCombo1()->isHidden());
        chooser.reject();
    });
    child<QAction>(w, QStringLiteral("mnuSostituisci"))->trigger();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Pasta al sugo"), QStringLiteral("Mela cotta")}));
    EXPECT_EQ(w.DataCombo1()->currentText(), QStringLiteral("Pasta al sugo"));
    // After the chooser closes with no choice, the editor keeps its dish and the shown name is
    // left empty.
    EXPECT_TRUE(ctx.PiattoSostituto.shown.isEmpty());
}

TEST_F(FrmRicetteTest, menus_asDesigned)
{
    treDishes();
    FrmRicette &w = open();
    const std::pair<const char *, const char *> items[] = {{"mnuNewRicetta", "New Ricetta"},
                                                           {"mnuInserisciNew", "Inserisci Alimento al Piatto"},
                                                           {"mnuSostituisci", "Sostituisci Alimento"},
                                                           {"MnuDelete", "Cancella Piatto"},
                                                           {"mnuEsci", "Esci"}};
    for (const auto &[name, caption] : items)
        EXPECT_EQ(child<QAction>(w, QString::fromLatin1(name))->text(), QString::fromUtf8(caption));
    // New Ricetta shows the frame for entering a dish, which the load test found hidden.
    child<QAction>(w, QStringLiteral("mnuNewRicetta"))->trigger();
    EXPECT_TRUE(child<QWidget>(w, QStringLiteral("Frame2"))->isVisible());
    child<QAction>(w, QStringLiteral("mnuEsci"))->trigger();
    EXPECT_FALSE(w.isFormLoaded());
}

TEST_F(FrmRicetteTest, escape_closesTheWindow)
{
    treDishes();
    FrmRicette &w = open();
    // The key goes to the window itself, not to a box inside it.
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isFormLoaded());
}

} // namespace
} // namespace orvia::testing
