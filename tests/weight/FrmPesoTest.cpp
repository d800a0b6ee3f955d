/*
 * Tests of the weight diary window, driven through its widgets by object name over DiarioFixture's
 * scratch database and platform doubles. They cover the captions and the input band at opening,
 * refused input, the month and week markers stored for each day, grid order and the loss summary,
 * deletion by double click, the chart grouping menu and the HTML page it writes, edits made in
 * grid cells, reopening through showModal, and writes refused by the database, by another
 * connection or by a file that left its path. Each expected box is queued on t.dialogs before the
 * gesture that raises it. Where the box only comes after the click returns, the test then runs
 * processEvents.
 */
#include "weight/FrmPeso.h"

#include "DiarioFixture.h"
#include "PrintQt.h"
#include "data/ScriptedModals.h"
#include "db/Error.h"
#include "fixtures/MovedDatabaseFile.h"
#include "fixtures/WindowSweep.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace orvia {
namespace {

namespace Answer = platform::Answer;
using platform::testing::BoxMatch;

// A diary of two members over a scratch database, shown offscreen.
class FrmPesoTest : public DiarioFixture
{
protected:
    // Gets the diary from t.forms, which runs the factory only when it holds none; the reopening
    // test counts a single construction across two openings. The window is shown modeless, so the
    // test keeps control and drives it.
    FrmPeso &open()
    {
        FrmPeso &window = t.forms.ref<FrmPeso>([this] { return new FrmPeso(ctx); });
        window.show();
        return window;
    }

    // Looks a child up by object name. A missing one is recorded as a failure naming it, and null
    // is still returned, so the test goes on.
    template<class T>
    T *child(FrmPeso &window, const char *name)
    {
        T *found = window.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Clears the box, then types through key events, so the window sees the text as a user's
    // keystrokes replacing what the box held.
    void type(FrmPeso &window, const char *box, const QString &text)
    {
        auto *edit = child<QLineEdit>(window, box);
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    // Fills the band in the user's order: date, weight, then the member, then Inserisci
    // (Command9). The radio is clicked 6 px from its left edge at mid height. Everything goes
    // through the window's own checks.
    void insert(FrmPeso &window, int member, const QString &date, const QString &weight)
    {
        type(window, "Text1", date);
        type(window, "Text2", weight);
        auto *option = child<QRadioButton>(window, member == 0 ? "Option2(0)" : "Option2(1)");
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
        QTest::mouseClick(child<QPushButton>(window, "Command9"), Qt::LeftButton);
    }

    // Writes a weighing straight into Pesi, past the window, so the window's parsing and marker
    // rules take no part in the row.
    void store(const QString &name, const QString &day, double weight)
    {
        database.connection()->execute(QStringLiteral("INSERT INTO Pesi (Nome, Giorno, Peso) VALUES (?, ?, ?)"),
                                       {name, day, weight});
    }

    // Reads one column as the grid's model displays it, e.g. dates as dd/MM/yyyy and weights with
    // a decimal comma.
    QStringList gridColumn(FrmPeso &window, const char *grid, int column)
    {
        QAbstractItemModel *model = child<QTableView>(window, grid)->model();
        QStringList texts;
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->data(model->index(row, column)).toString();
        return texts;
    }

    void doubleClickRow(FrmPeso &window, const char *grid, int row)
    {
        // Aims at the centre of the row's first cell, in the viewport's coordinates where the view
        // takes mouse events.
        auto *view = child<QTableView>(window, grid);
        const QRect cell = view->visualRect(view->model()->index(row, 0));
        // What a real double click delivers: press, release, double click.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    }

    // A weight typed over in member 1's grid cell with F2, and the cell left
    // with Tab, which stores it.
    void typeOverWeight(FrmPeso &window, const QString &weight)
    {
        // Row 0 is the newest weighing, because the grids list newest first. Column 1 holds its
        // weight.
        auto *grid = child<QTableView>(window, "TDBGrid2");
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, 1));
        QTest::keyClick(grid, Qt::Key_F2);
        // Takes the first line edit under the viewport. typeIntoCell below picks the visible one
        // instead, because a left editor may still linger.
        auto *editor = grid->viewport()->findChild<QLineEdit *>();
        // ASSERT in a void helper only returns from the helper; the calling test continues.
        ASSERT_NE(editor, nullptr) << "F2 edits the cell";
        testing::typeOver(editor, weight);
        QTest::keyClick(editor, Qt::Key_Tab);
    }

    // Rows in ID order, which is the order they were written. The tests index the columns as 0
    // Nome, 1 Giorno, 2 Peso, 3 Mese, 4 settimana.
    QList<QVariantList> stored()
    {
        return database.connection()->query(
            QStringLiteral("SELECT Nome, Giorno, Peso, Mese, settimana FROM Pesi ORDER BY ID"));
    }
};

// The date box starts on the clock's 15/01/2024 and the names come from ctx. With no grouping
// chosen, both chart buttons carry the normal caption.
TEST_F(FrmPesoTest, opensWithCaptionsTodayAndMemberOneChosen)
{
    FrmPeso &window = open();
    EXPECT_EQ(window.windowTitle(), "Agenda Peso corporeo");
    EXPECT_EQ(child<QLabel>(window, "TDBGrid2Caption")->text(), "Registro Peso Selvira");
    EXPECT_EQ(child<QLabel>(window, "TDBGrid3Caption")->text(), "Registro Peso Tobrin");
    EXPECT_EQ(child<QLineEdit>(window, "Text1")->text(), "15/01/2024");
    EXPECT_TRUE(child<QLineEdit>(window, "Text2")->text().isEmpty());
    EXPECT_EQ(child<QRadioButton>(window, "Option2(0)")->text(), "Selvira");
    EXPECT_EQ(child<QRadioButton>(window, "Option2(1)")->text(), "Tobrin");
    EXPECT_TRUE(child<QRadioButton>(window, "Option2(0)")->isChecked());
    EXPECT_EQ(child<QLabel>(window, "Label1")->text(), "Inserimento peso ");
    EXPECT_EQ(child<QLabel>(window, "Label9(0)")->text(), "Data");
    EXPECT_EQ(child<QLabel>(window, "Label9(1)")->text(), "Peso ");
    EXPECT_EQ(child<QPushButton>(window, "Command9")->text(), "Inserisci");
    EXPECT_EQ(child<QMenu>(window, "mnug")->title(), "Setta la Stampa del Grafico");
    EXPECT_EQ(child<QAction>(window, "mnuEsci")->text(), "Esci");
    EXPECT_EQ(child<QToolButton>(window, "Command2(0)")->toolTip(), "Stampa grafico normale");
    EXPECT_EQ(child<QToolButton>(window, "Command2(1)")->toolTip(), "Stampa grafico normale");
    QAbstractItemModel *model = child<QTableView>(window, "TDBGrid2")->model();
    ASSERT_EQ(model->columnCount(), 2);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "Giorno");
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "Peso");
}

// Dates are accepted as dd/MM/yyyy, as d/M/yyyy and as yyyy-MM-dd, and all are stored from the
// same ISO day. Giorno is matched by prefix only. Mese is set only for the 1st. settimana is set
// for the 1st, 8th, 15th and 23rd, so 22/03 gives 0 and 23/03 gives 1.
TEST_F(FrmPesoTest, insertStoresMarkersFromTheParsedDay)
{
    struct Case
    {
        const char *typed;
        const char *day;
        bool month;
        bool week;
    } const cases[] = {
        {"01/03/2024", "2024-03-01", true, true},   {"1/3/2024", "2024-03-01", true, true},
        {"2024-03-01", "2024-03-01", true, true},   {"08/03/2024", "2024-03-08", false, true},
        {"15/03/2024", "2024-03-15", false, true},  {"22/03/2024", "2024-03-22", false, false},
        {"23/03/2024", "2024-03-23", false, true},  {"02/03/2024", "2024-03-02", false, false},
    };
    // All eight go to member 0 in one window, so the rows come back in this order.
    FrmPeso &window = open();
    for (const Case &c : cases)
        insert(window, 0, QString::fromLatin1(c.typed), QStringLiteral("80"));

    const QList<QVariantList> rows = stored();
    ASSERT_EQ(rows.size(), qsizetype(std::size(cases)));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Case &c = cases[i];
        EXPECT_EQ(rows[i][0].toString(), "Selvira") << c.typed;
        EXPECT_TRUE(rows[i][1].toString().startsWith(QString::fromLatin1(c.day))) << c.typed;
        EXPECT_EQ(rows[i][3].toInt(), c.month ? 1 : 0) << c.typed;
        EXPECT_EQ(rows[i][4].toInt(), c.week ? 1 : 0) << c.typed;
    }
}

// Each refusal brings a box with its title and text, leaves both boxes holding what was typed, and
// stores nothing. Refused dates are an impossible day (31/02) and a word. Refused weights are
// blank spaces, a word and zero.
TEST_F(FrmPesoTest, refusedInputShowsItsBoxAndInsertsNothing)
{
    struct Case
    {
        const char *date;
        const char *weight;
        const char *title;
        const char *text;
    } const cases[] = {
        {"31/02/2024", "80", "KO Data", "Data Errata"},
        {"oggi", "80", "KO Data", "Data Errata"},
        {"01/03/2024", "   ", "KO", "Non hai inserito il Peso da registrare "},
        {"01/03/2024", "ottanta", "KO", "Il Peso deve essere un numero maggiore di zero"},
        {"01/03/2024", "0", "KO", "Il Peso deve essere un numero maggiore di zero"},
    };
    FrmPeso &window = open();
    for (const Case &c : cases) {
        // Queued just before its own insert, so each box is checked against its case.
        t.dialogs.expectMessageBox(Answer::Ok, BoxMatch{QString::fromLatin1(c.title), QString::fromLatin1(c.text)});
        insert(window, 1, QString::fromLatin1(c.date), QString::fromLatin1(c.weight));
        EXPECT_EQ(child<QLineEdit>(window, "Text1")->text(), QString::fromLatin1(c.date)) << c.date;
        EXPECT_EQ(child<QLineEdit>(window, "Text2")->text(), QString::fromLatin1(c.weight)) << c.date;
    }
    EXPECT_TRUE(stored().isEmpty());
    // Record 0 is the 31/02 date box.
    EXPECT_EQ(t.dialogs.records()[0].icon, platform::Icon::Critical);
    // The loop ended on a refused weight, which leaves the focus out of the date box.
    EXPECT_NE(window.focusWidget(), child<QLineEdit>(window, "Text1"));

    // A refused date takes the focus back into the date box.
    t.dialogs.expectMessageBox(Answer::Ok, BoxMatch{QStringLiteral("KO Data"), QStringLiteral("Data Errata")});
    insert(window, 0, QStringLiteral("32/01/2024"), QStringLiteral("80"));
    EXPECT_EQ(window.focusWidget(), child<QLineEdit>(window, "Text1"));
    // Index 2 is the blank-weight box from the loop, "Non hai inserito il Peso", not the date box
    // just shown.
    EXPECT_EQ(t.dialogs.records()[2].icon, platform::Icon::Information);
}

// The grids order by date and not by input order. A weight typed with a dot, 90.5, is shown with a
// comma. The loss is the largest weighing minus the smallest, whatever the start weight: for
// Selvira 100 - 80 = 20, and for Tobrin's single weighing 0.
TEST_F(FrmPesoTest, gridsListByDateNewestFirstAndSummaryCountsEveryWeighing)
{
    FrmPeso &window = open();
    insert(window, 0, "01/03/2024", "80");
    insert(window, 0, "15/03/2024", "100");
    insert(window, 0, "02/04/2024", "99,5");
    insert(window, 1, "10/03/2024", "90.5");

    EXPECT_EQ(gridColumn(window, "TDBGrid2", 0), QStringList({"02/04/2024", "15/03/2024", "01/03/2024"}));
    EXPECT_EQ(gridColumn(window, "TDBGrid2", 1), QStringList({"99,5", "100", "80"}));
    EXPECT_EQ(gridColumn(window, "TDBGrid3", 0), QStringList({"10/03/2024"}));
    // The texts are matched exactly, spacing included; only member 1's has " - ".
    EXPECT_EQ(child<QLabel>(window, "Label10")->text(), "Selvira dal 01/01/2024 pesavi 82 - hai perso 20 kg.  ");
    EXPECT_EQ(child<QLabel>(window, "Label11")->text(), "Tobrin dal 02/01/2024 pesavi 95,5 hai perso 0 kg.  ");
    EXPECT_EQ(window.pesoMax(0), "100");
    EXPECT_EQ(window.pesoMin(0), "80");
    EXPECT_EQ(window.pesoMax(1), "90,5");
    // The input band keeps what was typed and chosen.
    EXPECT_EQ(child<QLineEdit>(window, "Text1")->text(), "10/03/2024");
    EXPECT_EQ(child<QLineEdit>(window, "Text2")->text(), "90.5");
    EXPECT_TRUE(child<QRadioButton>(window, "Option2(1)")->isChecked());
}

// With no weighings the maximum and minimum are empty strings and the loss reads 0.
TEST_F(FrmPesoTest, emptyDiaryShowsEmptyMaximumAndNoLoss)
{
    FrmPeso &window = open();
    EXPECT_EQ(child<QLabel>(window, "Label10")->text(), "Selvira dal 01/01/2024 pesavi 82 - hai perso 0 kg.  ");
    EXPECT_TRUE(window.pesoMax(0).isEmpty());
    EXPECT_TRUE(window.pesoMin(1).isEmpty());
    EXPECT_EQ(child<QTableView>(window, "TDBGrid2")->model()->rowCount(), 0);
}

// A second name of only spaces counts as blank. Member 2's grid, summary, chart button and option
// are hidden, and member 1's grid is centred in Frame5 with its caption, summary and Text3 aligned
// to it.
TEST_F(FrmPesoTest, blankSecondNameTakesTheOneMemberLayout)
{
    ctx.Nome2 = QStringLiteral("  ");
    FrmPeso &window = open();
    for (const char *hidden : {"TDBGrid3", "Label11", "Command2(1)", "Option2(1)"})
        EXPECT_FALSE(child<QWidget>(window, hidden)->isVisible()) << hidden;
    auto *grid = child<QTableView>(window, "TDBGrid2");
    const int frameWidth = child<QWidget>(window, "Frame5")->width();
    // Integer halving, matching the window's own arithmetic only if it rounds the same way.
    EXPECT_EQ(grid->x(), (frameWidth - grid->width()) / 2);
    EXPECT_EQ(child<QLabel>(window, "TDBGrid2Caption")->x(), grid->x());
    EXPECT_EQ(child<QLabel>(window, "Label10")->x(), grid->x());
    EXPECT_EQ(child<QLineEdit>(window, "Text3")->x(), grid->x());
    // Expected positions are written as the layout's units over 15 and rounded: 12630 / 15 = 842
    // px here, then 78 and 406 px for the two-member layout.
    EXPECT_EQ(child<QToolButton>(window, "Command2(0)")->x(), qRound(12630 / 15.0));
    EXPECT_TRUE(child<QRadioButton>(window, "Option2(0)")->isChecked());

    // The next opening with two members puts everything back.
    window.reject();
    ctx.Nome2 = QStringLiteral("Tobrin");
    FrmPeso &again = open();
    EXPECT_TRUE(child<QWidget>(again, "TDBGrid3")->isVisible());
    EXPECT_EQ(child<QTableView>(again, "TDBGrid2")->x(), qRound(1170 / 15.0));
    EXPECT_EQ(child<QToolButton>(again, "Command2(0)")->x(), qRound(6090 / 15.0));
}

// No deletes nothing. Yes deletes the row by its ID. The grid drops only that row and is not
// reread, while the summary is worked out again from the table.
TEST_F(FrmPesoTest, doubleClickAsksAndDeletesOnlyOnYes)
{
    store("Selvira", "2024-03-01", 80);
    store("Selvira", "2024-03-15", 100);
    FrmPeso &window = open();
    // Read after opening, because the question names the row's ID and the test matches the text
    // letter for letter.
    const QString newestId = database.connection()->scalar("SELECT ID FROM Pesi WHERE Giorno = '2024-03-15'").toString();

    // A weighing added behind the window's back shows that No still recomputes the summary.
    store("Selvira", "2024-03-20", 70);
    t.dialogs.expectMessageBox(Answer::No, BoxMatch{QStringLiteral("Cancellazione in corso"), {}});
    doubleClickRow(window, "TDBGrid2", 0);
    const auto &question = t.dialogs.last();
    EXPECT_EQ(question.text, "vuoi dancellare il record selezionato (ID" + newestId + " ?");
    EXPECT_EQ(question.icon, platform::Icon::Critical);
    EXPECT_EQ(question.buttons, platform::Buttons::YesNo);
    EXPECT_EQ(question.defaultButton, 1);
    EXPECT_EQ(stored().size(), 3);
    EXPECT_EQ(child<QLabel>(window, "Label10")->text(), "Selvira dal 01/01/2024 pesavi 82 - hai perso 30 kg.  ");

    t.dialogs.expectMessageBox(Answer::Yes, BoxMatch{QStringLiteral("Cancellazione in corso"), {}});
    doubleClickRow(window, "TDBGrid2", 0);
    EXPECT_EQ(database.connection()->scalar("SELECT count(*) FROM Pesi WHERE ID = ?", {newestId}).toInt(), 0);
    EXPECT_EQ(stored().size(), 2);
    EXPECT_EQ(gridColumn(window, "TDBGrid2", 0), QStringList({"01/03/2024"}));
    // After the 100 kg row is gone the table holds 80 and 70, so 80 - 70 = 10, while the grid
    // lists only 01/03.
    EXPECT_EQ(child<QLabel>(window, "Label10")->text(), "Selvira dal 01/01/2024 pesavi 82 - hai perso 10 kg.  ");
}

// Row 1 of a newest-first grid is the middle day, 02/03, so the delete follows the row clicked and
// not the newest.
TEST_F(FrmPesoTest, doubleClickOnSecondRowDeletesThatRow)
{
    store("Tobrin", "2024-03-01", 91);
    store("Tobrin", "2024-03-02", 92);
    store("Tobrin", "2024-03-03", 93);
    FrmPeso &window = open();
    t.dialogs.expectMessageBox(Answer::Yes);
    doubleClickRow(window, "TDBGrid3", 1);
    EXPECT_EQ(gridColumn(window, "TDBGrid3", 0), QStringList({"03/03/2024", "01/03/2024"}));
    EXPECT_EQ(database.connection()->scalar("SELECT count(*) FROM Pesi WHERE Giorno LIKE '2024-03-02%'").toInt(), 0);
}

// Months and weeks exclude each other. Triggering the checked one again clears it back to no
// grouping, and the ungrouped item is never left checked. The menu title and both chart tooltips
// follow the caption of the grouping.
TEST_F(FrmPesoTest, groupingMenuChecksOneItemAndRenamesTheMenuAndTooltips)
{
    FrmPeso &window = open();
    auto *months = child<QAction>(window, "mnumesi");
    auto *weeks = child<QAction>(window, "mnuSettimane");
    auto *ungrouped = child<QAction>(window, "mnuraggrut");
    struct Step
    {
        QAction *action;
        bool months;
        bool weeks;
        const char *caption;
        ChartGrouping grouping;
    } const steps[] = {
        {weeks, false, true, "Stampa grafico Raggruppato a Settimane", ChartGrouping::Weeks},
        {months, true, false, "Stampa grafico Raggruppato a Mesi", ChartGrouping::Months},
        {months, false, false, "Stampa grafico normale", ChartGrouping::None},
        {weeks, false, true, "Stampa grafico Raggruppato a Settimane", ChartGrouping::Weeks},
        {ungrouped, false, false, "Stampa grafico normale", ChartGrouping::None},
    };
    for (const Step &step : steps) {
        step.action->trigger();
        EXPECT_EQ(months->isChecked(), step.months) << step.caption;
        EXPECT_EQ(weeks->isChecked(), step.weeks) << step.caption;
        EXPECT_FALSE(ungrouped->isChecked());
        EXPECT_EQ(child<QMenu>(window, "mnug")->title(), QString::fromLatin1(step.caption));
        EXPECT_EQ(child<QToolButton>(window, "Command2(0)")->toolTip(), QString::fromLatin1(step.caption));
        EXPECT_EQ(child<QToolButton>(window, "Command2(1)")->toolTip(), QString::fromLatin1(step.caption));
        EXPECT_EQ(window.grouping(), step.grouping);
    }

    // Every opening starts ungrouped.
    months->trigger();
    window.reject();
    FrmPeso &again = open();
    EXPECT_EQ(again.grouping(), ChartGrouping::None);
    EXPECT_FALSE(child<QAction>(again, "mnumesi")->isChecked());
    EXPECT_EQ(child<QMenu>(again, "mnug")->title(), "Setta la Stampa del Grafico");
}

// The chart button writes member 2's page into Documenti under a name made of the member's name
// and digits from the clock's 15/01/2024, copies chart.js beside it, and opens the page through
// the launcher once. The page shows the loss between consecutive weighings with a comma, 92 to
// 91,5 gives 0,5, and the chart data with dots.
TEST_F(FrmPesoTest, chartButtonWritesTheMembersPageUnderTheGroupingAndOpensIt)
{
    t.folder.ensureFolder(platform::ProgramFolder::Documenti);
    FrmPeso &window = open();
    insert(window, 1, "02/03/2024", "92");
    insert(window, 1, "08/03/2024", "91,5");
    const QString page = t.folder.path("Documenti/Tobrin2024115.HTML");

    QTest::mouseClick(child<QToolButton>(window, "Command2(1)"), Qt::LeftButton);
    ASSERT_EQ(t.launcher.launches().size(), 1u);
    EXPECT_EQ(t.launcher.launches()[0].path, page);
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString all = QString::fromUtf8(file.readAll());
    file.close();
    EXPECT_TRUE(all.contains("Peso 92<br> <font color=\"#0033FF\"; style=\"background-color:#FC0\">Hai perso 0,5</font>"));
    EXPECT_TRUE(all.contains("id=\"Data1\" >08/03/2024</td>"));
    EXPECT_TRUE(all.contains("data: ['92','91.5'],"));
    EXPECT_TRUE(QFile::exists(t.folder.path("Documenti/chart.js")));

    // Months grouping: no weighing on a first day, so no rows and no chart.
    child<QAction>(window, "mnumesi")->trigger();
    QTest::mouseClick(child<QToolButton>(window, "Command2(1)"), Qt::LeftButton);
    // The same path is read again: the second click overwrote the page in place.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString grouped = QString::fromUtf8(file.readAll());
    EXPECT_FALSE(grouped.contains("id=\"Data"));
    EXPECT_FALSE(grouped.contains("myChart"));

    // Weeks grouping keeps the 8th only.
    child<QAction>(window, "mnuSettimane")->trigger();
    QTest::mouseClick(child<QToolButton>(window, "Command2(1)"), Qt::LeftButton);
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString weekly = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(weekly.contains("data: ['91.5'],"));
    // No beep means no step of writing or opening the page was refused.
    EXPECT_EQ(t.feedback.beeps(), 0);
}

// setData on the model stores at once. Weights typed with a comma or a dot are stored with a dot
// and shown with a comma. A d/M/yyyy date is shown padded and stored as a bare ISO day, with no
// time, since the whole Giorno value is compared.
TEST_F(FrmPesoTest, gridCellsEditedInPlaceAreStoredWithoutNewMarkers)
{
    struct Case
    {
        int column;
        const char *typed;
        const char *shown;
        const char *sql;
        const char *stored;
    } const cases[] = {
        {1, "79,5", "79,5", "SELECT Peso FROM Pesi", "79.5"},
        {1, "78.25", "78,25", "SELECT Peso FROM Pesi", "78.25"},
        {0, "15/03/2024", "15/03/2024", "SELECT Giorno FROM Pesi", "2024-03-15"},
        {0, "8/3/2024", "08/03/2024", "SELECT Giorno FROM Pesi", "2024-03-08"},
    };
    store("Selvira", "2024-03-02", 80);
    FrmPeso &window = open();
    QAbstractItemModel *model = child<QTableView>(window, "TDBGrid2")->model();
    for (const Case &c : cases) {
        ASSERT_TRUE(model->setData(model->index(0, c.column), QString::fromLatin1(c.typed))) << c.typed;
        EXPECT_EQ(model->data(model->index(0, c.column)).toString(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(database.connection()->scalar(QString::fromLatin1(c.sql)).toString(), QString::fromLatin1(c.stored))
            << c.typed;
    }
    // The markers belong to the day the weighing was added with.
    EXPECT_EQ(database.connection()->scalar("SELECT Mese + settimana FROM Pesi").toInt(), 0);
}

// The main window's way of opening: ctx.showModal with t.forms.ref. ScriptedModals runs a scripted
// action inside each modal showing of FrmPeso, then presses Esc if the form is still visible.
// Closing unloads the form's data, and the next opening reloads it in the same object: band back
// to today and member 1, grouping cleared, grids reread with the row stored in between. The
// factory has run once.
TEST_F(FrmPesoTest, openedAgainAsTheMainWindowDoes_loadsAfreshInTheSameWindow)
{
    int made = 0;
    FrmPeso *shown = nullptr;
    auto factory = [&] {
        ++made;
        return new FrmPeso(ctx);
    };
    // The diary is the one window shown, each time left with Esc.
    testing::ScriptedModals modals;
    modals.install(ctx);
    const auto opening = [&](std::function<void(FrmPeso &)> action) {
        // The action is copied into the handler, while shown is written through a reference, so
        // the test can read which form was shown after showModal returns.
        modals.expect(QStringLiteral("FrmPeso"), [&shown, action](platform::Form &form) {
            shown = static_cast<FrmPeso *>(&form);
            action(*shown);
            if (form.isVisible())
                QTest::keyClick(&form, Qt::Key_Escape);
        });
    };

    opening([&](FrmPeso &window) {
        insert(window, 1, "08/03/2024", "91");
        type(window, "Text1", QStringLiteral("09/03/2024"));
        type(window, "Text2", QStringLiteral("90"));
        child<QAction>(window, "mnuSettimane")->trigger();
    });
    ctx.showModal(t.forms.ref<FrmPeso>(factory));
    FrmPeso *first = shown;
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->isFormLoaded());
    // pesoMax of a form that is not loaded is empty, although 91 was stored for member 2 during
    // the opening.
    EXPECT_TRUE(first->pesoMax(1).isEmpty()); // the stored weights went with the window

    // A weighing stored while the window is closed shows at the next opening.
    store("Selvira", "2024-03-01", 80);
    opening([&](FrmPeso &window) {
        EXPECT_EQ(child<QLineEdit>(window, "Text1")->text(), "15/01/2024");
        EXPECT_TRUE(child<QLineEdit>(window, "Text2")->text().isEmpty());
        EXPECT_TRUE(child<QRadioButton>(window, "Option2(0)")->isChecked());
        EXPECT_EQ(window.grouping(), ChartGrouping::None);
        EXPECT_EQ(gridColumn(window, "TDBGrid2", 0), QStringList({"01/03/2024"}));
        EXPECT_EQ(gridColumn(window, "TDBGrid3", 0), QStringList({"08/03/2024"}));
        EXPECT_EQ(window.pesoMax(0), "80");
    });
    ctx.showModal(t.forms.ref<FrmPeso>(factory));
    EXPECT_EQ(shown, first);
    EXPECT_EQ(made, 1);
}

// A trigger makes every insert fail with "disco pieno". The box is raised after the click returns,
// not inside it, and lists the engine's message. The grid and the band keep their state, so a
// second click on Inserisci, once the trigger is gone, stores the same 79 kg.
TEST_F(FrmPesoTest, refusedDatabaseWritesAreShownAndLoseNothing)
{
    store("Selvira", "2024-03-01", 80);
    FrmPeso &window = open();
    database.connection()->execute(
        "CREATE TRIGGER refuse BEFORE INSERT ON Pesi BEGIN SELECT RAISE(ABORT, 'disco pieno'); END");
    t.dialogs.expectMessageBox(Answer::Ok, BoxMatch{QStringLiteral("Errore Database"), QStringLiteral("disco pieno")});
    insert(window, 0, "02/03/2024", "79");
    EXPECT_TRUE(t.dialogs.records().empty()) << "no box inside the click";
    QCoreApplication::processEvents();
    EXPECT_EQ(t.dialogs.last().icon, platform::Icon::Critical);
    EXPECT_EQ(stored().size(), 1);
    EXPECT_EQ(gridColumn(window, "TDBGrid2", 0), QStringList({"01/03/2024"}));
    EXPECT_EQ(child<QLineEdit>(window, "Text2")->text(), "79");

    // The same input goes in once the database takes it again.
    database.connection()->execute("DROP TRIGGER refuse");
    QTest::mouseClick(child<QPushButton>(window, "Command9"), Qt::LeftButton);
    EXPECT_EQ(gridColumn(window, "TDBGrid2", 0), QStringList({"02/03/2024", "01/03/2024"}));

    // A cell edit the column cannot hold is refused with a box.
    t.dialogs.expectMessageBox(Answer::Ok, BoxMatch{QStringLiteral("Errore Database"), {}});
    QAbstractItemModel *model = child<QTableView>(window, "TDBGrid2")->model();
    // A word for a weight is refused by setData with a box. Row 0 is now the 02/03 weighing, which
    // keeps 79.
    EXPECT_FALSE(model->setData(model->index(0, 1), QStringLiteral("tanto")));
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(database.connection()->scalar("SELECT Peso FROM Pesi WHERE Giorno LIKE '2024-03-02%'").toDouble(), 79);
}

// Another program (a second Orvia on the shared database, here a second
// connection on the file) deletes a weighing the grid shows and adds another
// for the day: a weight typed over in the cell, or the row deleted, brings
// one box naming the refusal, nothing is stored, and the grids and the
// summary then show the file's weighings.
TEST_F(FrmPesoTest, aWeighingAnotherProgramDeleted_typedOverOrDeleted_oneBox_thenTheFilesWeighings)
{
    // Each round restores one March row of 70 kg, opens the diary, and then lets the other
    // connection replace that row with a 72 kg one under a new ID, so the grid's row 0 names a row
    // the file no longer has. Either gesture on it brings one refusal box, after the question when
    // it asks, and leaves the table as it was. The window then rereads, showing 72 and 80 with the
    // summary from them.
    store("Selvira", "2024-02-01", 80);
    const auto other = database.openConnection();
    const BoxMatch refusal{QStringLiteral("Errore Database"), QString::number(db::Error::RowChanged) + " * "};
    // Each gesture, and whether it asks first.
    const std::pair<std::function<void(FrmPeso &)>, bool> gestures[] = {
        {[&](FrmPeso &window) { typeOverWeight(window, QStringLiteral("69")); }, false},
        {[&](FrmPeso &window) { doubleClickRow(window, "TDBGrid2", 0); }, true},
    };
    for (const auto &[gesture, asks] : gestures) {
        // Clears what the previous round left, the 72 kg row included, before the next round's 70
        // kg row is written.
        other->execute("DELETE FROM Pesi WHERE Giorno LIKE '2024-03-%'");
        store("Selvira", "2024-03-01", 70);
        FrmPeso &window = open();
        testing::showActive(window);
        other->execute("DELETE FROM Pesi WHERE Giorno LIKE '2024-03-01%'");
        other->execute("INSERT INTO Pesi (Nome, Giorno, Peso) VALUES ('Selvira', '2024-03-01', 72)");
        const QList<QVariantList> before = stored();
        // The boxes so far are counted, because the records keep the earlier rounds' boxes.
        const size_t boxes = t.dialogs.records().size();

        if (asks)
            t.dialogs.expectMessageBox(Answer::Yes, BoxMatch{QStringLiteral("Cancellazione in corso"), {}});
        t.dialogs.expectMessageBox(Answer::Ok, refusal);
        gesture(window);
        QCoreApplication::processEvents();
        EXPECT_EQ(t.dialogs.pendingAnswers(), 0);
        EXPECT_EQ(t.dialogs.records().size(), boxes + (asks ? 2 : 1)) << "one box of the refusal";
        EXPECT_EQ(stored(), before) << "nothing stored";
        EXPECT_EQ(gridColumn(window, "TDBGrid2", 1), QStringList({"72", "80"})) << "the file's weighings";
        EXPECT_EQ(window.pesoMax(0).toStdString(), "80");
        EXPECT_EQ(window.pesoMin(0).toStdString(), "72") << "the summary of the file's weighings";
        window.reject();
        QCoreApplication::processEvents();
    }
}

// Another program deleting the database file or moving another copy over
// its path: a weighing inserted, a cell edited or a row deleted is told in
// one box each, nothing claims to be stored, and the file at the path is
// left as it was.
class FrmPesoFileMoved : public FrmPesoTest, public ::testing::WithParamInterface<FileFate>
{
};

// With the database file deleted or replaced at its path (FileFate), an insert, a cell edit and a
// row delete each bring one box saying the file is no longer the one opened, and the grid keeps
// showing what it had. Answering No still works the summary out again, and those reads are refused
// too with a single box for both members. The bytes at the path are compared before and after.
TEST_P(FrmPesoFileMoved, writesAfterTheFileLeftItsPathAreRefusedAndTheFileAtThePathKeepsItsBytes)
{
    store("Selvira", "2024-03-01", 80);
    FrmPeso &window = open();
    befall(*database.connection(), GetParam());
    // Taken after the fate has struck, so the comparison covers only what the diary's writes could
    // do to the file at the path.
    const FileAtPath before = fileAtPath(database.path());
    const BoxMatch moved{QStringLiteral("Errore Database"), QStringLiteral("non è più quello aperto")};

    t.dialogs.expectMessageBox(Answer::Ok, moved);
    insert(window, 0, "02/03/2024", "79");
    QCoreApplication::processEvents();
    EXPECT_EQ(t.dialogs.pendingAnswers(), 0);
    EXPECT_EQ(gridColumn(window, "TDBGrid2", 0), QStringList({"01/03/2024"}));

    // A weight typed over in the grid's cell, stored as the cell is left.
    t.dialogs.expectMessageBox(Answer::Ok, moved);
    testing::showActive(window);
    typeOverWeight(window, QStringLiteral("78"));
    QCoreApplication::processEvents();
    EXPECT_EQ(t.dialogs.pendingAnswers(), 0);
    EXPECT_EQ(gridColumn(window, "TDBGrid2", 1).value(0).toStdString(), "80");

    t.dialogs.expectMessageBox(Answer::Yes, BoxMatch{QStringLiteral("Cancellazione in corso"), {}});
    t.dialogs.expectMessageBox(Answer::Ok, moved);
    doubleClickRow(window, "TDBGrid2", 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(t.dialogs.pendingAnswers(), 0);
    EXPECT_EQ(gridColumn(window, "TDBGrid2", 0), QStringList({"01/03/2024"}));

    // Answered No, the summary is worked out again from the file, whose
    // reads are refused too: one box for both members.
    t.dialogs.expectMessageBox(Answer::No, BoxMatch{QStringLiteral("Cancellazione in corso"), {}});
    t.dialogs.expectMessageBox(Answer::Ok, BoxMatch{QStringLiteral("Errore Database"),
                                                    QStringLiteral("Calcolo del peso perso non riuscito")});
    doubleClickRow(window, "TDBGrid2", 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(t.dialogs.pendingAnswers(), 0);

    EXPECT_EQ(fileAtPath(database.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Fates, FrmPesoFileMoved, ::testing::ValuesIn(fatesOfAnotherFile),
                         [](const auto &info) { return std::string(fateName(info.param)); });

// A weight typed over in the grid's cell, stored as the cell is left with
// Tab, as the user does.
void typeIntoCell(FrmPeso &window, QTableView *grid, int column, const QString &text)
{
    // Differs from typeOverWeight in the column chosen and in picking the editor, since editors
    // left by earlier edits may still sit under the viewport.
    testing::showActive(window);
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, column));
    QTest::keyClick(grid, Qt::Key_F2);
    QLineEdit *editor = nullptr;
    // Keeps the last visible editor found, which is the one F2 just opened.
    for (QLineEdit *open : grid->viewport()->findChildren<QLineEdit *>())
        editor = open->isVisible() ? open : editor;
    ASSERT_NE(editor, nullptr) << "F2 edits the cell";
    testing::typeOver(editor, text);
    QTest::keyClick(editor, Qt::Key_Tab);
    QCoreApplication::processEvents();
    // The editor left goes now, as it would before the user's next key.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Another program (a second Orvia on the shared database) changes the
// weight the grid shows: the weight typed over it is refused with one box,
// the grid then shows the file's weight and the file keeps it. The diary's
// own stores to one row, one after another, bring no box.
TEST_F(FrmPesoTest, aWeightAnotherProgramChanged_isNotOverwritten_andTheGridShowsTheFile)
{
    // Another connection sets the weight to 72 behind the grid. Typing 69 over it is refused with
    // one box, the grid shows 72 again, and the file keeps 72. Then five stores of the diary's own
    // to the same row, alternating weight and date, must each find the row as the diary last wrote
    // it and raise no box. They end on 01/03 at 70 with both markers 0.
    store("Selvira", "2024-03-01", 80);
    FrmPeso &window = open();
    auto *grid = child<QTableView>(window, "TDBGrid2");
    database.openConnection()->execute("UPDATE Pesi SET Peso = 72");

    t.dialogs.expectMessageBox(Answer::Ok, BoxMatch{QStringLiteral("Errore Database"), {}});
    typeIntoCell(window, grid, 1, QStringLiteral("69"));
    EXPECT_EQ(t.dialogs.pendingAnswers(), 0);
    ASSERT_EQ(t.dialogs.records().size(), 1u) << "one box";
    EXPECT_TRUE(t.dialogs.last().text.contains(QStringLiteral("Un altro programma ha modificato la riga")))
        << t.dialogs.last().text.toStdString();
    EXPECT_EQ(gridColumn(window, "TDBGrid2", 1), QStringList({"72"}));
    EXPECT_DOUBLE_EQ(database.connection()->scalar("SELECT Peso FROM Pesi").toDouble(), 72);

    for (const auto &[column, typed] : {std::pair{1, "71"}, std::pair{1, "70,5"}, std::pair{0, "02/03/2024"},
                                        std::pair{1, "70"}, std::pair{0, "01/03/2024"}})
        typeIntoCell(window, grid, column, QString::fromLatin1(typed));
    EXPECT_EQ(t.dialogs.records().size(), 1u) << "no box for the diary's own stores";
    EXPECT_EQ(stored(), (QList<QVariantList>{{"Selvira", "2024-03-01", 70.0, 0LL, 0LL}}));
    // Esc with the grid focused and no editor open closes the window and brings no box.
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_FALSE(window.isFormLoaded());
    EXPECT_EQ(t.dialogs.records().size(), 1u);
}

// Esc in a band box and the Esci item each unload the window. Esc inside an open cell editor also
// closes the whole window, not just the edit, and the half-typed 7 is never stored.
TEST_F(FrmPesoTest, escapeAnywhereAndEsciCloseTheWindow)
{
    FrmPeso &window = open();
    QTest::keyClick(child<QLineEdit>(window, "Text2"), Qt::Key_Escape);
    EXPECT_FALSE(window.isFormLoaded());

    FrmPeso &again = open();
    child<QAction>(again, "mnuEsci")->trigger();
    EXPECT_FALSE(again.isFormLoaded());

    // Esc in a grid cell being edited closes the window too, and the half
    // typed weight is not stored.
    store("Selvira", "2024-03-02", 80);
    FrmPeso &editing = open();
    auto *view = child<QTableView>(editing, "TDBGrid2");
    // edit() opens the editor directly, so no key reaches the window before the Esc.
    view->edit(view->model()->index(0, 1));
    auto *editor = view->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("7"));
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(editing.isFormLoaded());
    EXPECT_DOUBLE_EQ(database.connection()->scalar("SELECT Peso FROM Pesi").toDouble(), 80);
}

} // namespace
} // namespace orvia
