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
