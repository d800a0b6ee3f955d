/*
 * Exercises the editing side of Recordset against a fresh TestDatabase in each test: pending edits
 * and when they are stored, fields given back their file value, values refused on assignment or at
 * the store, conversion by column type, field descriptions, reads of other rows, added rows and
 * the cancelling of them, append-only recordsets, which statements can be edited, stores that
 * another connection makes impossible, text export and listener events. Each test fills the dishes
 * table through addDishes and opens a recordset, mostly over allDishes. It drives that recordset
 * through setValue, the moves, Update and CancelUpdate, and checks the recordset and the file,
 * through storedDishes or direct queries, for the same outcome.
 */
#include "TestDatabase.h"

#include "db/ColumnType.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "db/RecordsetListener.h"

#include <QDate>
#include <functional>
#include <gtest/gtest.h>

using namespace orvia::db;
using orvia::db::testing::TestDatabase;

namespace {

QVariant value(Recordset &rs, const char *name)
{
    return rs.field(QString::fromLatin1(name)).Value();
}

// Runs the action and returns the number of the Error it throws, checking that the error has a
// description. If the action throws nothing, it records a test failure and returns 0, which
// matches no error number these tests expect.
long failureNumber(const std::function<void()> &action)
{
    try {
        action();
    } catch (const Error &error) {
        EXPECT_FALSE(error.description().isEmpty());
        return error.number();
    }
    ADD_FAILURE() << "no error";
    return 0;
}

} // namespace

// A field name is matched without case, and the first setValue opens an edit. Until a move stores
// it, the field shows the new text, OriginalValue shows what the file holds, and the file is
// unchanged.
TEST(RecordsetEdit, pendingChange_isStoredWhenTheCursorMoves)
{
    TestDatabase db;
    db.addDishes({QStringLiteral("Mela"), QStringLiteral("Pera")});
    auto rs = Recordset::open(db.connection(), TestDatabase::allDishes());
    rs->field(QStringLiteral("piatto")).setValue(QStringLiteral("Mela cotta"));
    EXPECT_EQ(rs->editMode(), Recordset::EditMode::InProgress);
    EXPECT_EQ(value(*rs, "Piatto").toString(), QStringLiteral("Mela cotta"));
    EXPECT_EQ(rs->field(QStringLiteral("Piatto")).OriginalValue().toString(), QStringLiteral("Mela"));
    EXPECT_EQ(db.storedDishes().first(), QStringLiteral("Mela")) << "nothing stored before the move";
    rs->MoveNext();
    EXPECT_EQ(rs->editMode(), Recordset::EditMode::None);
    EXPECT_EQ(db.storedDishes(), (QStringList{QStringLiteral("Mela cotta"), QStringLiteral("Pera")}));
}

// A field given back the value the file holds is no longer changed; when no
// field is, the edit ends and nothing is stored. An added record keeps what
// it was given.
TEST(RecordsetEdit, restoredFields_areNoChange_andTheLastEndsTheEdit)
{
    TestDatabase db;
    db.addDishes({QStringLiteral("Mela"), QStringLiteral("Pera")});
    // The test treats 388.3 as a value other than this stored one: setting 388.3 below counts as a
    // change, and restoring it brings back the exact stored digits.
    db.connection()->execute(QStringLiteral("UPDATE SchedaPranzo SET Kcal = 388.29999999999995 WHERE ID = 1"));
    auto rs = Recordset::open(db.connection(), TestDatabase::allDishes());
    const int piatto = rs->fieldIndex(QStringLiteral("Piatto"));
    const int kcal = rs->fieldIndex(QStringLiteral("Kcal"));
    EXPECT_TRUE(rs->changedFields().isEmpty());
    // Restoring a field of a row with no edit opens none.
    rs->restoreField(kcal);
    EXPECT_EQ(rs->editMode(), Recordset::EditMode::None) << "nothing to restore";

    rs->field(kcal).setValue(388.3);
    rs->field(piatto).setValue(QStringLiteral("Mela cotta"));
    // The list follows the recordset's field order, Piatto before Kcal, not the order the fields
    // were set in.
    EXPECT_EQ(rs->changedFields(), (QStringList{QStringLiteral("Piatto"), QStringLiteral("Kcal")}));
    rs->restoreField(kcal);
    EXPECT_EQ(rs->editMode(), Recordset::EditMode::InProgress);
    EXPECT_EQ(rs->changedFields(), QStringList{QStringLiteral("Piatto")});
    EXPECT_EQ(value(*rs, "Kcal").toDouble(), 388.29999999999995);
    rs->restoreField(piatto);
    EXPECT_EQ(rs->editMode(), Recordset::EditMode::None);
    EXPECT_TRUE(rs->changedFields().isEmpty());
    EXPECT_EQ(value(*rs, "Piatto").toString(), QStringLiteral("Mela"));
    // The edit has ended, so the move stores nothing, and Kcal keeps its exact stored value.
    rs->MoveNext();
    EXPECT_EQ(db.connection()->scalar(QStringLiteral("SELECT Kcal FROM SchedaPranzo WHERE ID = 1")).toDouble(),
              388.29999999999995);
    EXPECT_EQ(db.storedDishes(), (QStringList{QStringLiteral("Mela"), QStringLiteral("Pera")}));

    // An added row has no file value to go back to, so restoring keeps the given value and the
    // field stays changed.
    rs->AddNew();
    rs->field(piatto).setValue(QStringLiteral("Uva"));
    rs->restoreField(piatto);
    EXPECT_EQ(rs->editMode(), Recordset::EditMode::Add);
    EXPECT_EQ(value(*rs, "Piatto").toString(), QStringLiteral("Uva"));
    EXPECT_EQ(rs->changedFields(), QStringList{QStringLiteral("Piatto")});
}

// The first four values are refused by setValue itself and open no edit. The last two pass
// assignment, and only the store that MoveNext triggers is refused, with the SQLite code of the
// file's check or trigger.
TEST(RecordsetEdit, refusedValue_leavesCursorAndDataIntact)
{
    const int checkRefusal = 275;   // SQLITE_CONSTRAINT_CHECK
    const int triggerRefusal = 1811; // SQLITE_CONSTRAINT_TRIGGER
    struct Case
    {
        const char *what;
        const char *field;
        QVariant value;
        bool refusedOnAssignment; // else refused when stored
        long number;
    } cases[] = {
        {"too long text", "Piatto", QStringLiteral("Insalata di riso freddo"), true, Error::ValueRefused},
        {"text into DOUBLE", "Kcal", QStringLiteral("abc"), true, Error::ValueRefused},
        {"too large for SHORT", "Porzioni", 40000, true, Error::ValueRefused},
        {"not a date", "Giorno", QStringLiteral("31/02/2024"), true, Error::ValueRefused},
        {"CHECK refusal", "Kcal", -5, false, checkRefusal},
        {"trigger refusal", "Piatto", QStringLiteral("vietato"), false, triggerRefusal},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TestDatabase db;
        db.addDishes({QStringLiteral("Mela"), QStringLiteral("Pera")});
        auto rs = Recordset::open(db.connection(), TestDatabase::allDishes());
        const QVariant before = value(*rs, c.field);
        if (c.refusedOnAssignment) {
            EXPECT_EQ(failureNumber([&] { rs->field(QString::fromLatin1(c.field)).setValue(c.value); }), c.number);
            EXPECT_EQ(value(*rs, c.field), before);
            EXPECT_EQ(rs->editMode(), Recordset::EditMode::None);
            continue;
        }
        rs->field(QString::fromLatin1(c.field)).setValue(c.value);
        EXPECT_EQ(failureNumber([&] { rs->MoveNext(); }), c.number);
        // After a refused store, the cursor stays on row 1 with the edit pending and the typed
        // value in place, and neither Piatto nor Kcal has changed in the file.
        EXPECT_EQ(rs->AbsolutePosition(), 1);
        EXPECT_EQ(rs->editMode(), Recordset::EditMode::InProgress);
        EXPECT_EQ(value(*rs, c.field), rs->field(QString::fromLatin1(c.field)).Value());
        EXPECT_NE(value(*rs, c.field), before) << "the typed value is kept for a correction";
        EXPECT_EQ(db.storedDishes(), (QStringList{QStringLiteral("Mela"), QStringLiteral("Pera")}));
        EXPECT_EQ(db.connection()->scalar(QStringLiteral("SELECT Kcal FROM SchedaPranzo ORDER BY ID")).toDouble(), 100.0);
        // CancelUpdate drops the kept value, so the next MoveNext moves on to row 2 without
        // storing anything.
        rs->CancelUpdate();
        EXPECT_EQ(value(*rs, c.field), before);
        rs->MoveNext();
        EXPECT_EQ(rs->AbsolutePosition(), 2);
    }
}

// Text is read by the column's type. The date 05/01/2024 is 5 January, stored as 2024-01-05. The
// decimal comma of 12,5 gives 12.5. The text 3 becomes the integer 3, true becomes 1, and 300
// characters fit in the MEMO column.
TEST(RecordsetEdit, typedAssignment_convertsByColumnType)
{
    TestDatabase db;
    db.addDishes({QStringLiteral("Mela")});
    auto rs = Recordset::open(db.connection(), TestDatabase::allDishes());
    rs->field(QStringLiteral("Giorno")).setValue(QStringLiteral("05/01/2024"));
    rs->field(QStringLiteral("Kcal")).setValue(QStringLiteral("12,5"));
    rs->field(QStringLiteral("Porzioni")).setValue(QStringLiteral("3"));
    rs->field(QStringLiteral("Preferito")).setValue(true);
    rs->field(QStringLiteral("Note")).setValue(QString(300, QLatin1Char('n')));
    rs->Update();
    const QVariantList stored = db.connection()->query(
        QStringLiteral("SELECT Giorno, Kcal, Porzioni, Preferito, length(Note) FROM SchedaPranzo")).first();
    EXPECT_EQ(stored, (QVariantList{QStringLiteral("2024-01-05"), 12.5, 3LL, 1LL, 300LL}));
    // After Update the recordset reads the row back in typed form: a QDate, a bool and an int, not
    // the stored text and integers.
    EXPECT_EQ(value(*rs, "Giorno"), QVariant(QDate(2024, 1, 5)));
    EXPECT_EQ(value(*rs, "Preferito"), QVariant(true));
    EXPECT_EQ(value(*rs, "Porzioni"), QVariant(3));
    rs->field(QStringLiteral("Kcal")).setValue(QStringLiteral(" "));
    rs->Update();
    EXPECT_TRUE(value(*rs, "Kcal").isNull()) << "a blank text empties a number";
}

// count(*) forces a single row and adds Quanti, an Integer that is not an autonumber. The table
// has eight columns, so fieldCount must be nine.
TEST(RecordsetEdit, fieldsDescribeTheirDeclaredTypes)
{
    TestDatabase db;
    auto rs = Recordset::open(db.connection(), QStringLiteral("SELECT *, count(*) AS Quanti FROM SchedaPranzo"));
    struct Case { const char *name; int type; int size; bool autoNumber; } cases[] = {
        {"ID", AdoType::Integer, 4, true},           {"dataInserimento", AdoType::VarWChar, 10, false},
        {"Piatto", AdoType::VarWChar, 20, false},    {"Kcal", AdoType::Double, 8, false},
        {"Porzioni", AdoType::SmallInt, 2, false},   {"Giorno", AdoType::Date, 8, false},
        {"Preferito", AdoType::Boolean, 2, false},   {"Note", AdoType::LongVarWChar, MemoSize, false},
        {"Quanti", AdoType::Integer, 4, false},
    };
    ASSERT_EQ(rs->fieldCount(), int(std::size(cases)));
    // Field indexes below 0 or at fieldCount, and unknown names, are refused alike.
    const std::function<void()> missingFields[] = {
        [&] { rs->field(-1); },
        [&] { rs->field(rs->fieldCount()); },
        [&] { rs->field(QStringLiteral("Nominativo")); },
    };
    for (const auto &missing : missingFields)
        EXPECT_EQ(failureNumber(missing), Error::FieldNotFound);
    // Names are matched without case. Piatto is the third field, so its index is 2.
    EXPECT_EQ(rs->fieldIndex(QStringLiteral("PIATTO")), 2);
    for (int i = 0; i < rs->fieldCount(); ++i) {
        const Case &c = cases[i];
        Field field = rs->field(i);
        EXPECT_EQ(field.Name(), QString::fromLatin1(c.name));
        EXPECT_EQ(field.Type(), c.type) << c.name;
        EXPECT_EQ(field.DefinedSize(), c.size) << c.name;
        EXPECT_EQ(field.isAutoNumber(), c.autoNumber) << c.name;
    }
}

// valueAt counts rows from 0. Once Pera is deleted, index 1 names Uva, so a deleted row no longer
// takes an index.
TEST(RecordsetEdit, valueAt_readsAnyRowWithoutMoving)
{
    TestDatabase db;
    db.addDishes({QStringLiteral("Mela"), QStringLiteral("Pera"), QStringLiteral("Uva")});
    auto rs = Recordset::open(db.connection(), TestDatabase::allDishes());
    const int piatto = rs->fieldIndex(QStringLiteral("Piatto"));
    rs->MoveNext();
    rs->Delete();
    EXPECT_TRUE(rs->isCurrentDeleted());
    EXPECT_EQ(rs->valueAt(1, piatto).toString(), QStringLiteral("Uva"));
    rs->MoveNext();
    rs->field(piatto).setValue(QStringLiteral("Uva nera"));
    // A pending edit shows through valueAt, and reading other rows neither moves the cursor nor
    // ends the edit. Index 2 now lies past the two remaining rows.
    EXPECT_EQ(rs->valueAt(1, piatto).toString(), QStringLiteral("Uva nera"));
    EXPECT_EQ(rs->valueAt(0, piatto).toString(), QStringLiteral("Mela"));
    EXPECT_EQ(rs->AbsolutePosition(), 2);
    EXPECT_EQ(rs->editMode(), Recordset::EditMode::InProgress);
    EXPECT_THROW(rs->valueAt(2, piatto), Error);
}

// The added row is counted and placed after the last one, at position 4 of 4. Cancelling it
// removes it and goes back to Pera at position 2.
TEST(RecordsetAddNew, cancelUpdate_returnsToThePreviousRecord)
{
    TestDatabase db;
    db.addDishes({QStringLiteral("Mela"), QStringLiteral("Pera"), QStringLiteral("Uva")});
    auto rs = Recordset::open(db.connection(), TestDatabase::allDishes());
    rs->MoveNext();
    rs->AddNew();
    EXPECT_EQ(rs->editMode(), Recordset::EditMode::Add);
    EXPECT_EQ(rs->RecordCount(), 4);
    EXPECT_EQ(rs->AbsolutePosition(), 4);
    EXPECT_TRUE(value(*rs, "Piatto").isNull());
    rs->field(QStringLiteral("Piatto")).setValue(QStringLiteral("Fico"));
    rs->CancelUpdate();
    EXPECT_EQ(rs->editMode(), Recordset::EditMode::None);
    EXPECT_EQ(rs->RecordCount(), 3);
    EXPECT_EQ(rs->AbsolutePosition(), 2);
    EXPECT_EQ(value(*rs, "Piatto").toString(), QStringLiteral("Pera"));
    EXPECT_EQ(db.storedDishes().size(), 3);
}

// After cancelling, the position and the BOF and EOF flags come back as they were, for an empty
// recordset, for the only row, for the last row, and for positions past either end.
TEST(RecordsetAddNew, cancelUpdate_restoresEveryStartingPosition)
{
    struct Case
    {
        const char *what;
        int rows;
        std::function<void(Recordset &)> place;
        int position;
    } cases[] = {
        {"empty", 0, [](Recordset &) {}, Recordset::PositionUnknown},
        {"first of one", 1, [](Recordset &) {}, 1},
        {"last of three", 3, [](Recordset &rs) { rs.MoveLast(); }, 3},
        {"EOF of three", 3, [](Recordset &rs) { rs.MoveLast(); rs.MoveNext(); }, Recordset::PositionEOF},
        {"BOF of three", 3, [](Recordset &rs) { rs.MovePrevious(); }, Recordset::PositionBOF},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TestDatabase db;
        db.addDishes(QStringList{QStringLiteral("Mela"), QStringLiteral("Pera"), QStringLiteral("Uva")}.mid(0, c.rows));
        auto rs = Recordset::open(db.connection(), TestDatabase::allDishes());
        c.place(*rs);
        const bool bof = rs->isBOF();
        const bool eof = rs->isEOF();
        rs->AddNew();
        EXPECT_EQ(rs->AbsolutePosition(), c.rows + 1);
        rs->CancelUpdate();
        EXPECT_EQ(rs->AbsolutePosition(), c.position);
        EXPECT_EQ(rs->isBOF(), bof);
        EXPECT_EQ(rs->isEOF(), eof);
        EXPECT_EQ(rs->RecordCount(), c.rows);
    }
}

TEST(RecordsetAddNew, update_readsBackTheAutonumberAndDefaults)
{
    TestDatabase db;
    const QList<int> ids = db.addDishes({QStringLiteral("Mela")});
    auto rs = Recordset::open(db.connection(), TestDatabase::allDishes());
    rs->AddNew();
    rs->field(QStringLiteral("Piatto")).setValue(QStringLiteral("Fico"));
    rs->Update();
    // Update reads the stored row back: the new key, which is the last row ID the connection
    // inserted, and the Preferito value the file gave by default.
    EXPECT_EQ(value(*rs, "ID").toInt(), int(db.connection()->lastInsertRowId()));
    EXPECT_GT(value(*rs, "ID").toInt(), ids.first());
    EXPECT_EQ(value(*rs, "Preferito"), QVariant(false)) << "the default of the file is read back";
    EXPECT_EQ(rs->RecordCount(), 2);
    // An autonumber field refuses any value.
    EXPECT_EQ(failureNumber([&] { rs->field(QStringLiteral("ID")).setValue(99); }), Error::ReadOnly);

    // A move stores a pending added row, just as it stores an edit.
    rs->AddNew();
    rs->field(QStringLiteral("Piatto")).setValue(QStringLiteral("Kiwi"));
    rs->MoveFirst();
    EXPECT_EQ(db.storedDishes(), (QStringList{QStringLiteral("Mela"), QStringLiteral("Fico"), QStringLiteral("Kiwi")}));
}

TEST(RecordsetAddNew, counterColumn_isNumberedOnInsert)
{
    TestDatabase db;
    // The table name is matched without case. Codice is numbered 1, 2, 3 by the inserts, and
    // Update reads each number back.
    auto rs = Recordset::openAppendOnly(db.connection(), QStringLiteral("contatori"));
    EXPECT_EQ(rs->RecordCount(), 0);
    for (int expected = 1; expected <= 3; ++expected) {
        rs->AddNew();
        rs->field(QStringLiteral("Nome")).setValue(QStringLiteral("n%1").arg(expected));
        rs->Update();
        EXPECT_EQ(value(*rs, "Codice").toInt(), expected);
    }
    EXPECT_EQ(db.connection()->scalar(QStringLiteral("SELECT count(*) FROM Contatori")).toInt(), 3);
}

// An append-only recordset reads no rows and starts at EOF, yet it knows the table's fields and
// their sizes. Each added row takes a key above every stored one.
TEST(RecordsetAddNew, appendOnly_readsNoRowsAndAddsAfterTheStoredOnes)
{
    TestDatabase db;
    const QList<int> ids = db.addDishes({QStringLiteral("Mela"), QStringLiteral("Pera")});
    auto rs = Recordset::openAppendOnly(db.connection(), QStringLiteral("SCHEDAPRANZO"));
    EXPECT_EQ(rs->RecordCount(), 0);
    EXPECT_TRUE(rs->isEOF());
    EXPECT_EQ(rs->field(QStringLiteral("piatto")).DefinedSize(), 20);
    for (const QString &dish : {QStringLiteral("Uva"), QStringLiteral("Fico")}) {
        rs->AddNew();
        rs->field(QStringLiteral("Piatto")).setValue(dish);
        rs->Update();
        EXPECT_GT(value(*rs, "ID").toInt(), ids.last());
    }
    EXPECT_EQ(db.storedDishes(), (QStringList{QStringLiteral("Mela"), QStringLiteral("Pera"), QStringLiteral("Uva"),
                                              QStringLiteral("Fico")}));
    EXPECT_THROW(Recordset::openAppendOnly(db.connection(), QStringLiteral("Giorni")), Error) << "a view takes no rows";
}

// Every statement must read exactly one row. The parameter mela has to find Mela, and Senzachiave
// and Contatori get one row each.
TEST(RecordsetReadOnly, onlyPlainSelectsOfOneTableWithItsKeyAreUpdatable)
{
    struct Case { QString sql; bool updatable; } cases[] = {
        {QStringLiteral("SELECT * FROM SchedaPranzo"), true},
        {QStringLiteral("SELECT ID, Piatto FROM SchedaPranzo WHERE Piatto = ? ORDER BY Piatto"), true},
        {QStringLiteral("SELECT * FROM SchedaPranzo WHERE Piatto NOT IN (SELECT Nome FROM Contatori GROUP BY Nome)"), true},
        {QStringLiteral("SELECT Piatto, sum(Kcal) AS Totale FROM SchedaPranzo GROUP BY Piatto"), false},
        {QStringLiteral("SELECT * FROM SchedaPranzo WHERE ID > 0 GROUP BY Piatto"), false},
        {QStringLiteral("SELECT * FROM SchedaPranzo UNION ALL SELECT * FROM SchedaPranzo WHERE 0"), false},
        {QStringLiteral("SELECT Piatto FROM SchedaPranzo"), false},
        {QStringLiteral("SELECT DISTINCT ID, Piatto FROM SchedaPranzo"), false},
        {QStringLiteral("SELECT s.* FROM SchedaPranzo s JOIN Contatori c ON c.Codice = s.ID"), false},
        {QStringLiteral("SELECT s.* FROM SchedaPranzo s, Contatori c"), false},
        {QStringLiteral("SELECT * FROM Giorni"), false},
        {QStringLiteral("SELECT * FROM Senzachiave"), false},
    };
    TestDatabase db;
    db.addDishes({QStringLiteral("Mela")});
    db.connection()->execute(QStringLiteral("INSERT INTO Contatori (Codice, Nome) VALUES (1, 'x')"));
    db.connection()->execute(QStringLiteral("INSERT INTO Senzachiave (Nome) VALUES ('x')"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        const QVariantList params = c.sql.contains(QLatin1Char('?')) ? QVariantList{QStringLiteral("mela")} : QVariantList{};
        auto rs = Recordset::open(db.connection(), c.sql, params);
        ASSERT_EQ(rs->RecordCount(), 1);
        EXPECT_EQ(rs->isUpdatable(), c.updatable);
        // A read-only recordset refuses all three kinds of change with ReadOnly.
        if (!c.updatable) {
            EXPECT_EQ(failureNumber([&] { rs->field(0).setValue(QStringLiteral("Pera")); }), Error::ReadOnly);
            EXPECT_EQ(failureNumber([&] { rs->Delete(); }), Error::ReadOnly);
            EXPECT_EQ(failureNumber([&] { rs->AddNew(); }), Error::ReadOnly);
        }
    }
    // openTable also reads a view, but as read-only.
    auto view = Recordset::openTable(db.connection(), QStringLiteral("giorni"));
    EXPECT_FALSE(view->isUpdatable());
    EXPECT_EQ(view->field(0).Value().toString(), QStringLiteral("01/02/2024"));
}

// A row another program deleted never takes the edit: it goes, and the row
// leaves the recordset as a deleted one does, at the next move.
TEST(RecordsetOptimistic, rowDeletedElsewhere_refusesTheUpdate_andTheRowGoes)
{
    // The other connection deletes row 1 after the read. The store is refused, the edit ends, row
    // 1 is marked deleted, and only one row is still counted.
    TestDatabase db;
    const QList<int> ids = db.addDishes({QStringLiteral("Mela"), QStringLiteral("Pera")});
    auto rs = Recordset::open(db.connection(), TestDatabase::allDishes());
    Connection::open(db.path())->execute(QStringLiteral("DELETE FROM SchedaPranzo WHERE ID = ?"), {ids.first()});
    rs->field(QStringLiteral("Piatto")).setValue(QStringLiteral("Nespola"));
    EXPECT_EQ(failureNumber([&] { rs->Update(); }), Error::RowChanged);
    EXPECT_EQ(rs->editMode(), Recordset::EditMode::None);
    EXPECT_TRUE(rs->isCurrentDeleted());
    EXPECT_EQ(rs->RecordCount(), 1);
    rs->MoveFirst();
    EXPECT_EQ(value(*rs, "Piatto").toString(), QStringLiteral("Pera"));
    EXPECT_EQ(db.storedDishes(), QStringList{QStringLiteral("Pera")});
}

// A store whose row cannot be read back (here another program's trigger
// moves the row to another key) is refused as a whole: the file keeps what
// it held, so a refusal never hides a change that landed.
TEST(RecordsetOptimistic, storeWhoseRowCannotBeReadBack_leavesTheFileAsItWas)
{
    // The trigger moves the edited row 100 keys up, so the stored row cannot be found again.
    TestDatabase db;
    db.addDishes({QStringLiteral("Mela"), QStringLiteral("Pera")});
    db.connection()->execute(QStringLiteral("CREATE TRIGGER Sposta AFTER UPDATE OF Kcal ON SchedaPranzo "
                                            "BEGIN UPDATE SchedaPranzo SET ID = ID + 100 WHERE ID = NEW.ID; END"));
    const QVariant kcal = db.connection()->scalar(QStringLiteral("SELECT Kcal FROM SchedaPranzo WHERE ID = 1"));
    auto rs = Recordset::open(db.connection(), TestDatabase::allDishes());
    rs->field(QStringLiteral("Kcal")).setValue(kcal.toDouble() + 52.0);
    // The refusal keeps the edit pending, and the file shows neither the moved key nor the new
    // Kcal.
    EXPECT_EQ(failureNumber([&] { rs->Update(); }), Error::RowChanged);
    EXPECT_EQ(rs->editMode(), Recordset::EditMode::InProgress);
    EXPECT_EQ(db.connection()->scalar(QStringLiteral("SELECT count(*) FROM SchedaPranzo WHERE ID > 100")).toInt(), 0);
    EXPECT_EQ(db.connection()->scalar(QStringLiteral("SELECT Kcal FROM SchedaPranzo WHERE ID = 1")), kcal);
}

TEST(RecordsetText, getString_joinsValuesAndLeavesTheCursorAtEof)
{
    TestDatabase db;
    db.addDishes({QStringLiteral("Mela"), QStringLiteral("Pera")});
    auto rs = Recordset::open(db.connection(),
                              QStringLiteral("SELECT Piatto, Kcal, Giorno FROM SchedaPranzo ORDER BY ID"));
    // By default, values are joined by semicolons with a carriage return after each row, and a
    // null gives empty text. The whole read leaves the cursor at EOF.
    EXPECT_EQ(rs->GetString(), QStringLiteral("Mela;100;\rPera;200;\r"));
    EXPECT_TRUE(rs->isEOF());
    rs->MoveLast();
    // Starting from the last row, only Pera is joined. The formatter is applied to the values that
    // are not null, while the null takes the given text as it stands.
    EXPECT_EQ(rs->GetString(QStringLiteral("|"), QStringLiteral("\n"), QStringLiteral("(null)"),
                            [](const QVariant &v) { return QStringLiteral("<%1>").arg(v.toString()); }),
              QStringLiteral("<Pera>|<200>|(null)\n"));
}

namespace {

// Counts each kind of callback a recordset sends to its listeners.
struct CountingListener : RecordsetListener
{
    int moves = 0, fields = 0, records = 0, rows = 0;
    void moveComplete(Recordset &) override { ++moves; }
    void fieldChanged(Recordset &, int) override { ++fields; }
    void recordChanged(Recordset &) override { ++records; }
    void rowsChanged(Recordset &) override { ++rows; }
};

} // namespace

// MoveNext, MoveLast, Requery and Delete each raise moveComplete once, and MoveFirst raises the
// fifth. After removeListener, the last MoveNext is no longer counted. The test checks rowsChanged
// only for at least two calls.
TEST(RecordsetEvents, everyMoveRequeryAndDelete_raisesMoveComplete)
{
    TestDatabase db;
    db.addDishes({QStringLiteral("Mela"), QStringLiteral("Pera"), QStringLiteral("Uva")});
    auto rs = Recordset::open(db.connection(), TestDatabase::allDishes());
    CountingListener listener;
    rs->addListener(&listener);
    rs->MoveNext();
    rs->MoveLast();
    rs->Requery();
    rs->Delete();
    EXPECT_EQ(listener.moves, 4);
    rs->MoveFirst();
    rs->field(QStringLiteral("Piatto")).setValue(QStringLiteral("Mela verde"));
    EXPECT_EQ(listener.fields, 1);
    rs->Update();
    EXPECT_EQ(listener.records, 1);
    EXPECT_GE(listener.rows, 2);
    rs->removeListener(&listener);
    rs->MoveNext();
    EXPECT_EQ(listener.moves, 5);
}
