// A store by key whose row another program deleted since it was read is a
// refusal, as a record set's is: nothing else of the action is kept.
#include "TestDatabase.h"

#include "db/Error.h"
#include "db/Transaction.h"
#include "db/UpdateByKey.h"

#include <gtest/gtest.h>

using namespace orvia::db;
using orvia::db::testing::TestDatabase;

TEST(UpdateByKey, aRowAnotherConnectionDeleted_isRefused_andTheActionsOtherWritesGoWithIt)
{
    TestDatabase db;
    const QList<int> ids = db.addDishes({QStringLiteral("Mela"), QStringLiteral("Pera")});
    const auto other = Connection::open(db.path(), {}, Connection::Expect::AnyDatabase);
    other->execute(QStringLiteral("DELETE FROM SchedaPranzo WHERE ID = ?"), {ids[0]});
    const QStringList before = db.storedDishes();

    Connection &cn = *db.connection();
    try {
        Transaction action(cn);
        cn.execute(QStringLiteral("INSERT INTO SchedaPranzo (Piatto) VALUES ('Banana')"));
        updateByKey(cn, QStringLiteral("UPDATE SchedaPranzo SET Piatto = 'Mela cotta' WHERE ID = ?"), {ids[0]});
        action.commit();
        ADD_FAILURE() << "stored";
    } catch (const Error &error) {
        EXPECT_EQ(error.number(), Error::RowChanged);
        EXPECT_EQ(error.description(), Error::rowDeletedElsewhere().description());
        EXPECT_TRUE(Error::isDatabaseRefusal(error.number()));
    }
    EXPECT_FALSE(cn.inTransaction());
    EXPECT_EQ(db.storedDishes(), before) << "nothing of the action kept";

    // A row still there is written as always.
    EXPECT_EQ(updateByKey(cn, QStringLiteral("UPDATE SchedaPranzo SET Piatto = 'Pera cotta' WHERE ID = ?"), {ids[1]}),
              1);
    EXPECT_EQ(db.storedDishes(), QStringList{QStringLiteral("Pera cotta")});
}

// The rows an action deletes or replaces by a condition, checked against
// those shown: the same keys go on; none left is "gone", any other set is
// "changed", whatever another connection did; nothing shown and nothing
// held goes on too.
TEST(UpdateByKey, rowsAsShown_goOnOnlyWhileTheConditionSelectsTheRowsShown)
{
    TestDatabase db;
    const QList<int> ids = db.addDishes({QStringLiteral("Mela"), QStringLiteral("Mela"), QStringLiteral("Pera")});
    const auto other = Connection::open(db.path(), {}, Connection::Expect::AnyDatabase);
    const QString mele = QStringLiteral("SELECT ID FROM SchedaPranzo WHERE Piatto = ?");
    const struct
    {
        const char *name;
        const char *otherWrites; // ?1 the first Mela
        QList<qint64> shown;
        const char *told; // none: no refusal
    } cases[] = {
        {"nothing changed", nullptr, {ids[1], ids[0]}, nullptr},
        {"another row of the condition", "INSERT INTO SchedaPranzo (Piatto) VALUES ('MELA')", {ids[0], ids[1]},
         "changed"},
        {"a row moved out of it", "UPDATE SchedaPranzo SET Piatto = 'Pera' WHERE ID = ?1", {ids[0], ids[1]},
         "changed"},
        {"every row deleted", "DELETE FROM SchedaPranzo WHERE Piatto = 'Mela'", {ids[0], ids[1]}, "gone"},
        {"nothing shown, one added", "INSERT INTO SchedaPranzo (Piatto) VALUES ('Mela')", {}, "changed"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        other->execute(QStringLiteral("DELETE FROM SchedaPranzo WHERE ID NOT IN (?, ?, ?)"), {ids[0], ids[1], ids[2]});
        other->execute(QStringLiteral("UPDATE SchedaPranzo SET Piatto = 'Mela' WHERE ID IN (?, ?)"), {ids[0], ids[1]});
        if (c.otherWrites)
            other->execute(QString::fromLatin1(c.otherWrites),
                           QString::fromLatin1(c.otherWrites).contains(QLatin1String("?1")) ? QVariantList{ids[0]}
                                                                                             : QVariantList{});
        try {
            requireRowsAsShown(*db.connection(), mele, {QStringLiteral("Mela")}, c.shown, QStringLiteral("gone"),
                               QStringLiteral("changed"));
            EXPECT_EQ(c.told, nullptr) << "no refusal";
        } catch (const Error &error) {
            ASSERT_NE(c.told, nullptr) << error.description().toStdString();
            EXPECT_EQ(error.number(), Error::RowChanged);
            EXPECT_EQ(error.description(), QString::fromLatin1(c.told));
        }
    }
    // Nothing shown, nothing held: no refusal.
    EXPECT_NO_THROW(requireRowsAsShown(*db.connection(), mele, {QStringLiteral("Fico")}, {}, QStringLiteral("gone"),
                                       QStringLiteral("changed")));
}
