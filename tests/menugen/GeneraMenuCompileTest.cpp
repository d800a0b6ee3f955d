/*
 * Tests GeneraMenu's "mnuGenera" command from start to finish. The fixture seeds menu days and
 * ingredient rows. Each test types the date range into the window, queues answers for the message
 * boxes in the order they will appear, triggers the menu item, and then checks the SchedaPranzo
 * rows, the caption, the panels and the progress bar. The cases cover success, a No answer, ranges
 * without menus, balancing with Check12 ticked, a profile changed in Anagrafica, an invalid target
 * and refused runs that must leave the old rows in place. The last test steps the progress bar
 * directly and checks its geometry.
 */
#include "GeneraMenuFixture.h"

#include "db/Connection.h"
#include "platform/Twips.h"

#include <QSignalSpy>

namespace orvia {
namespace {

namespace Answer = platform::Answer;
using platform::testing::BoxMatch;

// The window's first caption. A No answer or a range without menus leaves it unchanged, while a
// run that started ends on "Generazione nuovi menu".
const QString Compiling = QStringLiteral("GENERA nella tabella SCHEDAPRANZO i menu creati nella tabella MENU");
// Five sheet rows a day: the bread slots take their first row by Alimento.
const QStringList CompiledDay{"Latte", "", "Pasta", "Pane", "", "", "Merluzzo", "", "Pane", ""};

class GeneraMenuCompileTest : public GeneraMenuTest
{
protected:
    // Each dish gets its own rows. "Pane" has two, Sale and Farina, so the bread slots show which
    // of the two is taken.
    GeneraMenuCompileTest()
    {
        db.addIngredient("Latte", "Latte", 64, 200, 250);
        db.addIngredient("Pasta", "Pasta", 350, 80, 100);
        db.addIngredient("Pane", "Sale", 0, 1, 1);
        db.addIngredient("Pane", "Farina", 340, 50, 60);
        db.addIngredient("Merluzzo", "Merluzzo", 80, 150, 200);
    }

    // Opens the window on the range 15/01/2024 to 17/01/2024.
    GeneraMenu &openOnThreeDays()
    {
        GeneraMenu &window = open();
        // type replaces the box's whole text instead of adding to it.
        type(window, "Text2", "17/01/2024");
        return window;
    }

    // Runs "Genera nuovo calendario di Menu" answering its question Yes;
    // then expects the success box, or a "KO" box saying `refusal`.
    void compile(GeneraMenu &window, const QString &refusal = {})
    {
        // Answers are queued in the order the boxes appear: the question first, then the outcome
        // box.
        t.dialogs.expectMessageBox(Answer::Yes, BoxMatch{QStringLiteral("Generazione Menu")});
        if (refusal.isEmpty())
            t.dialogs.expectMessageBox(Answer::Ok, BoxMatch{QStringLiteral("OK")});
        else
            t.dialogs.expectMessageBox(Answer::Ok, BoxMatch{QStringLiteral("KO"), refusal});
        trigger(window, "mnuGenera");
        // A success must use the Information icon and a refusal the Critical icon. A test whose
        // success box uses another icon has to queue its own expectations instead of calling this
        // helper.
        EXPECT_EQ(t.dialogs.last().icon, refusal.isEmpty() ? platform::Icon::Information : platform::Icon::Critical);
    }

    QList<QVariantList> rowsOf(const QString &day)
    {
        // The columns are slot, dish and ingredient, then quantity and target for member 1, then
        // the same two for member 2.
        return db.sheetRows(day, "PranzoCenaSpuntino, Piatto, Alimento, quantita, KcNominale, quantita2, KcNominale2");
    }

    // Whether the progress box and its bar are shown, in whichever panel.
    bool progressShown(GeneraMenu &window)
    {
        // isHidden looks only at the widget's own flag, so a bar inside a hidden panel still
        // counts as shown.
        return !child<QFrame>(window, "Picture1")->isHidden() && !child<QLabel>(window, "Label5")->isHidden();
    }
};

TEST_F(GeneraMenuCompileTest, compile_asksThenFillsTheDaysShowingProgressInTheCaption)
{
    addMenuDays(QDate(2024, 1, 15), QDate(2024, 1, 17), CompiledDay);
    GeneraMenu &window = openOnThreeDays();
    // The spy records each caption change in order: the start caption, one caption per day, then
    // the final one.
    QSignalSpy titles(&window, &QWidget::windowTitleChanged);
    compile(window);

    // Record 0 is the question and record 1 is the closing box.
    const platform::testing::BoxRecord &question = t.dialogs.records()[0];
    EXPECT_EQ(question.text, "Vuoi generare i menu dalla data 15/01/2024 alla data 17/01/2024");
    EXPECT_EQ(question.icon, platform::Icon::Information);
    EXPECT_EQ(question.buttons, platform::Buttons::YesNo);
    EXPECT_EQ(question.defaultButton, 1);
    const platform::testing::BoxRecord &done = t.dialogs.records()[1];
    EXPECT_EQ(done.text, "Elaborazione effettuata con successo !!");
    EXPECT_EQ(done.icon, platform::Icon::Information);
    EXPECT_EQ(done.buttons, platform::Buttons::Ok);

    QStringList seen;
    for (const QList<QVariant> &signal : titles)
        seen << signal.at(0).toString();
    // The double space before "fino" is part of the expected caption.
    EXPECT_EQ(seen, QStringList({Compiling, "Elaborazione - Inserimento Menu del 15/01/2024 -  fino alla data 17/01/2024",
                                 "Elaborazione - Inserimento Menu del 16/01/2024 -  fino alla data 17/01/2024",
                                 "Elaborazione - Inserimento Menu del 17/01/2024 -  fino alla data 17/01/2024",
                                 "Generazione nuovi menu"}));

    const QList<QVariantList> rows = rowsOf("16/01/2024");
    // CompiledDay gives Latte, Pasta, Pane, Merluzzo and Pane; empty slots add no row.
    ASSERT_EQ(rows.size(), 5);
    // 200 and 250 are the ingredient's two quantities, and 1800 and 2500 are the household's
    // targets.
    EXPECT_EQ(rows[0], QVariantList({"Colazione", "Latte", "Latte", 200.0, 1800.0, 250.0, 2500.0}));
    // The first bread row holds only Farina, with 50 and 60 grams; Sale gets no row.
    EXPECT_EQ(rows[2], QVariantList({"Pranzo", "Pane", "Farina", 50.0, 1800.0, 60.0, 2500.0}));
    EXPECT_FALSE(progressShown(window));
    // 105 + 3 × 350 = 1155 twips: the bar starts at 105 and grows by 350 for each of the three
    // days.
    EXPECT_EQ(window.larghezzaBarra(), 105 + 3 * 350);
}

TEST_F(GeneraMenuCompileTest, compileAnsweredNo_changesNothingAndKeepsTheFirstCaption)
{
    addMenuDays(QDate(2024, 1, 15), QDate(2024, 1, 17), CompiledDay);
    // An existing row inside the range; after a No answer the count must still be 1.
    db.addSheetRow("16/01/2024");
    GeneraMenu &window = openOnThreeDays();
    t.dialogs.expectMessageBox(Answer::No, BoxMatch{QStringLiteral("Generazione Menu")});
    trigger(window, "mnuGenera");
    EXPECT_EQ(window.windowTitle(), Compiling);
    EXPECT_EQ(db.count("SchedaPranzo"), 1);
    EXPECT_FALSE(progressShown(window));
}

TEST_F(GeneraMenuCompileTest, rangeWithoutMenuDays_isToldAndGoesBackToTheSettings)
{
    // Menus exist only on 20/01, which lies outside both ranges tried below.
    addMenuDays(QDate(2024, 1, 20), QDate(2024, 1, 20), CompiledDay);
    db.addSheetRow("16/01/2024");
    db.addSheetRow("20/01/2024");
    // A range of days without menus, and one whose start lies after its end.
    for (const char *end : {"17/01/2024", "14/01/2024"}) {
        SCOPED_TRACE(end);
        GeneraMenu &window = open();
        type(window, "Text4", QString::fromLatin1(end));
        compile(window, QStringLiteral("Non hai ancora generato i menu da compilare"));
        EXPECT_EQ(t.dialogs.last().text, "Non hai ancora generato i menu da compilare");
        EXPECT_EQ(db.count("SchedaPranzo"), 2);
        EXPECT_TRUE(panelVisible(window, "Frame1"));
        EXPECT_FALSE(panelVisible(window, "Frame2"));
        EXPECT_EQ(window.windowTitle(), Compiling);
        // The bar was shown for the work and stays so, in the hidden review panel.
        EXPECT_TRUE(progressShown(window));
        // Closes the window before the next case opens it again.
        window.reject();
    }
}

TEST_F(GeneraMenuCompileTest, synchroniseBox_balancesEachDayAndEachBalancingStepsTheBar)
{
    addMenuDays(QDate(2024, 1, 15), QDate(2024, 1, 17), CompiledDay);
    GeneraMenu &window = openOnThreeDays();
    tick(window, "Check12");
    compile(window);
    // 105 + 6 × 350 = 2205: with Check12 ticked, each of the three days moves the bar twice, once
    // for compiling and once for balancing.
    EXPECT_EQ(window.larghezzaBarra(), 105 + 6 * 350);
    double total = 0;
    for (const QVariantList &row : db.sheetRows("17/01/2024", "Totale1"))
        total += row[0].toDouble();
    // Composed as 868 kcal, the day is raised to member 1's 1800.
    EXPECT_GE(total, 1800 - 25);
    // Row 1 is Pasta, and 80 is the dish's own gram weight for member 1; any other value shows the
    // row was rescaled.
    EXPECT_NE(rowsOf("17/01/2024")[1][3], QVariant(80.0));
}

TEST_F(GeneraMenuCompileTest, profileChangedInAnagrafica_isWhatTheNextCompilationStores)
{
    addMenuDays(QDate(2024, 1, 15), QDate(2024, 1, 17), CompiledDay);
    // Runs inside the Anagrafica callback while trigger is executing and changes ctx, so the next
    // compilation reads the new values.
    duranteAnagrafica = [this] {
        ctx.KcalGiornaliere1 = "1500";
        ctx.Nome2 = "  ";
    };
    GeneraMenu &window = openOnThreeDays();
    trigger(window, "mnuAnagrafica");
    compile(window);
    // A blank second name gives 0.0 for member 2's quantity and target.
    EXPECT_EQ(rowsOf("15/01/2024")[0], QVariantList({"Colazione", "Latte", "Latte", 200.0, 1500.0, 0.0, 0.0}));
}

TEST_F(GeneraMenuCompileTest, menuDaysThatAddNoRow_deleteNothingAndGoBackToTheSettings)
{
    // Empty slots and a dish without ingredient rows.
    addMenuDays(QDate(2024, 1, 15), QDate(2024, 1, 17), {"", "", "Fantasma"});
    db.addSheetRow("16/01/2024");
    GeneraMenu &window = openOnThreeDays();
    tick(window, "Check12");
    // Check12 is ticked here as well, and the run is still refused.
    compile(window, QStringLiteral("Non hai ancora generato i menu da compilare"));
    EXPECT_TRUE(t.dialogs.last().text.contains("non c'è alcun piatto con ingredienti"));
    EXPECT_EQ(db.count("SchedaPranzo"), 1);
    // addSheetRow's row, with dish "Vecchio", is still there, so the refusal comes before any old
    // row is deleted.
    EXPECT_EQ(rowsOf("16/01/2024")[0][1], "Vecchio");
    EXPECT_TRUE(panelVisible(window, "Frame1"));
    EXPECT_EQ(window.windowTitle(), Compiling);
}

TEST_F(GeneraMenuCompileTest, memberWhoseTargetIsNotValid_isCompiledUnbalancedAndNamedInTheFinalMessage)
{
    addMenuDays(QDate(2024, 1, 15), QDate(2024, 1, 17), CompiledDay);
    // A target that is not a number, so member 1 cannot be balanced.
    ctx.KcalGiornaliere1 = "molte";
    GeneraMenu &window = openOnThreeDays();
    tick(window, "Check12");
    // Expectations are queued by hand because compile() would require the Information icon, while
    // this closing box uses Exclamation.
    t.dialogs.expectMessageBox(Answer::Yes, BoxMatch{QStringLiteral("Generazione Menu")});
    t.dialogs.expectMessageBox(Answer::Ok, BoxMatch{QStringLiteral("OK")});
    trigger(window, "mnuGenera");

    EXPECT_EQ(t.dialogs.last().text, "Elaborazione effettuata con successo !!\r\nSelvira non è stato bilanciato: il "
                                     "fabbisogno giornaliero \"molte\" non è un numero da 500 a 10.000 (correggilo "
                                     "in Anagrafica).");
    EXPECT_EQ(t.dialogs.last().icon, platform::Icon::Exclamation);
    const QList<QVariantList> rows = rowsOf("15/01/2024");
    ASSERT_EQ(rows.size(), 5);
    // Member 1 keeps the dish's grams and has no target; member 2 is balanced.
    EXPECT_EQ(rows[1].mid(3, 2), QVariantList({80.0, QVariant()}));
    // Member 2's 100 grams were changed by balancing.
    EXPECT_NE(rows[1][5], QVariant(100.0));
    EXPECT_EQ(window.windowTitle(), "Generazione nuovi menu");
}

TEST_F(GeneraMenuCompileTest, refusedCompilation_isToldAndKeepsTheOldSheetRows)
{
    struct Case
    {
        const char *name;
        // Runs after the window opens and before compiling, to set up the refusal.
        std::function<void(GeneraMenu &)> arrange;
        const char *told;
    };
    const Case cases[] = {
        {"database refuses a row",
         [this](GeneraMenu &) {
             // The trigger aborts only the Merluzzo insert, which comes after other rows of the
             // day. A count of 1 afterwards shows that no row from the run remains.
             db.connection().execute("CREATE TRIGGER refuse BEFORE INSERT ON SchedaPranzo WHEN NEW.Piatto = "
                                     "'Merluzzo' BEGIN SELECT RAISE(ABORT, 'disco pieno'); END");
         },
         "disco pieno"},
        {"range that is no date", [this](GeneraMenu &window) { type(window, "Text3", "15-01"); }, "15-01"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both tables are emptied so the previous case leaves nothing behind.
        db.connection().execute("DELETE FROM Menu");
        db.connection().execute("DELETE FROM SchedaPranzo");
        addMenuDays(QDate(2024, 1, 15), QDate(2024, 1, 17), CompiledDay);
        db.addSheetRow("16/01/2024");
        GeneraMenu &window = openOnThreeDays();
        c.arrange(window);
        compile(window, QString::fromLatin1(c.told));
        EXPECT_EQ(db.count("SchedaPranzo"), 1);
        EXPECT_EQ(rowsOf("16/01/2024")[0][1], "Vecchio");
        EXPECT_FALSE(progressShown(window));
        EXPECT_EQ(window.windowTitle(), "Generazione nuovi menu");
        window.reject();
        // IF EXISTS is needed because only the first case creates the trigger.
        db.connection().execute("DROP TRIGGER IF EXISTS refuse");
    }
}

TEST_F(GeneraMenuTest, progressBar_growsBy350TwipsThenStartsAgainAt200)
{
    // ref() builds the window without showing it.
    GeneraMenu &window = ref();
    auto *box = child<QFrame>(window, "Picture1");
    auto *bar = child<QLabel>(window, "Label5");
    // The box is 4905 by 195 twips.
    EXPECT_EQ(box->size(), QSize(platform::Twips::toPixels(4905), platform::Twips::toPixels(195)));
    EXPECT_EQ(bar->parentWidget(), box);
    EXPECT_EQ(bar->pos(), QPoint(0, 0));
    EXPECT_EQ(bar->height(), box->height());

    struct Step
    {
        int steps;
        int width;
    };
    // The first cycle starts at 105 and later cycles start at 200. Each cycle adds 350 per step
    // for 15 steps: 200 + 14 × 350 = 5100 after 29 steps, and 200 again at step 30.
    const Step expected[] = {{0, 105},  {1, 455},  {13, 4655}, {14, 5005}, {15, 200},
                             {16, 550}, {28, 4750}, {29, 5100}, {30, 200}};
    int done = 0;
    for (const Step &step : expected) {
        // done carries over between rows, so the avanzaProgresso calls add up across the table.
        for (; done < step.steps; ++done)
            window.avanzaProgresso();
        EXPECT_EQ(window.larghezzaBarra(), step.width) << step.steps << " steps";
        EXPECT_EQ(bar->width(), platform::Twips::toPixels(step.width)) << step.steps << " steps";
    }
    // Stepped from outside while the window was never shown.
    EXPECT_FALSE(window.isVisible());
}

} // namespace
} // namespace orvia
