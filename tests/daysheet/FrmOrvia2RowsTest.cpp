#include "FrmOrvia2Fixture.h"

#include "db/Recordset.h"
#include "platform/testing/Typing.h"
#include "widgets/DataCombo.h"
#include "widgets/RecordsetGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace orvia::testing {
namespace {

namespace Answer = platform::Answer;
using platform::testing::BoxMatch;

// The sheet as a user meets it: the day chosen, the window active, the focus
// in a row box, the record mode still the opening's empty one.
class FrmOrvia2Rows : public FrmOrvia2Fixture
{
protected:
    FrmOrvia2 &apriGiorno()
    {
        giornata();
        FrmOrvia2 &form = apri();
        scegli(form, Giorno);
        attiva(form, form.TxtFields(3));
        EXPECT_EQ(form.recordMode(), "");
        return form;
    }

    // Runs `perRow` on each of the day's rows in both members' views, going
    // down with the key after each.
    static void ogniRigaInOgniVista(FrmOrvia2 &form, int rows, const std::function<void()> &perRow)
    {
        for (QPushButton *member : {form.Command12(), form.Command13()}) {
            member->click();
            form.TxtFields(0)->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
            for (int row = 1; row <= rows; ++row) {
                SCOPED_TRACE(row);
                ASSERT_EQ(form.Datsecondaryrs->AbsolutePosition(), row);
                perRow();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            }
        }
    }
};

// Right after a day is opened, with no record mode yet, the keys act as in
// view mode: the navigation keys move the row, F3 to F9 run their commands,
// F10 and F12 beep.
TEST_F(FrmOrvia2Rows, keysAfterOpeningWorkAsInViewMode)
{
    FrmOrvia2 &form = apriGiorno();
    const QString esportazione = t.folder.path("InteroRecordSet.txt");
    const struct
    {
        const char *name;
        Qt::Key key;
        int position;
        int beeps;
        std::function<void()> boxes;
    } keys[] = {
        {"Down", Qt::Key_Down, 2, 0, {}},
        {"PgDn", Qt::Key_PageDown, 3, 0, {}},
        {"End", Qt::Key_End, 5, 0, {}},
        {"Up", Qt::Key_Up, 4, 0, {}},
        {"PgUp", Qt::Key_PageUp, 3, 0, {}},
        {"Home", Qt::Key_Home, 1, 0, {}},
        {"F3", Qt::Key_F3, 1, 0,
         [&] {
             t.dialogs.expectMessageBox(Answer::No, BoxMatch{QString("Cancellazione gruppo"),
                                                             QString("Pranzo - Piatto Pasta al pomodoro")});
         }},
        {"F8", Qt::Key_F8, 1, 0, {}},
        {"F9", Qt::Key_F9, 1, 0,
         [&] {
             t.dialogs.expectExtendedBox(Answer::Yes, BoxMatch{QString("Esportazione Tabella in Files Testo...")});
             t.dialogs.expectExtendedBox(Answer::Yes, BoxMatch{QString("File creato con successo")});
         }},
        {"F10", Qt::Key_F10, 1, 1, {}},
        {"F12", Qt::Key_F12, 1, 2, {}},
    };
    for (const auto &k : keys) {
        SCOPED_TRACE(k.name);
        if (k.boxes)
            k.boxes();
        QTest::keyClick(QApplication::focusWidget(), k.key);
        EXPECT_EQ(t.dialogs.pendingAnswers(), 0);
        EXPECT_EQ(form.Datsecondaryrs->AbsolutePosition(), k.position);
        EXPECT_EQ(mostrata(form), riga(k.position));
        EXPECT_EQ(t.feedback.beeps(), k.beeps);
        EXPECT_EQ(form.recordMode(), "");
    }
    EXPECT_EQ(righe(Giorno), 5);
    EXPECT_EQ(t.printing.printedWindows(), QStringList({"FrmOrvia2"}));
    ASSERT_EQ(t.launcher.launches().size(), 1u);
    EXPECT_EQ(t.launcher.launches()[0].path, esportazione);
    EXPECT_TRUE(QFile::exists(esportazione));
}

// Grams the database cannot take, then a click on another row of the grid:
// the row stays where it was, and the grid (its current and its highlighted
// row), the boxes and the position label all show it.
TEST_F(FrmOrvia2Rows, afterRefusedGramsTheGridTheBoxesAndTheLabelShowOneRow)
{
    FrmOrvia2 &form = apriGiorno();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    ASSERT_EQ(mostrata(form), riga(2));
    QLineEdit *grams = form.TxtFields(8);
    grams->setFocus();
    grams->selectAll();
    platform::testing::typeText(grams, "abc");

    widgets::RecordsetGrid *grid = form.TDBGrid2();
    t.dialogs.expectMessageBox(Answer::Ok, BoxMatch{QString("Orvia"), QString("non possono essere salvate")});
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(3, 1)).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(t.dialogs.pendingAnswers(), 0);
    EXPECT_EQ(form.Datsecondaryrs->AbsolutePosition(), 2);
    EXPECT_EQ(mostrata(form), riga(2));
    EXPECT_EQ(form.TxtFields(3)->text(), "Pasta di semola");
    EXPECT_EQ(grams->text(), "ABC");
    EXPECT_EQ(cn().scalar("SELECT quantita FROM SchedaPranzo WHERE ID = ?", {riga(2).id}).toDouble(), 80.0);

    // Right grams, and the grid takes the user to the row clicked.
    grams->setFocus();
    grams->selectAll();
    platform::testing::typeText(grams, "90");
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(3, 1)).center());
    EXPECT_EQ(mostrata(form), riga(4));
    EXPECT_EQ(cn().scalar("SELECT quantita FROM SchedaPranzo WHERE ID = ?", {riga(2).id}).toDouble(), 90.0);
}

// Moving the focus through every row box of every row of a day, in both
// members' views, without typing, writes nothing: the stored rows and the
// day's text report stay as they were, also a row whose kcal do not follow
// its grams.
TEST_F(FrmOrvia2Rows, tabbingThroughEveryBoxOfEveryRowChangesNoStoredValue)
{
    aggiungi(cn(), Giorno, {"Cena", "Orata al forno", "Limone", 29.0, 10.0, 10.0, 3.0, QVariant()});
    FrmOrvia2 &form = apriGiorno();
    const std::vector<std::string> prima = righeEsatte();
    ASSERT_EQ(prima.size(), 7u);
    const auto report = [&] {
        form.Option1(1)->click();
        form.Command14()->click();
        QFile file(QDir(t.folder.path("Documenti")).filePath("07032021.txt"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll().toStdString();
    };
    const std::string reportPrima = report();
    ASSERT_NE(reportPrima.find("Pasta al pomodoro"), std::string::npos);

    // Tab through a group of boxes, from the first of them.
    const auto tab = [&](std::initializer_list<int> boxes) {
        form.TxtFields(*boxes.begin())->setFocus();
        for (auto index = boxes.begin() + 1; index != boxes.end(); ++index) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), form.TxtFields(*index));
        }
    };
    ogniRigaInOgniVista(form, 6, [&] {
        // The grid stands between the row's boxes and the member's.
        tab({0, 1, 2, 3, 5, 11});
        tab({6, 8, 10});
    });
    form.TxtFields(0)->setFocus();

    EXPECT_EQ(righeEsatte(), prima);
    EXPECT_EQ(report(), reportPrima);
    EXPECT_EQ(form.recordMode(), "");
    EXPECT_TRUE(t.dialogs.records().empty());
}

// Tab from the first row box runs once through every box and button of the
// window and comes back to it, the grid one stop on the way (entered and
// left), the print format's option buttons one stop too (the chosen one, as
// option buttons are); Shift+Tab runs the same way back. Inside the grid the
// arrow keys move between its cells and rows.
TEST_F(FrmOrvia2Rows, tabRunsOnceThroughEveryBoxAndButtonAndLeavesTheGrid)
{
    FrmOrvia2 &form = apriGiorno();
    QList<QWidget *> stops;
    for (int index : {0, 1, 2, 3, 5, 11})
        stops << form.TxtFields(index);
    stops << form.TDBGrid2();
    for (int index : {6, 8, 10})
        stops << form.TxtFields(index);
    stops << form.Text2() << form.Command12() << form.Command13();
    for (const char *name : {"cmdFirst", "cmdPrevious", "cmdNext", "cmdLast"})
        stops << form.findChild<QPushButton *>(name);
    stops << form.text1() << form.Combo1() << form.DataCombo1() << form.Command1() << form.DataCombo2()
          << form.Command6() << form.Check1() << form.Option1(0) << form.Command2();
    std::vector<std::string> expected;
    for (QWidget *stop : stops)
        expected.push_back(stop->objectName().toStdString());

    // The names of the stops reached, from the first row box until the focus
    // is back there (a combo's text box stands for its combo).
    const auto pass = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        std::vector<std::string> reached;
        form.TxtFields(0)->setFocus();
        for (size_t press = 0; press <= expected.size(); ++press) {
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
            QWidget *focus = QApplication::focusWidget();
            if (focus == form.TxtFields(0))
                return reached;
            while (focus && !stops.contains(focus))
                focus = focus->parentWidget();
            reached.push_back(focus ? focus->objectName().toStdString() : "?");
        }
        ADD_FAILURE() << "the focus never came back to the first row box";
        return reached;
    };
    std::vector<std::string> forward(expected.begin() + 1, expected.end());
    EXPECT_EQ(pass(Qt::Key_Tab, Qt::NoModifier), forward);
    std::reverse(forward.begin(), forward.end());
    EXPECT_EQ(pass(Qt::Key_Backtab, Qt::ShiftModifier), forward);
    EXPECT_EQ(righe(Giorno), 5);

    // Enter in a row box goes on to the next stop, as Tab does.
    for (int stop = 0; stop < 10; ++stop) {
        auto *box = qobject_cast<QLineEdit *>(stops[stop]);
        if (!box)
            continue;
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), stops[stop + 1]) << expected[stop];
    }

    // In the grid the arrows move: right to the next cell, down to the next
    // row, which the boxes and the label follow.
    widgets::RecordsetGrid *grid = form.TDBGrid2();
    form.TxtFields(11)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), grid);
    const int column = grid->currentIndex().column();
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(grid->currentIndex().column(), column + 1);
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(mostrata(form), riga(2));
    EXPECT_TRUE(t.dialogs.records().empty());
}

// Whatever shows the rows of the day again (leaving "Tipo", synchronising,
// choosing a day) also writes the position label: the grid, the boxes and the
// label name one row.
TEST_F(FrmOrvia2Rows, afterEveryReloadTheLabelNamesTheRowShown)
{
    FrmOrvia2 &form = apriGiorno();
    const struct
    {
        const char *name;
        QString day;
        std::function<void()> reload;
    } reloads[] = {
        {"leaving Tipo", Giorno,
         [&] {
             form.Combo1()->setFocus();
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
         }},
        {"Sincronizza a", Giorno, [&] { QTest::mouseClick(form.Command6(), Qt::LeftButton); }},
        {"another day", "08/03/2021", [&] { scegli(form, "08/03/2021"); }},
        {"the day again", Giorno, [&] { scegli(form, Giorno); }},
    };
    for (const auto &r : reloads) {
        SCOPED_TRACE(r.name);
        form.TxtFields(3)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        r.reload();
        EXPECT_EQ(mostrata(form), riga(1, r.day));
        EXPECT_EQ(form.text1()->text(), r.day);
    }
    EXPECT_TRUE(t.dialogs.records().empty());
}

// A text typed into a grams or kcal box (or the other number boxes) and
// typed away again leaves the row as stored: moving on writes nothing, in
// both members' views, also for kcal the box cannot show to the last digit,
// kcal that do not follow their grams, and a Null. While the grams differ,
// the kcal follow them.
TEST_F(FrmOrvia2Rows, aTextTypedAndTypedBackStoresNothing)
{
    aggiungi(cn(), Giorno, {"Cena", "Orata al forno", "Limone", 29.0, 10.0, 10.0, 3.0, QVariant()});
    aggiungi(cn(), Giorno, {"Cena", "Orata al forno", "Pane", 275.0, 141.2, 0.0, 388.29999999999995});
    FrmOrvia2 &form = apriGiorno();
    const std::vector<std::string> prima = righeEsatte();
    ASSERT_EQ(prima.size(), 8u);

    // While the grams differ from what the row showed, the kcal follow them.
    QLineEdit *grams = form.TxtFields(8);
    grams->setFocus();
    platform::testing::typeText(grams, "5");
    EXPECT_EQ(grams->text(), "105");
    EXPECT_EQ(form.TxtFields(10)->text(), "30,45");
    QTest::keyClick(grams, Qt::Key_Backspace);
    EXPECT_EQ(form.TxtFields(10)->text(), "3");
    EXPECT_EQ(form.Datsecondaryrs->editMode(), db::Recordset::EditMode::None);

    ogniRigaInOgniVista(form, 7, [&] {
        for (int index : {5, 6, 8, 10}) {
            for (const char *typed : {"X", "5"}) {
                QLineEdit *box = form.TxtFields(index);
                box->setFocus();
                const QString shown = box->text();
                platform::testing::typeText(box, typed);
                QTest::keyClick(box, Qt::Key_Backspace);
                ASSERT_EQ(box->text(), shown) << index;
            }
        }
    });
    form.TxtFields(0)->setFocus();

    EXPECT_EQ(righeEsatte(), prima);
    EXPECT_TRUE(t.dialogs.records().empty());
}

} // namespace
} // namespace orvia::testing
