/*
 * Tests the substitute chooser, Sostituti, over the scratch dish tables that the constructor fills
 * with two composed dishes, five dish sheets and the pairs of alternatives. Most tests go through
 * fromDietSheet, which hands a dish over, opens the chooser modally, runs the test's lambda while
 * it is shown and returns what the chooser left in PiattoSostituto. The picker tests instead show
 * the chooser directly through Sostituti::ref, with no dish handed over, and drive its combo. Grid
 * contents and captions are read back from the views' models by column and headers.
 */
#include "RicetteFixture.h"

#include "data/ScriptedModals.h"

#include "db/Recordset.h"
#include "fixtures/EngineFileCalls.h"
#include "foods/Sostituti.h"
#include "widgets/DataCombo.h"

#include <QAbstractItemModel>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <functional>

namespace orvia::testing {
namespace {

namespace Answer = platform::Answer;

// Shared data for every test below: Arrosto and Pesce have ingredients, while Frittata, Bistecca
// di soia and Colazione 1 have only a sheet.
class SostitutiTest : public RicetteFixture
{
protected:
    SostitutiTest()
    {
        // "Arrosto" has three alternatives; the pair with "Pesce" is stored twice.
        riga(QStringLiteral("Arrosto"), QStringLiteral("Manzo"), 200, 150, 200);
        // Member 2 has no grams here, so riga computes member 1's total as 900 / 100 * 10 = 90 and
        // leaves member 2's total null. The empty totals passed are the same as the defaults.
        riga(QStringLiteral("Arrosto"), QStringLiteral("Olio"), 900, 10, QVariant(), QVariant(), QVariant());
        scheda(QStringLiteral("Arrosto"), QStringLiteral("Menu"), QStringLiteral("Carne"), 320, 400);
        scheda(QStringLiteral("Pesce"), QStringLiteral("Menu"), QStringLiteral("Pesce"), 250, 300);
        scheda(QStringLiteral("Frittata"), QStringLiteral("Menu"), QStringLiteral("Piatto unico"), 300, 380);
        scheda(QStringLiteral("Bistecca di soia"), QStringLiteral("Menu"), QStringLiteral("Bistecca Vegetale"), 280, 340);
        // A sheet of another type with zero kcal. It is still one of the five dishes the picker
        // counts.
        scheda(QStringLiteral("Colazione 1"), QStringLiteral("Colazione"), QStringLiteral("Bevanda"));
        riga(QStringLiteral("Pesce"), QStringLiteral("Merluzzo"), 70, 200, 250);
        riga(QStringLiteral("Pesce"), QStringLiteral("Limone"), 10, 20, 20);
        // "Pesce" is paired with Arrosto twice, so the chooser is expected to list it only once.
        for (const char *alternative : {"Pesce", "Frittata", "Bistecca di soia", "Pesce"})
            coppia(QStringLiteral("Arrosto"), QString::fromLatin1(alternative));
        // The only pair seen from Pesce, which the picker tests switch to.
        coppia(QStringLiteral("Pesce"), QStringLiteral("Arrosto"));
    }

    // Opens the chooser as the diet sheet does, runs the user's part, and
    // answers what the chooser left in PiattoSostituto.
    QString fromDietSheet(const QString &dish, const std::function<void(Sostituti &)> &user)
    {
        // The dish must be set before ref so that the chooser reads it when it loads.
        ctx.PiattoSostituto = dish;
        Sostituti &chooser = Sostituti::ref(ctx);
        // The diet sheet hides the picker and shows Label6 as the caption instead. The reopen test
        // checks that both return to their defaults afterwards.
        chooser.DataCombo1()->hide();
        chooser.Label6()->setText(QStringLiteral("Sostituisci Menu ") + dish + QStringLiteral(" di cui "));
        chooser.Label6()->show();
        modals.install(ctx);
        // The lambda runs only once the chooser, matched by its object name, is open as a modal.
        // It must close the chooser itself, or showModal would not return.
        modals.expect(chooser.objectName(), [&](platform::Form &form) { user(static_cast<Sostituti &>(form)); });
        ctx.showModal(chooser);
        // Read after showModal returns, so it reflects how the chooser was left: confirmed,
        // cancelled or closed.
        return ctx.PiattoSostituto.shown;
    }

    // The display text of one column, top to bottom, as the grid's model holds it.
    QStringList column(Sostituti &w, const QString &grid, int c)
    {
        QAbstractItemModel *model = child<QTableView>(w, grid)->model();
        QStringList texts;
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->data(model->index(row, c)).toString();
        return texts;
    }
    // The horizontal header captions of every column of the grid.
    QStringList headers(Sostituti &w, const QString &grid)
    {
        QAbstractItemModel *model = child<QTableView>(w, grid)->model();
        QStringList captions;
        for (int c = 0; c < model->columnCount(); ++c)
            captions << model->headerData(c, Qt::Horizontal).toString();
        return captions;
    }
    QString text(Sostituti &w, const QString &name) { return child<QLineEdit>(w, name)->text(); }
    QString label(Sostituti &w, const QString &name) { return child<QLabel>(w, name)->text(); }
    void click(Sostituti &w, const QString &name) { QTest::mouseClick(child<QWidget>(w, name), Qt::LeftButton); }

    // The chooser opened by a test, and no other window.
    testing::ScriptedModals modals;
};

// Arrosto has four stored pairs, three of them distinct. They are listed alphabetically, and the
// first row is highlighted.
TEST_F(SostitutiTest, fromDietSheet_listsAlternativesWithKcalAndShowsTheDishTotals)
{
    fromDietSheet(QStringLiteral("Arrosto"), [&](Sostituti &w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Sostituisci Menu"));
        EXPECT_FALSE(w.DataCombo1()->isVisible());
        EXPECT_EQ(label(w, QStringLiteral("Label6")), QStringLiteral("Sostituisci Menu Arrosto di cui "));
        EXPECT_EQ(text(w, QStringLiteral("Text1")), QStringLiteral("Arrosto"));
        EXPECT_EQ(headers(w, QStringLiteral("TDBGrid1")),
                  (QStringList{QStringLiteral("Sostituisci con piatto "), QStringLiteral("KCal Anna"),
                               QStringLiteral("KCal Bruno"), QStringLiteral("Tipo"), QStringLiteral("Categoria")}));
        // The pair stored twice is listed once.
        EXPECT_EQ(column(w, QStringLiteral("TDBGrid1"), 0),
                  (QStringList{QStringLiteral("Bistecca di soia"), QStringLiteral("Frittata"), QStringLiteral("Pesce")}));
        // Member 1's kcal column shows the sheet values given in the constructor (280, 300, 250),
        // not totals recomputed from ingredients.
        EXPECT_EQ(column(w, QStringLiteral("TDBGrid1"), 1),
                  (QStringList{QStringLiteral("280"), QStringLiteral("300"), QStringLiteral("250")}));
        EXPECT_EQ(column(w, QStringLiteral("TDBGrid1"), 4),
                  (QStringList{QStringLiteral("Bistecca Vegetale"), QStringLiteral("Piatto unico"),
                               QStringLiteral("Pesce")}));
        // With the first row highlighted, both Text2 and Text3 show Bistecca di soia.
        EXPECT_EQ(text(w, QStringLiteral("Text2")), QStringLiteral("Bistecca di soia"));
        EXPECT_EQ(text(w, QStringLiteral("Text3")), QStringLiteral("Bistecca di soia"));
        // Record 1 of 3: the duplicate pair is not counted.
        EXPECT_EQ(label(w, QStringLiteral("lblStatus")), QStringLiteral("F1 Help     *    Record: 1\\3"));
        EXPECT_EQ(label(w, QStringLiteral("Label4")), QStringLiteral("KCal Selvira       KCal  Tobrin    "));
        // 200 / 100 * 150 + 900 / 100 * 10; member 2's sum over one total.
        EXPECT_EQ(label(w, QStringLiteral("Label5")), QStringLiteral("390"));
        // Only Manzo has member 2 grams: 200 / 100 * 200 = 400, because Olio's null total adds
        // nothing.
        EXPECT_EQ(label(w, QStringLiteral("Label7")), QStringLiteral("400"));
        EXPECT_TRUE(child<QWidget>(w, QStringLiteral("Frame1"))->isVisible());
        EXPECT_FALSE(child<QWidget>(w, QStringLiteral("Frame2"))->isVisible());
        // Closes the modal so that fromDietSheet returns.
        w.reject();
    });
}

// Apostrophes appear in the dish, its alternative and an ingredient name alike.
TEST_F(SostitutiTest, dishNamesWithApostrophes_areFoundLikeAnyOther)
{
    const QString dish = QStringLiteral("Pollo all'arancia");
    const QString alternative = QStringLiteral("Anatra all'arancia");
    riga(dish, QStringLiteral("Pollo"), 150, 100, 120);
    scheda(dish, QStringLiteral("Menu"), QStringLiteral("Carne"));
    riga(alternative, QStringLiteral("Anatra l'aia"), 200, 100, 100);
    scheda(alternative, QStringLiteral("Menu"), QStringLiteral("Carne"), 200, 200);
    coppia(dish, alternative);
    const QString answer = fromDietSheet(dish, [&](Sostituti &w) {
        EXPECT_EQ(column(w, QStringLiteral("TDBGrid1"), 0), QStringList{alternative});
        EXPECT_EQ(column(w, QStringLiteral("TDBGrid2"), 0), QStringList{QStringLiteral("Anatra l'aia")});
        // Pollo's totals are 150 / 100 * 100 = 150 for member 1 and 150 / 100 * 120 = 180 for
        // member 2.
        EXPECT_EQ(label(w, QStringLiteral("Label5")), QStringLiteral("150"));
        EXPECT_EQ(label(w, QStringLiteral("Label7")), QStringLiteral("180"));
        // The Yes answer is queued before the click, because the question is asked during the
        // click.
        t.dialogs.expectMessageBox(Answer::Yes, {QStringLiteral("OK")});
        click(w, QStringLiteral("Command1"));
        EXPECT_EQ(t.dialogs.last().text, QStringLiteral("Sostituisce ") + dish + QStringLiteral(" con ") + alternative);
    });
    EXPECT_EQ(answer, alternative);
}

// Text3 follows the highlighted alternative, and TDBGrid2 lists that alternative's ingredients
// alphabetically.
TEST_F(SostitutiTest, compositionFollowsTheHighlightedAlternative_andFramesSwitch)
{
    fromDietSheet(QStringLiteral("Arrosto"), [&](Sostituti &w) {
        click(w, QStringLiteral("cmdLast"));
        EXPECT_EQ(text(w, QStringLiteral("Text3")), QStringLiteral("Pesce"));
        EXPECT_EQ(headers(w, QStringLiteral("TDBGrid2")),
                  (QStringList{QStringLiteral("Alimento"), QStringLiteral("KCal."), QStringLiteral("Kcal Selvira"),
                               QStringLiteral("Kcal Tobrin")}));
        EXPECT_EQ(column(w, QStringLiteral("TDBGrid2"), 0),
                  (QStringList{QStringLiteral("Limone"), QStringLiteral("Merluzzo")}));
        EXPECT_EQ(child<QGroupBox>(w, QStringLiteral("Frame2"))->title(), QStringLiteral("Composizione piatto  "));
        EXPECT_EQ(label(w, QStringLiteral("Label1")), QStringLiteral(" * Composizione Piatto * "));
        // Clicking Label1 swaps the frames, hiding the alternatives and showing the composition.
        click(w, QStringLiteral("Label1"));
        EXPECT_FALSE(child<QWidget>(w, QStringLiteral("Frame1"))->isVisible());
        EXPECT_TRUE(child<QWidget>(w, QStringLiteral("Frame2"))->isVisible());
        auto *grid2 = child<QTableView>(w, QStringLiteral("TDBGrid2"));
        const QPoint cell = grid2->visualRect(grid2->model()->index(0, 0)).center();
        // What a real double click delivers: press, release, double click.
        QTest::mouseClick(grid2->viewport(), Qt::LeftButton, {}, cell);
        // A double click on an ingredient cell switches back to Frame1.
        QTest::mouseDClick(grid2->viewport(), Qt::LeftButton, {}, cell);
        EXPECT_TRUE(child<QWidget>(w, QStringLiteral("Frame1"))->isVisible());
        EXPECT_FALSE(child<QWidget>(w, QStringLiteral("Frame2"))->isVisible());
        w.reject();
    });
}

TEST_F(SostitutiTest, navigation_wrapsAndPreviousBeepsAtEveryPress)
{
    struct Step
    {
        const char *button;
        const char *highlighted;
        int beeps;
    };
    // Starting from Bistecca di soia, the third Next wraps to the first row with one beep. Each
    // Previous beeps once, whether it wraps or not. First and Last never beep.
    const Step steps[] = {{"cmdNext", "Frittata", 0},         {"cmdNext", "Pesce", 0},
                          {"cmdNext", "Bistecca di soia", 1}, {"cmdPrevious", "Pesce", 1},
                          {"cmdPrevious", "Frittata", 1},     {"cmdLast", "Pesce", 0},
                          {"cmdFirst", "Bistecca di soia", 0}};
    fromDietSheet(QStringLiteral("Arrosto"), [&](Sostituti &w) {
        for (const Step &step : steps) {
            // Beeps are counted for each step on its own.
            t.feedback.reset();
            click(w, QString::fromLatin1(step.button));
            EXPECT_EQ(text(w, QStringLiteral("Text2")), QString::fromLatin1(step.highlighted)) << step.button;
            EXPECT_EQ(t.feedback.beeps(), step.beeps) << step.button;
        }
        w.reject();
    });
}

TEST_F(SostitutiTest, answer_isTheConfirmedAlternativeOrEmpty)
{
    struct Case
    {
        const char *name;
        std::function<void(Sostituti &)> leave;
        const char *answer;
    };
    // Only a Yes confirmation yields the highlighted alternative. A No answer, Annulla, Esc and
    // the close box all leave an empty answer.
    const Case cases[] = {
        {"confirmed Yes",
         [this](Sostituti &w) {
             t.dialogs.expectMessageBox(Answer::Yes, {QStringLiteral("OK")});
             click(w, QStringLiteral("Command1"));
         },
         "Bistecca di soia"},
        {"confirmed No",
         [this](Sostituti &w) {
             t.dialogs.expectMessageBox(Answer::No, {QStringLiteral("OK")});
             click(w, QStringLiteral("Command1"));
         },
         ""},
        {"Annulla", [this](Sostituti &w) { click(w, QStringLiteral("Command2")); }, ""},
        {"Esc", [](Sostituti &w) { QTest::keyClick(&w, Qt::Key_Escape); }, ""},
        {"close box", [](Sostituti &w) { w.close(); }, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case opens the chooser afresh on Arrosto.
        const QString answer = fromDietSheet(QStringLiteral("Arrosto"), [&](Sostituti &w) { c.leave(w); });
        EXPECT_EQ(answer, QString::fromLatin1(c.answer));
        // After each way of leaving, the form object still exists but is no longer loaded.
        ASSERT_NE(t.forms.existing<Sostituti>(), nullptr);
        EXPECT_FALSE(t.forms.existing<Sostituti>()->isFormLoaded());
    }
    // The first recorded box comes from the "confirmed Yes" case, which asks about the first row.
    const auto &question = t.dialogs.records().front();
    EXPECT_EQ(question.text, QStringLiteral("Sostituisce Arrosto con Bistecca di soia"));
    EXPECT_EQ(question.buttons, platform::Buttons::YesNo);
    EXPECT_EQ(question.defaultButton, 1);
    EXPECT_EQ(question.icon, platform::Icon::Information);
}

// Frittata has no pairs, so the grid is empty and no alternative can be answered even after Yes.
TEST_F(SostitutiTest, dishWithoutAlternatives_confirmingYesStillAnswersEmpty)
{
    const QString answer = fromDietSheet(QStringLiteral("Frittata"), [&](Sostituti &w) {
        EXPECT_EQ(label(w, QStringLiteral("lblStatus")), QStringLiteral("F1 Help     *    RecordSet Vuoto!!"));
        // No rows: the totals stay as they were (blank at start).
        EXPECT_EQ(label(w, QStringLiteral("Label5")), QString());
        t.dialogs.expectMessageBox(Answer::Yes, {QStringLiteral("OK")});
        click(w, QStringLiteral("Command1"));
        // The question still names the dish, with nothing after "con".
        EXPECT_EQ(t.dialogs.last().text, QStringLiteral("Sostituisce Frittata con "));
    });
    EXPECT_EQ(answer, QString());
}

// When member 2 has no name, the caption becomes just "KCal " and the column is not hidden.
TEST_F(SostitutiTest, oneMemberHousehold_keepsMemberTwoColumnCaptionedAlone)
{
    ctx.Nome2.clear();
    fromDietSheet(QStringLiteral("Arrosto"), [&](Sostituti &w) {
        EXPECT_EQ(headers(w, QStringLiteral("TDBGrid1")).at(2), QStringLiteral("KCal "));
        EXPECT_FALSE(child<QTableView>(w, QStringLiteral("TDBGrid1"))->isColumnHidden(2));
        w.reject();
    });
}

TEST_F(SostitutiTest, pickerChange_refillsAlternativesTotalsAndCaption)
{
    // No dish is handed over here, so the picker stays visible and Label6 stays hidden.
    Sostituti &w = Sostituti::ref(ctx);
    w.show();
    // Without a dish handed over the picker starts on the first dish record.
    EXPECT_EQ(w.DataCombo1()->currentText(), QStringLiteral("Arrosto"));
    EXPECT_TRUE(w.DataCombo1()->isVisible());
    EXPECT_FALSE(w.Label6()->isVisible());
    // The five dish sheets, whatever their type.
    EXPECT_EQ(w.DataCombo1()->count(), 5);
    // Setting the edit text alone is enough to refill the alternatives, the totals and Label3.
    w.DataCombo1()->setEditText(QStringLiteral("Pesce"));
    EXPECT_EQ(label(w, QStringLiteral("Label3")), QStringLiteral("Piatto o pietanza che sostituirà Pesce"));
    EXPECT_EQ(column(w, QStringLiteral("TDBGrid1"), 0), QStringList{QStringLiteral("Arrosto")});
    EXPECT_EQ(text(w, QStringLiteral("Text1")), QStringLiteral("Pesce"));
    // Merluzzo 70 / 100 * 200 = 140 plus Limone 10 / 100 * 20 = 2 gives 142. Member 2 gets 70 /
    // 100 * 250 = 175 plus 2, which is 177.
    EXPECT_EQ(label(w, QStringLiteral("Label5")), QStringLiteral("142"));
    EXPECT_EQ(label(w, QStringLiteral("Label7")), QStringLiteral("177"));
    w.reject();
}

// A dish chosen in the picker by its keys: its alternatives and its totals
// are read in one transaction, the composition of the alternative then shown
// in one more, each ended before anything is shown.
TEST_F(SostitutiTest, aDishChosenInThePicker_isReadAsOneStateOfTheFile)
{
    const EngineFileCalls calls;
    // The chooser gets a connection from openConnection instead of the fixture's, and its file
    // calls are the ones counted.
    ctx.CnAzienda = database.openConnection();
    Sostituti &w = Sostituti::ref(ctx);
    w.show();
    w.DataCombo1()->setFocus();
    // Down to Pesce, the last dish; the key that reaches it is counted.
    EngineFileCalls::Counts counts;
    // The loop is bounded by the combo's count so that it cannot run forever. Counts is
    // overwritten on each key, so only the key that reached Pesce is judged.
    for (int key = 0; key < w.DataCombo1()->count() && w.DataCombo1()->currentText() != QStringLiteral("Pesce");
         ++key) {
        // Pending events are processed inside the measured call, so reads triggered by the key are
        // counted with it.
        counts = calls.of([&] {
            QTest::keyClick(w.DataCombo1(), Qt::Key_Down);
            QCoreApplication::processEvents();
        });
    }
    EXPECT_EQ(w.DataCombo1()->currentText(), QStringLiteral("Pesce"));
    EXPECT_EQ(column(w, QStringLiteral("TDBGrid1"), 0), QStringList{QStringLiteral("Arrosto")});
    EXPECT_EQ(label(w, QStringLiteral("Label5")), QStringLiteral("142"));
    EXPECT_EQ(text(w, QStringLiteral("Text3")), QStringLiteral("Arrosto"));
    // Two shared locks: one for the alternatives and totals, one for the composition.
    EXPECT_EQ(counts.sharedLocks, 2) << counts;
    EXPECT_FALSE(ctx.CnAzienda->inTransaction());
    w.reject();
}

// The chooser is first hidden by the diet sheet and left on Frame2, then opened directly with no
// dish handed over.
TEST_F(SostitutiTest, reopened_startsAfreshAfterTheDietSheetHidThePicker)
{
    fromDietSheet(QStringLiteral("Arrosto"), [&](Sostituti &w) {
        click(w, QStringLiteral("Label1"));
        w.reject();
    });
    // Clearing the dish makes the second opening act like a picker opening.
    ctx.PiattoSostituto = {};
    Sostituti &w = Sostituti::ref(ctx);
    w.show();
    EXPECT_TRUE(w.DataCombo1()->isVisible());
    EXPECT_FALSE(w.Label6()->isVisible());
    EXPECT_TRUE(child<QWidget>(w, QStringLiteral("Frame1"))->isVisible());
    EXPECT_EQ(label(w, QStringLiteral("Label3")), QStringLiteral("Piatto o pietanza che sostituirà Arrosto"));
}

TEST_F(SostitutiTest, unreadableAlternatives_saySoAndLeaveAnEmptyList)
{
    // Without the pairs table, reading the alternatives fails while the chooser loads.
    dati().execute(QStringLiteral("DROP TABLE GruppoPiattiSostituiti"));
    // The error box is expected before show, because the failing read happens while the chooser is
    // shown.
    t.dialogs.expectMessageBox(Answer::Ok, {QStringLiteral("Errore Database")});
    Sostituti &w = Sostituti::ref(ctx);
    w.show();
    EXPECT_TRUE(t.dialogs.last().text.startsWith(QStringLiteral("Lettura delle alternative non riuscita")));
    EXPECT_EQ(label(w, QStringLiteral("lblStatus")), QStringLiteral("F1 Help     *    RecordSet Vuoto!!"));
}

} // namespace
} // namespace orvia::testing
