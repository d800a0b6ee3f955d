/*
 * Checks the day-sheet reads over a fixture database: the rows of one day, the day's stored
 * totals, its meals with kcal worked out again from the grams, the list of days, each member's
 * view and how many file operations one read costs. Each test first puts rows into SchedaPranzo
 * through aggiungi, with the meal, dish, food, kcal per 100 g, then the grams and totals of
 * members 1 and 2. It then calls the read on the fixture's connection and compares the result.
 */
#include "daysheet/GiornoScheda.h"

#include "SchedaDb.h"
#include "db/Recordset.h"
#include "fixtures/EngineFileCalls.h"

#include <functional>
#include <gtest/gtest.h>

namespace orvia {
namespace {

using testing::aggiungi;
using testing::RigaNuova;

class GiornoSchedaTest : public ::testing::Test
{
protected:
    db::Connection &cn() { return *fixture.connection(); }

    FixtureDb fixture;
};

// Walks the recordset from its first row to EOF and collects one column as text, so the cursor is
// left past the last row.
QStringList colonna(db::Recordset &rs, const QString &name)
{
    QStringList values;
    for (rs.MoveFirst(); !rs.isEOF(); rs.MoveNext())
        values.append(rs.field(name).Value().toString());
    return values;
}

TEST_F(GiornoSchedaTest, dayRowsComeByIdWithEveryColumnAndOnlyForTheExactDayText)
{
    // The 07/03/2021 rows are inserted first and third, so the expected Carote, Latte order shows
    // ordering by ID and not by meal name.
    aggiungi(cn(), "07/03/2021", {"Cena", "Minestrone", "Carote", 41.0, 100.0});
    aggiungi(cn(), "08/03/2021", {"Pranzo", "Pasta", "Pasta", 350.0, 80.0});
    aggiungi(cn(), "07/03/2021", {"Colazione", "Colazione 1", "Latte", 64.0, 200.0});
    // The same date written as "7/3/2021" is another text: it is not matched for "07/03/2021", and
    // it is found only when asked for exactly.
    aggiungi(cn(), "7/3/2021", {"Pranzo", "Riso", "Riso", 330.0, 70.0});

    const GiornoScheda giorno = CercaSchedaPranzo(fixture.connection(), "07/03/2021");

    EXPECT_EQ(giorno.giorno, "07/03/2021");
    EXPECT_EQ(colonna(*giorno.righe, "Alimento"), QStringList({"Carote", "Latte"}));
    EXPECT_EQ(giorno.righe->fieldCount(), 12);
    EXPECT_TRUE(giorno.righe->isUpdatable());
    EXPECT_EQ(righeGiorno(fixture.connection(), "7/3/2021")->RecordCount(), 1);
}

TEST_F(GiornoSchedaTest, totalsAreTheStoredSumsWithACommaAndZeroWhenThereIsNone)
{
    struct Case
    {
        const char *name;
        QList<RigaNuova> rows;
        QString text1;
        QString text2;
    };
    // With grams and no totals, the fractional case sums 350×80/100 + 900×5.5/100 = 329.5, shown
    // as "329,5", and 350 + 90 = 440 for member 2. A null total counts as 0, and stored totals are
    // summed as they stand, even when they disagree with the grams.
    const QList<Case> cases = {
        {"no rows", {}, "0", "0"},
        {"fractional sums",
         {{"Pranzo", "Pasta", "Pasta", 350.0, 80.0, 100.0}, {"Pranzo", "Pasta", "Olio", 900.0, 5.5, 10.0}},
         "329,5", "440"},
        {"null member-1 totals",
         {{"Pranzo", "Pasta", "Pasta", 350.0, 80.0, 100.0, QVariant(), 350.0}},
         "0", "350"},
        {"stored totals that disagree with the grams",
         {{"Cena", "Pesce", "Orata", 120.0, 100.0, 100.0, 1000.0, 2000.0}},
         "1000", "2000"},
    };
    for (const Case &c : cases) {
        // A fresh database for each case, so no case sees another's rows.
        FixtureDb db;
        for (const RigaNuova &row : c.rows)
            aggiungi(*db.connection(), "01/01/2024", row);
        const TotaliGiorno totali = Totali(*db.connection(), "01/01/2024");
        EXPECT_EQ(totali.testo1(), c.text1) << c.name;
        EXPECT_EQ(totali.testo2(), c.text2) << c.name;
    }
}

TEST_F(GiornoSchedaTest, mealsComeInTheOrderOfTheirFirstRowWithKcalFromTheGrams)
{
    // Cena comes first because its first row is the earliest. Member 1 gets 120×100/100 +
    // 30×10/100 = 123, and member 2 gets 180 + 3 = 183, with the stored 1000s ignored.
    aggiungi(cn(), "01/01/2024", {"Cena", "Pesce", "Orata", 120.0, 100.0, 150.0, 1000.0, 1000.0});
    aggiungi(cn(), "01/01/2024", {"Colazione", "Colazione 1", "Latte", 64.0, 200.0, 250.0});
    aggiungi(cn(), "01/01/2024", {"pranzo", "Pasta", "Pasta", 350.0, 80.0, 100.0});
    aggiungi(cn(), "01/01/2024", {"Cena", "Pesce", "Limone", 30.0, 10.0, 10.0});
    aggiungi(cn(), "01/01/2024", {"Pranzo", "Pasta", "Olio", 900.0, 10.0, 10.0});
    aggiungi(cn(), "01/01/2024", {"Spuntino", "Frutta", "Mela", 50.0, 150.0, 200.0});
    aggiungi(cn(), "01/01/2024", {"Merenda", "Frutta", "Pera", 50.0, 100.0, 100.0});
    // The same meal on the next day, with large grams, must not enter 01/01/2024's Cena.
    aggiungi(cn(), "02/01/2024", {"Cena", "Pesce", "Orata", 120.0, 500.0, 500.0});

    const QList<PastoGiorno> pasti = pastiGiorno(cn(), "01/01/2024");

    ASSERT_EQ(pasti.size(), 5);
    EXPECT_EQ(pasti[0].pasto, "Cena");
    EXPECT_DOUBLE_EQ(*pasti[0].donna, 123); // recomputed, not the stored 1000
    EXPECT_DOUBLE_EQ(*pasti[0].uomo, 183);
    EXPECT_EQ(pasti[1].pasto, "Colazione");
    EXPECT_EQ(pasti[2].pasto, "pranzo"); // "pranzo" and "Pranzo" are one meal, named as its first row
    // Member 1's lunch is 350×80/100 + 900×10/100 = 370, and kcal(2) is member 2's 350 + 90 = 440.
    EXPECT_DOUBLE_EQ(*pasti[2].donna, 370);
    EXPECT_DOUBLE_EQ(*pasti[2].kcal(2), 440);
    EXPECT_EQ(pasti[3].pasto, "Spuntino");
    EXPECT_EQ(pasti[4].pasto, "Merenda");
    // The Mela snack gives 50×150/100 = 75, and a whole number is shown without decimals.
    EXPECT_EQ(testoKcal(pasti[3].donna), "75");
}

TEST_F(GiornoSchedaTest, mealWithoutKcalValuesHasNoneAndADayWithoutRowsNoMeals)
{
    // A null kcal per 100 g leaves the meal with no value, not 0, and its text is empty.
    aggiungi(cn(), "01/01/2024", {"Pranzo", "Pasta", "Acqua", QVariant(), 200.0});
    const QList<PastoGiorno> pasti = pastiGiorno(cn(), "01/01/2024");
    ASSERT_EQ(pasti.size(), 1);
    EXPECT_FALSE(pasti[0].donna.has_value());
    EXPECT_EQ(testoKcal(pasti[0].donna), "");
    EXPECT_TRUE(pastiGiorno(cn(), "02/01/2024").isEmpty());
}

TEST_F(GiornoSchedaTest, daysOfTheViewComeOnceEachNewestDateFirst)
{
    // 01/02/2022 is added twice but listed once. As text, "31/12/2021" would come first in
    // descending order, so the expected order shows the days sorted as dates.
    for (const char *day : {"31/12/2021", "01/02/2022", "15/01/2022", "01/02/2022"})
        aggiungi(cn(), day, {"Pranzo", "Pasta", "Pasta", 350.0, 80.0});
    EXPECT_EQ(giorniScheda(cn()).toList(), QStringList({"01/02/2022", "15/01/2022", "31/12/2021"}));
}

TEST_F(GiornoSchedaTest, memberRowsHoldTheMembersColumnsAndStayUpdatable)
{
    aggiungi(cn(), "01/01/2024", {"Pranzo", "Pasta", "Pasta", 350.0, 80.0, 100.0});
    // Each member's view puts its own grams, nominal kcal and total at fields 5, 1 and 6, and the
    // other member's grams and total at 9 and 10.
    for (int member : {1, 2}) {
        auto rs = righeMembro(fixture.connection(), "01/01/2024", member);
        ASSERT_EQ(rs->fieldCount(), 11) << member;
        EXPECT_EQ(rs->field(5).Name(), colonnaQuantita(member));
        EXPECT_EQ(rs->field(1).Name(), colonnaKcNominale(member));
        EXPECT_EQ(rs->field(6).Name(), colonnaTotale(member));
        // The other member's kcal follow a change of the kcal per 100 g.
        const int other = member == 2 ? 1 : 2;
        EXPECT_EQ(rs->field(9).Name(), colonnaQuantita(other));
        EXPECT_EQ(rs->field(10).Name(), colonnaTotale(other));
        // The grams of the one row tell the two views apart: 80 for member 1 and 100 for member 2.
        EXPECT_DOUBLE_EQ(rs->field(5).Value().toDouble(), member == 1 ? 80 : 100);
        EXPECT_TRUE(rs->isUpdatable());
    }
}

TEST_F(GiornoSchedaTest, aDayAMembersViewAndTheDayList_areEachReadInOneTransaction)
{
    aggiungi(cn(), "01/01/2024", {"Colazione", "Colazione 1", "Latte", 64.0, 200.0, 250.0});
    aggiungi(cn(), "01/01/2024", {"Pranzo", "Pasta", "Pasta", 350.0, 80.0, 100.0});
    aggiungi(cn(), "01/01/2024", {"Cena", "Pesce", "Orata", 120.0, 150.0, 200.0});
    const EngineFileCalls calls;
    const auto connection = fixture.openConnection();
    const struct
    {
        const char *read;
        std::function<void()> run;
    } reads[] = {
        {"the day", [&] { CercaSchedaPranzo(connection, "01/01/2024"); }},
        {"member 1's view", [&] { vistaMembroGiorno(connection, "01/01/2024", 1); }},
        {"member 2's view", [&] { vistaMembroGiorno(connection, "01/01/2024", 2); }},
        {"the day list", [&] { giorniScheda(*connection); }},
    };
    // Their statements prepared and their pages read, as a sheet that has
    // shown a day has them.
    for (const auto &r : reads)
        r.run();
    // Once warmed up, each read must take one shared lock, one path check and one read of the
    // header, and leave no transaction open. More locks or reads would mean that the read was
    // split across transactions or that its pages were not kept.
    for (const auto &r : reads) {
        SCOPED_TRACE(r.read);
        const EngineFileCalls::Counts counts = calls.of(r.run);
        EXPECT_EQ(counts.sharedLocks, 1) << counts;
        EXPECT_EQ(counts.pathChecks, 1) << counts;
        EXPECT_EQ(counts.reads, 1) << "the file's header, its pages kept: " << counts;
        EXPECT_FALSE(connection->inTransaction());
    }
}

TEST_F(GiornoSchedaTest, dayTextWithQuotesIsAPlainValue)
{
    aggiungi(cn(), "01/01/2024", {"Pranzo", "Pasta", "Pasta", 350.0, 80.0});
    // A quote in the day text must match no row and must not widen the query, so both the rows and
    // the totals come back empty, with the total as "0".
    const QString hostile = "01/01/2024' OR '1'='1";
    EXPECT_EQ(CercaSchedaPranzo(fixture.connection(), hostile).righe->RecordCount(), 0);
    EXPECT_EQ(Totali(cn(), hostile).testo1(), "0");
}

} // namespace
} // namespace orvia
