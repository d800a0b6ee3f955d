// The kcal rule as the engine works it out in a store (kcalRigaSql) gives,
// over the values a row of the file holds, bit for bit what the program's
// own rule gives: a total stored by either is the same total.
#include "foods/RegolaKcal.h"

#include "db/Connection.h"
#include "db/Transaction.h"
#include "fixtures/FixtureDb.h"
#include "fixtures/KcalFuoriRegola.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace orvia {
namespace {

TEST(KcalRigaSql, givesBitForBitWhatKcalRigaGivesOverTheValuesARowHolds)
{
    FixtureDb db;
    db::Connection &cn = *db.connection();
    const QVariant Null;
    QList<std::pair<QVariant, QVariant>> pairs = {
        {353.0, 80.0},   {353.0, 0.9},   {47.5, 33.0},   {899.0, 12.5}, {0.1, 3.0},   {33.3, 0.7},
        {52.0, 0.0},     {Null, 0.0},    {"nulla", 0.0}, {52.0, Null},  {Null, 100.0}, {"nulla", 100.0},
        {52.0, "etti"},  {0.0, 150.0},   {1e308, 1000.0}, {17, 3},      {"12.5", "3"}, {-0.0, 5.0},
    };
    // Values as they are typed: up to two decimals.
    QRandomGenerator random(46);
    for (int i = 0; i < 3000; ++i)
        pairs.append({random.bounded(100000) / 100.0, random.bounded(300000) / 100.0});

    db::Transaction all(cn);
    for (const auto &[kc100, grams] : pairs) {
        cn.execute("INSERT INTO SchedaPranzo (KC100gr, quantita) VALUES (?, ?)", {kc100, grams});
        // Member 2's grams as a store writes them (a number or none), their
        // kcal worked out in the same statement from the value it binds.
        cn.execute("UPDATE SchedaPranzo SET quantita2 = ?1, Totale2 = " + kcalRigaSql("KC100gr", "?1")
                       + " WHERE ID = ?2",
                   {valoreDi(numeroDi(grams)), cn.lastInsertRowId()});
    }
    // Member 1's from the values the rows hold.
    cn.execute("UPDATE SchedaPranzo SET Totale1 = " + kcalRigaSql("KC100gr", "quantita"));
    all.commit();
    EXPECT_EQ(testing::kcalFuoriRegola(cn, "SchedaPranzo"), std::vector<std::string>());
}

} // namespace
} // namespace orvia
