// A store through a recordset writes only over the values it read of the
// columns it writes: another program's change of one of them refuses it,
// whatever else changed is kept, and the program's own stores, through any
// recordset or statement of the connection, never count as another's.
#include "TestDatabase.h"

#include "db/ColumnType.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "db/RecordsetListener.h"
#include "db/Transaction.h"

#include <QDate>
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

using namespace orvia::db;
using orvia::db::testing::store;
using orvia::db::testing::TestDatabase;

namespace {

// The same six columns, in the same order, as the SELECT in fileRow, so that fileRow and shownRow
// line up index by index.
const QStringList shownColumns = {QStringLiteral("Piatto"), QStringLiteral("Kcal"), QStringLiteral("Porzioni"),
                                  QStringLiteral("Giorno"), QStringLiteral("Preferito"), QStringLiteral("Note")};

// A value as the file holds it: its kind and its text, reals to the last bit.
QString held(const QVariant &value)
{
    // Reals are printed to 17 significant digits, so the 0.1 + 0.2 that is read shows as
    // 0.30000000000000004 and is told apart from a stored 0.3. Integers, texts and Null each get
    // their own prefix, so a text '4' never equals an integer 4.
    switch (value.typeId()) {
    case QMetaType::Double:
        return QStringLiteral("real ") + QString::number(value.toDouble(), 'g', 17);
    case QMetaType::LongLong:
        return QStringLiteral("integer ") + value.toString();
    case QMetaType::QString:
        return QStringLiteral("text '") + value.toString() + QLatin1Char('\'');
    default:
        return value.isNull() ? QStringLiteral("null") : QStringLiteral("other");
    }
}

// The first row's shown columns as the file holds them.
QStringList fileRow(Connection &connection)
{
    QStringList row;
    // rows.value(0) gives an empty list when row 1 is gone, so the answer is then an empty list
    // rather than a failure.
    const QList<QVariantList> rows = connection.query(
        QStringLiteral("SELECT Piatto, Kcal, Porzioni, Giorno, Preferito, Note FROM SchedaPranzo WHERE ID = 1"));
    for (const QVariant &value : rows.value(0))
        row << held(value);
    return row;
}

// The first row's shown columns as a recordset holds them.
QVariantList shownRow(Recordset &rs)
{
    QVariantList row;
    // Values follow shownColumns, so two recordsets' rows compare element by element.
    for (const QString &column : shownColumns)
        row << rs.field(column).Value();
    return row;
}

// Stored means Update returned without error. Changed means it was refused with RowChanged.
// Deleted means it was refused because row 1 is gone.
enum class Outcome { Stored, Changed, Deleted };

// One scenario: the file is set up, a recordset reads row 1, another connection may run a
// statement, then the edits are made and stored.
struct Case
{
    // Used as the SCOPED_TRACE label, so a failing expectation names its case.
    const char *name;
    // Run by another program between the read and the store.
    const char *other;
    // Applied in order to the recordset's current row before Update; only these columns are
    // written.
    std::vector<std::pair<const char *, QVariant>> edits;
    // Decides which refusal text is expected, if any.
    Outcome outcome;
    // The first row's shown columns in the file afterwards.
    QStringList expected;
    // Porzioni 4 with Preferito 1 gives Kcal 41, and with Preferito 0 it gives 40, whatever
    // another program put into Kcal.
    bool derived = false; // Kcal = Porzioni * 10 + Preferito, worked out by the file
};

// The first row, as read: Piatto 'Mela', Kcal 0.1 + 0.2, Porzioni Null, a day
// kept as the text '22/12/2026', Preferito 0, Note 'nota'.
QStringList row(const QString &piatto, const QString &kcal = QStringLiteral("real 0.30000000000000004"),
                const QString &porzioni = QStringLiteral("null"),
                const QString &giorno = QStringLiteral("text '22/12/2026'"),
                const QString &preferito = QStringLiteral("integer 0"))
{
    // Note is fixed at 'nota', since no case writes it or lets another program change it.
    return {piatto, kcal, porzioni, giorno, preferito, QStringLiteral("text 'nota'")};
}

const QString mela = QStringLiteral("text 'Mela'");
const QString pera = QStringLiteral("text 'Pera'");

// The comparison is exact. 'MELA' over a read 'Mela' refuses the store, and so does '2026-12-22'
// over a read '22/12/2026' for the same day. Values given back equal to what was read, like 0.1 +
// 0.2, never refuse. Another program writing the very value being stored is accepted.
const Case cases[] = {
    {"the column written, changed by another program", "UPDATE SchedaPranzo SET Piatto = 'Banana' WHERE ID = 1",
     {{"Piatto", QStringLiteral("Pera")}}, Outcome::Changed, row(QStringLiteral("text 'Banana'"))},
    {"the column written, its letters' case changed by another program",
     "UPDATE SchedaPranzo SET Piatto = 'MELA' WHERE ID = 1", {{"Piatto", QStringLiteral("Pera")}}, Outcome::Changed,
     row(QStringLiteral("text 'MELA'"))},
    {"another column changed by another program", "UPDATE SchedaPranzo SET Kcal = 500 WHERE ID = 1",
     {{"Piatto", QStringLiteral("Pera")}}, Outcome::Stored, row(pera, QStringLiteral("real 500"))},
    {"nothing changed by another program", nullptr, {{"Piatto", QStringLiteral("Pera")}}, Outcome::Stored, row(pera)},
    {"the column written, changed by another program to the very value written",
     "UPDATE SchedaPranzo SET Piatto = 'Pera' WHERE ID = 1", {{"Piatto", QStringLiteral("Pera")}}, Outcome::Stored,
     row(pera)},
    {"a column read as Null, written", nullptr, {{"Porzioni", 4}}, Outcome::Stored,
     row(mela, QStringLiteral("real 0.30000000000000004"), QStringLiteral("integer 4"))},
    {"a column read as Null, given a value by another program", "UPDATE SchedaPranzo SET Porzioni = 2 WHERE ID = 1",
     {{"Porzioni", 4}}, Outcome::Changed,
     row(mela, QStringLiteral("real 0.30000000000000004"), QStringLiteral("integer 2"))},
    {"a real, a text and a day kept as text given back beside a changed column", nullptr,
     {{"Kcal", 0.1 + 0.2}, {"Note", QStringLiteral("nota")}, {"Giorno", QDate(2026, 12, 22)},
      {"Piatto", QStringLiteral("Pera")}},
     Outcome::Stored, row(pera)},
    {"a real and a day kept as text, written anew", nullptr, {{"Kcal", 7.5}, {"Giorno", QDate(2027, 1, 5)}},
     Outcome::Stored, row(mela, QStringLiteral("real 7.5"), QStringLiteral("null"), QStringLiteral("text '2027-01-05'"))},
    {"a day kept as text, rewritten by another program as the same day in another form",
     "UPDATE SchedaPranzo SET Giorno = '2026-12-22' WHERE ID = 1", {{"Giorno", QDate(2027, 1, 5)}},
     Outcome::Changed,
     row(mela, QStringLiteral("real 0.30000000000000004"), QStringLiteral("null"), QStringLiteral("text '2026-12-22'"))},
    {"an input of a derived column changed by another program, the other input written",
     "UPDATE SchedaPranzo SET Preferito = 1 WHERE ID = 1", {{"Porzioni", 4}}, Outcome::Stored,
     row(mela, QStringLiteral("real 41"), QStringLiteral("integer 4"), QStringLiteral("text '22/12/2026'"),
         QStringLiteral("integer 1")),
     true},
    {"the derived column itself changed by another program, an input written",
     "UPDATE SchedaPranzo SET Kcal = 999 WHERE ID = 1", {{"Porzioni", 4}}, Outcome::Stored,
     row(mela, QStringLiteral("real 40"), QStringLiteral("integer 4")), true},
    {"the row deleted by another program", "DELETE FROM SchedaPranzo WHERE ID = 1", {{"Piatto", QStringLiteral("Pera")}},
     Outcome::Deleted, {}},
};

// Each case builds its own database, so no case sees another's stores.
TEST(RecordsetOptimisticStore, storesOnlyOverTheValuesItRead)
{
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestDatabase db;
        Connection &connection = *db.connection();
        // Two rows are made, so that row 2 can show that only row 1 is written.
        db.addDishes({QStringLiteral("Mela"), QStringLiteral("Pera")});
        // Row 1 is given an inexact real and a day kept as text before the recordset reads it, so
        // these are the values it must compare against.
        connection.execute(QStringLiteral(
            "UPDATE SchedaPranzo SET Kcal = 0.1 + 0.2, Giorno = '22/12/2026', Note = 'nota' WHERE ID = 1"));
        const QString secondRow = QStringLiteral("SELECT * FROM SchedaPranzo WHERE ID = 2");
        // A snapshot of row 2, compared after every outcome.
        const QList<QVariantList> secondBefore = connection.query(secondRow);
        // Opened before the other program's statement, so what it reads is the state the store is
        // checked against.
        auto rs = Recordset::open(db.connection(), TestDatabase::allDishes());
        // Registered before any edit, so that Update computes Kcal from Porzioni and Preferito.
        if (c.derived) {
            rs->deriveOnStore(QStringLiteral("Kcal"), QStringLiteral("%1 * 10 + %2"),
                              {QStringLiteral("Porzioni"), QStringLiteral("Preferito")});
        }
        // A second connection to the same path, so its change counts as another program's and not
        // this connection's own.
        if (c.other)
            Connection::open(db.path())->execute(QString::fromLatin1(c.other));
        for (const auto &[field, value] : c.edits)
            rs->field(QString::fromLatin1(field)).setValue(value);

        QString refusal;
        // Update either returns or throws; only an Error is caught, and its description is kept so
        // that the outcome can be checked against it.
        try {
            rs->Update();
        } catch (const Error &error) {
            EXPECT_EQ(error.number(), Error::RowChanged) << error.description().toStdString();
            refusal = error.description();
        }
        // Whatever the outcome, no transaction may be left open, the edit mode must be back to
        // None, and row 2 must be untouched.
        EXPECT_FALSE(connection.inTransaction());
        EXPECT_EQ(rs->editMode(), Recordset::EditMode::None) << "no edit left pending";
        EXPECT_EQ(connection.query(secondRow), secondBefore) << "no other row changed";
        switch (c.outcome) {
        case Outcome::Stored:
            EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
            break;
        case Outcome::Changed:
            EXPECT_TRUE(refusal.contains(QStringLiteral("Un altro programma ha modificato la riga")))
                << refusal.toStdString();
            EXPECT_TRUE(refusal.contains(QStringLiteral("Nessuna modifica è stata registrata.")));
            break;
        // The file row is gone, so continue skips comparing it; the recordset must mark its
        // current row deleted and report a count of 1.
        case Outcome::Deleted:
            EXPECT_TRUE(refusal.contains(QStringLiteral("eliminata"))) << refusal.toStdString();
            EXPECT_TRUE(rs->isCurrentDeleted());
            EXPECT_EQ(rs->RecordCount(), 1);
            continue;
        }
        // After a refusal this is the other program's row. After a store it is the merge of both
        // writes.
        EXPECT_EQ(fileRow(connection), c.expected);
        // The recordset shows the row as a new read of the file gives it.
        auto fresh = Recordset::open(Connection::open(db.path()), TestDatabase::allDishes());
        EXPECT_EQ(shownRow(*rs), shownRow(*fresh));
    }
}

// Each store reads back as the starting point of the next one, so nine stores in a row through one
// recordset must all pass.
TEST(RecordsetOptimisticStore, oneRecordsetsStoresToOneRow_followEachOther)
{
    TestDatabase db;
    db.addDishes({QStringLiteral("Mela")});
    // Giorno starts as the text '22/12/2026'; the QDate stores replace it with the '2026-12-22'
    // form.
    db.connection()->execute(QStringLiteral("UPDATE SchedaPranzo SET Giorno = '22/12/2026' WHERE ID = 1"));
    auto rs = Recordset::open(db.connection(), TestDatabase::allDishes());
    const std::vector<std::pair<const char *, QVariant>> stores = {
        {"Piatto", QStringLiteral("P")},  {"Piatto", QStringLiteral("Pe")}, {"Kcal", 0.1 + 0.2},
        {"Giorno", QDate(2026, 12, 23)},  {"Kcal", 9.0},                    {"Porzioni", 1},
        {"Giorno", QDate(2026, 12, 22)},  {"Piatto", QStringLiteral("Pera")}, {"Porzioni", QVariant()},
    };
    // store answers an empty string when the store passes, and a refusal text when it does not.
    for (const auto &[field, value] : stores)
        EXPECT_EQ(store(*rs, field, value), QString()) << field;
    // Preferito keeps its integer 0 and Note stays Null, since neither is stored here; Porzioni
    // ends Null after the last store.
    const QStringList expected = {pera, QStringLiteral("real 9"), QStringLiteral("null"),
                                  QStringLiteral("text '2026-12-22'"), QStringLiteral("integer 0"),
                                  QStringLiteral("null")};
    EXPECT_EQ(fileRow(*db.connection()), expected);
}

// Counts the two listener calls separately: recordChanged in current, rowValuesChanged in others.
class Told : public RecordsetListener
{
public:
    void recordChanged(Recordset &) override { ++current; }
    void rowValuesChanged(Recordset &) override { ++others; }
    int current = 0;
    int others = 0;
};

// Both recordsets share one connection, so each one's stores are this program's own for the other.
TEST(RecordsetOptimisticStore, theProgramsOwnStoresToARowHeldElsewhere_areReadThereAgain)
{
    TestDatabase db;
    db.addDishes({QStringLiteral("Mela"), QStringLiteral("Pera")});
    Connection &connection = *db.connection();
    auto one = Recordset::open(db.connection(), TestDatabase::allDishes());
    auto other = Recordset::open(db.connection(), TestDatabase::allDishes());
    Told told;
    other->addListener(&told);

    // Through one recordset, then the other, over the same column.
    EXPECT_EQ(store(*one, "Piatto", QStringLiteral("Susina")), QString());
    // other shows the value stored through one without being asked to read again, and is told once
    // through recordChanged.
    EXPECT_EQ(other->field(QStringLiteral("Piatto")).Value().toString(), QStringLiteral("Susina"));
    EXPECT_EQ(told.current, 1);
    EXPECT_EQ(store(*other, "Piatto", QStringLiteral("Nespola")), QString());
    EXPECT_EQ(store(*one, "Piatto", QStringLiteral("Cachi")), QString());

    // Through statements, alone or in a transaction, committed or rolled back.
    connection.execute(QStringLiteral("UPDATE SchedaPranzo SET Piatto = 'Fico' WHERE ID = 1"));
    // A plain statement on the same connection does not make the next store through other a
    // refusal.
    EXPECT_EQ(store(*other, "Piatto", QStringLiteral("Uva")), QString());
    {
        Transaction transaction(connection);
        // With no WHERE this writes both rows, including the one other does not show, which the
        // rowValuesChanged count checks.
        connection.execute(QStringLiteral("UPDATE SchedaPranzo SET Piatto = 'Mora', Kcal = 5"));
        transaction.commit();
    }
    EXPECT_EQ(told.others, 1) << "the row not shown is read again too";
    // one passes even though Kcal was rewritten by the committed transaction.
    EXPECT_EQ(store(*one, "Kcal", 6.0), QString());
    {
        Transaction transaction(connection);
        // The transaction is destroyed without commit, and the check below expects the file's 6.0
        // back.
        connection.execute(QStringLiteral("UPDATE SchedaPranzo SET Kcal = 50 WHERE ID = 1"));
    }
    EXPECT_EQ(other->field(QStringLiteral("Kcal")).Value().toDouble(), 6.0) << "rolled back: as the file holds it";
    EXPECT_EQ(store(*other, "Kcal", 7.0), QString());

    // An edit pending in one while the other stores another column of the row.
    other->MoveFirst();
    // An edit left pending in other while one stores another column of the same row.
    other->field(QStringLiteral("Note")).setValue(QStringLiteral("dolce"));
    EXPECT_EQ(store(*one, "Piatto", QStringLiteral("Kiwi")), QString());
    // The pending Note survives one's store, while the stored Piatto shows up beside it.
    EXPECT_EQ(other->field(QStringLiteral("Note")).Value().toString(), QStringLiteral("dolce"));
    EXPECT_EQ(other->field(QStringLiteral("Piatto")).Value().toString(), QStringLiteral("Kiwi"));
    // The pending Note is written without refusal, over the Kiwi that one stored.
    other->Update();
    // first() is Piatto and last() is Note, as ordered in fileRow's SELECT.
    EXPECT_EQ(fileRow(connection).first(), QStringLiteral("text 'Kiwi'"));
    EXPECT_EQ(fileRow(connection).last(), QStringLiteral("text 'dolce'"));
    other->removeListener(&told);

    // Another program's change is still caught after all of them.
    Connection::open(db.path())->execute(QStringLiteral("UPDATE SchedaPranzo SET Piatto = 'Lime' WHERE ID = 1"));
    // A new connection's change still refuses one's store after all the own stores above.
    EXPECT_TRUE(store(*one, "Piatto", QStringLiteral("Limone")).contains(QStringLiteral("Un altro programma")));
    // After the refusal, one shows the other program's value.
    EXPECT_EQ(one->field(QStringLiteral("Piatto")).Value().toString(), QStringLiteral("Lime"));
}

} // namespace
