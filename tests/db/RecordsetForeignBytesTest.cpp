// Texts another program wrote in bytes that do not read back as they are
// (Latin-1, a leading byte order mark): the recordset shows them as best it
// can, and compares a store with the file's own bytes, so the user's store
// of such a column goes through however the row came to be held, and
// another program's change to it is still refused, even one that reads the
// same.
#include "TestDatabase.h"

#include "db/RawText.h"
#include "db/Recordset.h"
#include "db/Transaction.h"
#include "fixtures/OutsideConnection.h"

#include <QDate>
#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>

#include <functional>

using namespace orvia::db;
using orvia::OutsideConnection;
using orvia::db::testing::store;
using orvia::db::testing::TestDatabase;

namespace {

struct ForeignColumn
{
    const char *field;
    QByteArray bytes;      // as another program wrote them
    QString shown;         // as the field reads them
    QByteArray sameShown;  // other bytes the field reads the same
    QVariant typed;        // what the user stores
    QVariant typedAgain;   // and stores next
};

const ForeignColumn foreignColumns[] = {
    {"Piatto", QByteArray("Caff\xE8"), QStringLiteral(u"Caff\uFFFD"), QByteArray("Caff\xE9"),
     QStringLiteral(u"Caffè"), QStringLiteral(u"Caffè lungo")},
    // Read through the field's conversion: not a day, so kept as its text.
    {"Giorno", QByteArray("22/12/2026 \xE8"), QStringLiteral(u"22/12/2026 \uFFFD"), QByteArray("22/12/2026 \xF2"),
     QDate(2026, 12, 22), QDate(2026, 12, 23)},
    {"Note", QByteArray("\xEF\xBB\xBFnota"), QStringLiteral("nota"), QByteArray("nota"), QStringLiteral("nota bene"),
     QStringLiteral("nota ripresa")},
};

// The statement setting one column of row 1.
QString settingRow1(const char *field)
{
    return QStringLiteral("UPDATE SchedaPranzo SET %1 = ? WHERE ID = 1").arg(QLatin1String(field));
}

// Row 1 of a table of two dishes, every column of foreignColumns holding
// its foreign bytes, written by another program.
void writeForeignRow(TestDatabase &db)
{
    db.addDishes({QStringLiteral("Mela"), QStringLiteral("Pera")});
    OutsideConnection outside(db.path());
    for (const ForeignColumn &column : foreignColumns)
        ASSERT_EQ(outside.run(settingRow1(column.field), {column.bytes}), SQLITE_DONE);
}

// A column of row 1 as the file holds its bytes (a failure prints them).
std::string fileBytes(Connection &connection, const char *field)
{
    return connection
        .scalar(QStringLiteral("SELECT CAST(%1 AS BLOB) FROM SchedaPranzo WHERE ID = 1").arg(QLatin1String(field)))
        .toByteArray()
        .toStdString();
}

// A column of row 1 as the file holds it, as text.
QString fileText(Connection &connection, const char *field)
{
    return connection.scalar(QStringLiteral("SELECT %1 FROM SchedaPranzo WHERE ID = 1").arg(QLatin1String(field)))
        .toString();
}

// Ways the recordset comes to hold row 1, each answering it.
struct Reading
{
    const char *name;
    std::function<std::shared_ptr<Recordset>(TestDatabase &)> read;
};

const Reading readings[] = {
    {"read at the opening",
     [](TestDatabase &db) { return Recordset::open(db.connection(), TestDatabase::allDishes()); }},
    {"read back after its own store of another column",
     [](TestDatabase &db) {
         auto rs = Recordset::open(db.connection(), TestDatabase::allDishes());
         EXPECT_EQ(store(*rs, "Kcal", 5.0), QString());
         for (const ForeignColumn &column : foreignColumns)
             EXPECT_EQ(fileBytes(*db.connection(), column.field), column.bytes.toStdString()) << "kept";
         return rs;
     }},
    {"read again by Resync",
     [](TestDatabase &db) {
         auto rs = Recordset::open(db.connection(), TestDatabase::allDishes());
         rs->Resync();
         return rs;
     }},
    {"read again by Requery",
     [](TestDatabase &db) {
         auto rs = Recordset::open(db.connection(), TestDatabase::allDishes());
         rs->Requery();
         return rs;
     }},
    {"read again after the program's own store through another recordset",
     [](TestDatabase &db) {
         auto rs = Recordset::open(db.connection(), TestDatabase::allDishes());
         auto other = Recordset::open(db.connection(), TestDatabase::allDishes());
         EXPECT_EQ(store(*other, "Kcal", 5.0), QString());
         EXPECT_EQ(rs->field(QStringLiteral("Kcal")).Value().toDouble(), 5.0) << "read again";
         return rs;
     }},
    {"opened again on a result large enough to be kept",
     [](TestDatabase &db) {
         db.addManyDishes();
         Recordset::open(db.connection(), TestDatabase::allDishes());
         return Recordset::open(db.connection(), TestDatabase::allDishes());
     }},
};

TEST(RecordsetForeignBytes, theUsersStoreOfAColumnHeldInForeignBytes_goesThroughHoweverTheRowWasRead)
{
    for (const Reading &reading : readings) {
        for (const ForeignColumn &column : foreignColumns) {
            SCOPED_TRACE(std::string(reading.name) + ", " + column.field);
            TestDatabase db;
            writeForeignRow(db);
            const std::shared_ptr<Recordset> rs = reading.read(db);
            rs->MoveFirst();
            EXPECT_EQ(rs->field(QString::fromLatin1(column.field)).Value().toString(), column.shown);

            EXPECT_EQ(store(*rs, column.field, column.typed), QString());
            EXPECT_EQ(store(*rs, column.field, column.typedAgain), QString());
            EXPECT_EQ(fileText(*db.connection(), column.field), storageValue(column.typedAgain).toString());
            for (const ForeignColumn &other : foreignColumns) {
                if (&other != &column)
                    EXPECT_EQ(fileBytes(*db.connection(), other.field), other.bytes.toStdString()) << other.field;
            }
        }
    }
}

TEST(RecordsetForeignBytes, anotherProgramsChangeToForeignBytes_isRefusedEvenWhenItReadsTheSame)
{
    for (const ForeignColumn &column : foreignColumns) {
        SCOPED_TRACE(column.field);
        TestDatabase db;
        writeForeignRow(db);
        auto rs = Recordset::open(db.connection(), TestDatabase::allDishes());
        ASSERT_EQ(OutsideConnection(db.path()).run(settingRow1(column.field), {column.sameShown}), SQLITE_DONE);

        const QString refusal = store(*rs, column.field, column.typed);
        EXPECT_TRUE(refusal.contains(QStringLiteral("Un altro programma ha modificato la riga")))
            << refusal.toStdString();
        EXPECT_EQ(fileBytes(*db.connection(), column.field), column.sameShown.toStdString())
            << "the other program's bytes kept";
        EXPECT_EQ(rs->editMode(), Recordset::EditMode::None);

        // The row then holds what the file holds: the user's next store goes through.
        EXPECT_EQ(store(*rs, column.field, column.typed), QString());
        EXPECT_EQ(fileText(*db.connection(), column.field), storageValue(column.typed).toString());
    }
}

// A text held in foreign bytes, read as the file holds it and given to
// another row, or read by a query that keeps such bytes: the same bytes,
// shown as the field reads them.
TEST(RecordsetForeignBytes, aTextAsTheFileHoldsIt_isGivenToAnotherRowAndStoredAsThoseBytes)
{
    TestDatabase db;
    writeForeignRow(db);
    auto rs = Recordset::open(db.connection(), TestDatabase::allDishes());
    const QVariant held = rs->storedValueAt(0, rs->fieldIndex(QStringLiteral("Piatto")));
    EXPECT_EQ(held, QVariant::fromValue(RawText{foreignColumns[0].bytes}));
    EXPECT_EQ(db.connection()->queryAsHeld(QStringLiteral("SELECT Piatto FROM SchedaPranzo WHERE ID = 1")),
              QList<QVariantList>{{held}});

    rs->MoveNext();
    rs->field(QStringLiteral("Piatto")).setValue(held);
    EXPECT_EQ(rs->field(QStringLiteral("Piatto")).Value(), QVariant(foreignColumns[0].shown)) << "shown as read";
    rs->Update();
    EXPECT_EQ(db.connection()
                  ->scalar(QStringLiteral("SELECT CAST(Piatto AS BLOB) FROM SchedaPranzo WHERE ID = 2"))
                  .toByteArray(),
              foreignColumns[0].bytes);
    EXPECT_EQ(rs->field(QStringLiteral("Piatto")).StoredValue(), held) << "read back as the file holds it";
}

// A foreign byte first, in the middle or last, in texts of every length up
// to three words: each is kept for the compare, so each store goes through.
TEST(RecordsetForeignBytes, aForeignByteAnywhereInATextOfAnyLength_isComparedAsTheFileHoldsIt)
{
    TestDatabase db;
    {
        OutsideConnection outside(db.path());
        ASSERT_EQ(outside.run(QStringLiteral("BEGIN")), SQLITE_DONE);
        for (int length = 1; length <= 24; ++length) {
            for (const int at : {0, length / 2, length - 1}) {
                QByteArray bytes(length, 'a');
                bytes[at] = '\xE8';
                ASSERT_EQ(outside.run(QStringLiteral("INSERT INTO SchedaPranzo (Note) VALUES (?)"), {bytes}),
                          SQLITE_DONE);
            }
        }
        ASSERT_EQ(outside.run(QStringLiteral("COMMIT")), SQLITE_DONE);
    }
    auto rs = Recordset::open(db.connection(), TestDatabase::allDishes());
    for (rs->MoveFirst(); !rs->isEOF(); rs->MoveNext()) {
        SCOPED_TRACE(rs->field(QStringLiteral("Note")).Value().toString().toStdString());
        rs->field(QStringLiteral("Note")).setValue(QStringLiteral("corretta"));
        EXPECT_NO_THROW(rs->Update());
    }
    EXPECT_EQ(db.connection()->scalar(QStringLiteral("SELECT count(*) FROM SchedaPranzo WHERE Note = 'corretta'")),
              QVariant(qlonglong(rs->RecordCount())));
}

} // namespace
