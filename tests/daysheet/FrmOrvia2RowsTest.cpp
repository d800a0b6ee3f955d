#include "FrmOrvia2Fixture.h"

#include "db/Recordset.h"
#include "platform/testing/Typing.h"
#include "widgets/RecordsetGrid.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>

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

    // The row the grid, the boxes and the position label show, each.
    struct RigaMostrata
    {
        int griglia;
        int selezionata;
        QString id;
        QString etichetta;
        bool operator==(const RigaMostrata &) const = default;
        friend void PrintTo(const RigaMostrata &r, std::ostream *out)
        {
            *out << "grid " << r.griglia << ", highlighted " << r.selezionata << ", ID box " << r.id.toStdString()
                 << ", label \"" << r.etichetta.toStdString() << '"';
        }
    };
    static RigaMostrata mostrata(FrmOrvia2 &form)
    {
        const QModelIndexList selected = form.TDBGrid2()->selectionModel()->selectedRows();
        return {form.TDBGrid2()->currentIndex().row() + 1, selected.size() == 1 ? selected[0].row() + 1 : -1,
                form.TxtFields(11)->text(), form.lblStatus()->text()};
    }
    RigaMostrata riga(int position)
    {
        const QString id = cn().scalar("SELECT ID FROM SchedaPranzo WHERE dataInserimento = ? ORDER BY ID LIMIT 1 "
                                       "OFFSET ?",
                                       {Giorno, position - 1})
                               .toString();
        return {position, position, id, QString("F1 Help     *    Record: %1\\%2").arg(position).arg(righe(Giorno))};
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

// Every column of every row exactly as stored, value and type: one line a
// row, the columns as SQL literals.
std::vector<std::string> righeEsatte(db::Connection &cn)
{
    QStringList columns;
    for (const QVariantList &column : cn.query("PRAGMA table_info(SchedaPranzo)"))
        columns << "quote(" + column.value(1).toString() + ")";
    std::vector<std::string> rows;
    for (const QVariantList &row : cn.query("SELECT " + columns.join(" || ' | ' || ") + " FROM SchedaPranzo ORDER BY ID"))
        rows.push_back(row.value(0).toString().toStdString());
    return rows;
}

// Moving the focus through every row box of every row of a day, in both
// members' views, without typing, writes nothing: the stored rows and the
// day's text report stay as they were, also a row whose kcal do not follow
// its grams.
TEST_F(FrmOrvia2Rows, tabbingThroughEveryBoxOfEveryRowChangesNoStoredValue)
{
    aggiungi(cn(), Giorno, {"Cena", "Orata al forno", "Limone", 29.0, 10.0, 10.0, 3.0, QVariant()});
    FrmOrvia2 &form = apriGiorno();
    const std::vector<std::string> prima = righeEsatte(cn());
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
    for (QPushButton *member : {form.Command12(), form.Command13()}) {
        member->click();
        form.TxtFields(0)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
        for (int row = 1; row <= 6; ++row) {
            SCOPED_TRACE(row);
            ASSERT_EQ(form.Datsecondaryrs->AbsolutePosition(), row);
            // The grid stands between the row's boxes and the member's.
            tab({0, 1, 2, 3, 5, 11});
            tab({6, 8, 10});
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        }
    }
    form.TxtFields(0)->setFocus();

    EXPECT_EQ(righeEsatte(cn()), prima);
    EXPECT_EQ(report(), reportPrima);
    EXPECT_EQ(form.recordMode(), "");
    EXPECT_TRUE(t.dialogs.records().empty());
}

} // namespace
} // namespace orvia::testing
