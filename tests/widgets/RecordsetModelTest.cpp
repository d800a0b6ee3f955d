/*
 * Tests RecordsetModel, the item model over a Recordset, against a throwaway ScratchDb. Rows and
 * the selection's current index must follow the recordset through moves, adds, deletes, requeries,
 * filters and sorts, while QAbstractItemModelTester checks every change signal. Values must show
 * in the program's formats, chosen columns must carry captions, widths and hidden flags into a
 * RecordsetGrid, and setData or a selection change must act on the recordset. Refusals, whether
 * from the file or from a move guard, must leave data, position and file as they were, emit
 * refused and set lastErrorText.
 */
#include "ScratchDb.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "widgets/RecordsetGrid.h"
#include "widgets/RecordsetModel.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using orvia::db::Error;
using orvia::db::Recordset;
using orvia::widgets::RecordsetGrid;
using orvia::widgets::RecordsetModel;

namespace {

// Columns of Cibi in the model's default layout.
enum Column { Id, Nome, Kcal, Giorno, Note, Tipo };

// Reads the display-role text, which is what data() returns when no role is given.
QString text(const RecordsetModel &model, int row, int column)
{
    return model.data(model.index(row, column)).toString();
}

// Gives -1 when the selection model has no current index, as happens at EOF or after the current
// record is deleted.
int currentRow(const RecordsetModel &model)
{
    const QModelIndex current = model.selectionModel()->currentIndex();
    return current.isValid() ? current.row() : -1;
}

} // namespace

// The model over 0, 1 and many foods, checked by the model tester through
// every change a recordset goes through.
class ModelLifeTest : public ::testing::TestWithParam<int>
{
};

// Runs once for 0, 1 and 12 foods; with 0 the blocks guarded by foods > 0 are skipped, so the
// empty recordset goes through adds, requery, filter and sort alone.
TEST_P(ModelLifeTest, everyChangeKeepsTheModelConsistent)
{
    const int foods = GetParam();
    ScratchDb db(foods);
    auto recordset = db.foods();
    RecordsetModel model(recordset);
    // Fatal mode aborts the test at the first inconsistent signal from any later step.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(model.rowCount(), foods);
    ASSERT_EQ(model.columnCount(), 6);

    // Moves, an edit stored by a move, an edit through the model.
    if (foods > 0) {
        recordset->MoveLast();
        recordset->field(QStringLiteral("Nome")).setValue(QStringLiteral("Ultimo"));
        // Moving away stores the name set on the last record, and row foods - 1 must then show it.
        recordset->MoveFirst();
        EXPECT_EQ(text(model, foods - 1, Nome), QStringLiteral("Ultimo"));
        // The number is given with a decimal comma, the same form the model shows.
        EXPECT_TRUE(model.setData(model.index(0, Kcal), QStringLiteral("7,25")));
        EXPECT_EQ(text(model, 0, Kcal), QStringLiteral("7,25"));
    }

    // A record added, stored, then deleted.
    recordset->AddNew();
    EXPECT_EQ(model.rowCount(), foods + 1);
    // AddNew appends the new row at index foods and makes it the current row.
    EXPECT_EQ(currentRow(model), foods);
    recordset->field(QStringLiteral("Nome")).setValue(QStringLiteral("Nuovo"));
    recordset->Update();
    EXPECT_EQ(text(model, foods, Nome), QStringLiteral("Nuovo"));
    EXPECT_FALSE(text(model, foods, Id).isEmpty()); // the autonumber read back
    // Deleting the stored record removes its row again.
    recordset->Delete();
    EXPECT_EQ(model.rowCount(), foods);

    // An added record cancelled, another deleted before it was stored.
    recordset->AddNew();
    // Cancelling the pending add drops its row.
    recordset->CancelUpdate();
    EXPECT_EQ(model.rowCount(), foods);
    recordset->AddNew();
    recordset->field(QStringLiteral("Nome")).setValue(QStringLiteral("Mai"));
    // A new record deleted before it was ever stored must not leave a row behind either.
    recordset->Delete();
    EXPECT_EQ(model.rowCount(), foods);
    if (foods > 0) {
        recordset->MoveFirst();
        EXPECT_EQ(currentRow(model), 0);
    }

    // Rows written by someone else appear at the requery.
    db.connection()->execute(QStringLiteral("INSERT INTO Cibi (Nome) VALUES ('Esterno')"));
    // The row inserted directly on the connection appears only after Requery.
    recordset->Requery();
    EXPECT_EQ(model.rowCount(), foods + 1);
    EXPECT_EQ(text(model, foods, Nome), QStringLiteral("Esterno"));

    // Filter and sort.
    recordset->setFilter({{QStringLiteral("Nome"), orvia::db::Criterion::Op::Equal, QStringLiteral("esterno")}});
    // The filter asks for "esterno" in lower case and still finds one row, because Nome is
    // declared COLLATE NOCASE in ScratchDb.
    EXPECT_EQ(model.rowCount(), 1);
    recordset->clearFilter();
    recordset->setSort(QStringLiteral("ID"), false);
    // Sorting by ID descending puts the newest record, Esterno, first, and it becomes the current
    // row.
    EXPECT_EQ(text(model, 0, Nome), QStringLiteral("Esterno"));
    EXPECT_EQ(currentRow(model), 0);
}

INSTANTIATE_TEST_SUITE_P(Foods, ModelLifeTest, ::testing::Values(0, 1, 12));

TEST(RecordsetModelTest, valuesShowAsTheProgramWritesThem)
{
    ScratchDb db(3);
    // Food 1 (row 0) gets a value with a fraction and a note, so both formats can be checked.
    db.connection()->execute(QStringLiteral("UPDATE Cibi SET Kcal = 1234.5, Note = 'lunga nota' WHERE ID = 1"));
    RecordsetModel model(db.foods());
    EXPECT_EQ(text(model, 0, Kcal), QStringLiteral("1234,5"));
    // Row 1 is food 2, whose seeded Kcal is 1.5 × 2 = 3 and shows without decimals; row 2 is food
    // 3, a multiple of three, so it is Null and shows as empty text.
    EXPECT_EQ(text(model, 1, Kcal), QStringLiteral("3"));
    EXPECT_EQ(text(model, 2, Kcal), QString()); // Null
    // Food 2 is seeded one day after the first day and shows as dd/MM/yyyy.
    EXPECT_EQ(text(model, 1, Giorno), QStringLiteral("02/01/2024"));
    EXPECT_EQ(text(model, 0, Note), QStringLiteral("lunga nota"));
    const auto alignment = [&](int column) {
        return Qt::Alignment(model.data(model.index(0, column), Qt::TextAlignmentRole).toInt());
    };
    // Numeric columns are expected to align right and text columns left.
    EXPECT_TRUE(alignment(Kcal) & Qt::AlignRight);
    EXPECT_TRUE(alignment(Nome) & Qt::AlignLeft);
    EXPECT_EQ(model.headerData(Kcal, Qt::Horizontal).toString(), QStringLiteral("Kcal"));
}

TEST(RecordsetModelTest, chosenColumnsCarryCaptionsWidthsAndHiddenFlags)
{
    ScratchDb db(2);
    RecordsetModel model(db.foods());
    // Field names are matched regardless of case ("nome", "TIPO"); a column given no caption takes
    // the name exactly as written, which is why column 2's header reads "TIPO".
    model.setColumns({{QStringLiteral("nome"), QStringLiteral("Piatto"), 120},
                      {QStringLiteral("Kcal"), QStringLiteral("KCalGr Anna"), 0, Qt::AlignRight},
                      {QStringLiteral("TIPO"), {}, 0, {}, true}});
    ASSERT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Piatto"));
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("TIPO"));
    // Row 1 of column 0 (Nome) is food 2.
    EXPECT_EQ(text(model, 1, 0), QStringLiteral("Cibo 2"));
    // columnOf also ignores case.
    EXPECT_EQ(model.columnOf(QStringLiteral("KCAL")), 1);

    RecordsetGrid grid;
    grid.setRecordsetModel(&model);
    EXPECT_EQ(grid.columnWidth(0), 120);
    EXPECT_TRUE(grid.isColumnHidden(2));
    model.setColumnHidden(2, false);
    model.setColumnCaption(1, QStringLiteral("KCalGr Bruno"));
    EXPECT_FALSE(grid.isColumnHidden(2));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("KCalGr Bruno"));

    // A name that matches no field throws.
    EXPECT_THROW(model.setColumns({{QStringLiteral("Manca")}}), Error);
}

TEST(RecordsetModelTest, currentRowFollowsTheRecordsetAndMovesIt)
{
    ScratchDb db(5);
    auto recordset = db.foods();
    RecordsetModel model(recordset);
    EXPECT_EQ(currentRow(model), 0);
    recordset->MoveLast();
    EXPECT_EQ(currentRow(model), 4);
    // From the last row, index 4, moving back two gives row 2.
    recordset->Move(-2);
    EXPECT_EQ(currentRow(model), 2);
    recordset->MoveLast();
    // Moving past the last record reaches EOF, where there is no current row.
    recordset->MoveNext();
    EXPECT_TRUE(recordset->isEOF());
    EXPECT_EQ(currentRow(model), -1);

    model.selectionModel()->setCurrentIndex(model.index(1, Nome), QItemSelectionModel::ClearAndSelect);
    // In these tests AbsolutePosition is the row plus one, so selecting row 1 moves the recordset
    // to position 2.
    EXPECT_EQ(recordset->AbsolutePosition(), 2);
}

TEST(RecordsetModelTest, clickingARowOfTheGridMovesTheRecordset)
{
    ScratchDb db(6);
    auto recordset = db.foods();
    RecordsetModel model(recordset);
    RecordsetGrid grid;
    grid.setRecordsetModel(&model);
    grid.resize(600, 400);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    // A click at the centre of row 3's Nome cell moves the recordset to position 4, food "Cibo 4".
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(model.index(3, Nome)).center());
    EXPECT_EQ(recordset->AbsolutePosition(), 4);
    EXPECT_EQ(recordset->field(QStringLiteral("Nome")).Value().toString(), QStringLiteral("Cibo 4"));
    recordset->MoveFirst();
    // A move of the recordset shows up as the grid's current index.
    EXPECT_EQ(grid.currentIndex().row(), 0);
}

// A click on a row the recordset may not move to (the record left cannot be
// stored) leaves the grid's current and highlighted row on the record it
// stayed on; the next allowed click moves both.
TEST(RecordsetModelTest, aRefusedClickLeavesTheHighlightOnTheCurrentRecord)
{
    ScratchDb db(6);
    auto recordset = db.foods();
    RecordsetModel model(recordset);
    bool refuse = true;
    // The guard runs before the model moves the recordset; throwing refuses the move, and refuse
    // is cleared later to let the next click through.
    model.setMoveGuard([&] {
        if (refuse)
            throw Error(Error::ValueRefused, QStringLiteral("testo non valido"));
    });
    RecordsetGrid grid;
    grid.setRecordsetModel(&model);
    grid.resize(600, 400);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    // Reads the highlighted rows as whole selected rows.
    const auto highlighted = [&] {
        QList<int> rows;
        for (const QModelIndex &index : grid.selectionModel()->selectedRows())
            rows << index.row();
        return rows;
    };
    recordset->Move(1);
    ASSERT_EQ(highlighted(), QList<int>({1}));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(model.index(3, Nome)).center());
    // The refused click leaves the recordset at position 2 (row 1), and both the grid's current
    // row and the highlight stay on row 1.
    EXPECT_EQ(recordset->AbsolutePosition(), 2);
    EXPECT_EQ(grid.currentIndex().row(), 1);
    EXPECT_EQ(highlighted(), QList<int>({1}));

    refuse = false;
    // With the guard now allowing it, the same click moves the recordset to row 3 and the
    // highlight follows.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(model.index(3, Nome)).center());
    EXPECT_EQ(recordset->AbsolutePosition(), 4);
    EXPECT_EQ(highlighted(), QList<int>({3}));
}

TEST(RecordsetModelTest, setDataWritesThroughToTheFile)
{
    ScratchDb db(3);
    auto recordset = db.foods();
    RecordsetModel model(recordset);
    ASSERT_TRUE(model.setData(model.index(1, Nome), QStringLiteral("Pane")));
    ASSERT_TRUE(model.setData(model.index(1, Giorno), QStringLiteral("15/03/2024")));
    // Row 1 is ID 2; each setData is written to the file at once, the day stored as ISO text while
    // the model shows dd/MM/yyyy.
    EXPECT_EQ(db.stored(QStringLiteral("Nome"), 2).toString(), QStringLiteral("Pane"));
    EXPECT_EQ(db.stored(QStringLiteral("Giorno"), 2).toString(), QStringLiteral("2024-03-15"));
    EXPECT_EQ(text(model, 1, Giorno), QStringLiteral("15/03/2024"));
    // No pending edit remains, and the current row is still the edited one.
    EXPECT_EQ(recordset->editMode(), Recordset::EditMode::None);
    EXPECT_EQ(currentRow(model), 1);
}

// An editor closed on the text its cell shows writes nothing: the file
// keeps every byte.
TEST(RecordsetModelTest, aCellGivenTheTextItShows_writesNothing)
{
    ScratchDb db(3);
    auto recordset = db.foods();
    RecordsetModel model(recordset);
    // Reads the whole file, or an empty array if it cannot be opened.
    const auto bytes = [&] {
        QFile file(db.path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray before = bytes();
    for (const int column : {Nome, Kcal, Giorno}) {
        const QModelIndex cell = model.index(1, column);
        // Writing back the cell's own edit-role value must succeed yet store nothing: there is no
        // edit mode afterwards, and the file keeps every byte.
        EXPECT_TRUE(model.setData(cell, model.data(cell, Qt::EditRole))) << column;
    }
    EXPECT_EQ(recordset->editMode(), Recordset::EditMode::None);
    EXPECT_EQ(bytes(), before);
}

TEST(RecordsetModelTest, refusedSetDataLeavesDataRowAndFileAsTheyWere)
{
    struct Case
    {
        const char *what;
        int column;
        const char *value;
    };
    // These cases hit, in turn, a non-number in Kcal, 16 characters against VARCHAR(10), a day
    // that does not exist, and the CHECK Kcal >= 0 in the schema.
    const Case cases[] = {
        {"text into a number", Kcal, "sette"},
        {"text longer than the column", Nome, "Lasagne al forno"},
        {"a date that does not exist", Giorno, "31/02/2024"},
        {"a store the file refuses", Kcal, "-5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDb db(3);
        auto recordset = db.foods();
        RecordsetModel model(recordset);
        // The recordset sits on the last row (position 3) while the edit targets row 0, so a
        // refused edit must also leave it back on position 3.
        recordset->MoveLast();
        const QString before = text(model, 0, c.column);
        // In the default layout the header is the field name, so it serves as the column for
        // stored(); row 0 is ID 1.
        const QVariant storedBefore = db.stored(model.headerData(c.column, Qt::Horizontal).toString(), 1);
        QSignalSpy refusals(&model, &RecordsetModel::refused);

        EXPECT_FALSE(model.setData(model.index(0, c.column), QString::fromUtf8(c.value)));
        EXPECT_EQ(text(model, 0, c.column), before);
        EXPECT_EQ(db.stored(model.headerData(c.column, Qt::Horizontal).toString(), 1), storedBefore);
        EXPECT_EQ(recordset->AbsolutePosition(), 3);
        EXPECT_EQ(currentRow(model), 2);
        EXPECT_EQ(recordset->editMode(), Recordset::EditMode::None);
        EXPECT_EQ(refusals.count(), 1);
        EXPECT_FALSE(model.lastErrorText().isEmpty());
    }
}

TEST(RecordsetModelTest, refusedSetDataKeepsTheOtherPendingChangesOfTheRecord)
{
    ScratchDb db(2);
    auto recordset = db.foods();
    RecordsetModel model(recordset);
    recordset->field(QStringLiteral("Nome")).setValue(QStringLiteral("Riso"));
    // The refused Kcal must not discard the pending Nome change on the same record, and Kcal keeps
    // food 1's 1,5.
    EXPECT_FALSE(model.setData(model.index(0, Kcal), QStringLiteral("-1")));
    EXPECT_EQ(recordset->field(QStringLiteral("Nome")).Value().toString(), QStringLiteral("Riso"));
    EXPECT_EQ(text(model, 0, Nome), QStringLiteral("Riso"));
    EXPECT_EQ(text(model, 0, Kcal), QStringLiteral("1,5"));
}

TEST(RecordsetModelTest, aMoveRefusedByTheRecordLeftBehindKeepsTheViewOnIt)
{
    ScratchDb db(4);
    auto recordset = db.foods();
    RecordsetModel model(recordset);
    recordset->field(QStringLiteral("Kcal")).setValue(-3.0); // the file will refuse it
    QSignalSpy refusals(&model, &RecordsetModel::refused);
    // Selecting row 2 must first store record 1, whose Kcal the CHECK refuses; the model emits
    // refused once and stays on position 1, row 0.
    model.selectionModel()->setCurrentIndex(model.index(2, Nome), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(refusals.count(), 1);
    EXPECT_EQ(recordset->AbsolutePosition(), 1);
    EXPECT_EQ(currentRow(model), 0);
}

TEST(RecordsetModelTest, aMoveGuardThatThrowsStopsTheMove)
{
    ScratchDb db(4);
    auto recordset = db.foods();
    RecordsetModel model(recordset);
    model.setMoveGuard([] { throw Error(Error::ValueRefused, QStringLiteral("testo non valido")); });
    // A guard that always throws keeps the recordset on position 1, and the exception's text
    // becomes lastErrorText.
    model.selectionModel()->setCurrentIndex(model.index(3, Nome), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(recordset->AbsolutePosition(), 1);
    EXPECT_EQ(model.lastErrorText(), QStringLiteral("testo non valido"));
}

TEST(RecordsetModelTest, deleteRemovesTheRowAndTheNextMoveGoesOnFromIt)
{
    ScratchDb db(5);
    auto recordset = db.foods();
    RecordsetModel model(recordset);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    // From row 0, Move(2) goes to row 2, "Cibo 3".
    recordset->Move(2);
    recordset->Delete();
    ASSERT_EQ(removed.count(), 1);
    // One rowsRemoved signal, whose first removed row is 2, the deleted record's row.
    EXPECT_EQ(removed.at(0).at(1).toInt(), 2);
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(currentRow(model), -1);
    recordset->MoveNext();
    // MoveNext from the deleted record goes on to the record after it, which now sits at row 2,
    // and the row count stays 4.
    EXPECT_EQ(recordset->field(QStringLiteral("Nome")).Value().toString(), QStringLiteral("Cibo 4"));
    EXPECT_EQ(currentRow(model), 2);
    EXPECT_EQ(text(model, 2, Nome), QStringLiteral("Cibo 4"));
    EXPECT_EQ(model.rowCount(), 4);
}

TEST(RecordsetModelTest, readOnlyModelAndReadOnlyRecordsetOfferNoEditing)
{
    ScratchDb db(2);
    RecordsetModel model(db.foods());
    EXPECT_TRUE(model.flags(model.index(0, Nome)) & Qt::ItemIsEditable);
    // The autonumber ID column is never editable.
    EXPECT_FALSE(model.flags(model.index(0, Id)) & Qt::ItemIsEditable); // the autonumber
    model.setReadOnly(true);
    EXPECT_FALSE(model.flags(model.index(0, Nome)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.setData(model.index(0, Nome), QStringLiteral("X")));

    // A grouped query gives a recordset that cannot be edited, so the model reports itself
    // read-only.
    RecordsetModel grouped(db.open(QStringLiteral("SELECT TIPO, count(*) AS Quanti FROM Cibi GROUP BY TIPO")));
    EXPECT_TRUE(grouped.isReadOnly());
    EXPECT_FALSE(grouped.flags(grouped.index(0, 1)) & Qt::ItemIsEditable);
}

TEST(RecordsetModelTest, anotherRecordsetReplacesTheRows)
{
    ScratchDb db(3);
    RecordsetModel model(db.foods());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setRecordset(db.open(QStringLiteral("SELECT * FROM Gruppi ORDER BY ID")));
    EXPECT_EQ(model.columnCount(), 2);
    // Gruppi has two columns, and row 2 holds ID 3, "Frutta".
    EXPECT_EQ(text(model, 2, 1), QStringLiteral("Frutta"));
    // A null recordset leaves the model with no rows and no columns.
    model.setRecordset(nullptr);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
}
