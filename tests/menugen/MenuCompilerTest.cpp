/*
 * Tests MenuCompiler.compile, which turns the menu days of a date range into per-food rows of
 * SchedaPranzo for one or two household members. A day's stored rows are replaced, and balancing,
 * when asked, adjusts each member's grams towards a daily target. The cases check the row order,
 * the grams and kcal stored, and the outcomes Compiled, NothingToCompile and Refused with their
 * messages, notices and remarks. They also check that any refusal or failed write leaves the old
 * sheet rows untouched. The progress callbacks report each started day and each step.
 */
#include "CompilerDishes.h"
#include "MenuDb.h"

#include "daysheet/AdattaQuantita.h"
#include "db/Connection.h"
#include "menugen/MenuCompiler.h"

#include <gtest/gtest.h>

namespace orvia {
namespace {

// Pollo's kcal for each member, as its ingredient row holds them.
const double Pollo1 = 110.0 / 100 * 150;
// Pollo holds 110 kcal per 100 g, so member one's 150 g give 165 kcal and member two's 180 g give
// 198 kcal.
const double Pollo2 = 110.0 / 100 * 180;

class MenuCompilerTest : public ::testing::Test
{
protected:
    void SetUp() override { seedDishes(db); }

    // Each call builds a new MenuCompiler on the fixture's connection. By default it compiles for
    // the household Two, without balancing.
    CompileResult compile(const QString &from, const QString &to, const Household &household = Two,
                          bool balance = false, const CompileProgress &progress = {})
    {
        return MenuCompiler(db.connection()).compile({from, to, balance}, household, progress);
    }

    // Each row is flattened to meal/dish/food, in the order sheetRows returns it.
    QStringList rowsOf(const QString &day)
    {
        QStringList rows;
        for (const QVariantList &row : db.sheetRows(day, "PranzoCenaSpuntino, Piatto, Alimento"))
            rows << row[0].toString() + "/" + row[1].toString() + "/" + row[2].toString();
        return rows;
    }

    MenuDb db;
};

TEST_F(MenuCompilerTest, menuDay_addsTheIngredientRowsOfEachSlotInOrder)
{
    db.addMenuDay(QDate(2023, 3, 5), FullDay);

    const CompileResult result = compile("05/03/2023", "05/03/2023");

    ASSERT_EQ(result.outcome, CompileResult::Outcome::Compiled) << result.message.toStdString();
    EXPECT_EQ(result.days, 1);
    // FullDay's dishes add 12 rows, and Frutta's Mela appears twice because the day has two snack
    // slots.
    EXPECT_EQ(result.rows, 12);
    EXPECT_TRUE(result.notices.isEmpty());
    EXPECT_EQ(rowsOf("05/03/2023"), QStringList({
                                        "Colazione/Latte e biscotti/Biscotti",
                                        "Colazione/Latte e biscotti/Latte",
                                        "Spuntino/Frutta/Mela",
                                        "Pranzo/Pasta al pomodoro/Olio",
                                        "Pranzo/Pasta al pomodoro/Pasta",
                                        "Pranzo/Pasta al pomodoro/Pomodoro",
                                        "Pranzo/Pane comune/Farina",
                                        "Pranzo/Insalata/Lattuga",
                                        "Spuntino/Frutta/Mela",
                                        "Cena/Pollo/Pollo",
                                        "Cena/Insalata/Lattuga",
                                        "Cena/Pane comune/Farina",
                                    }));
}

// Two meals of 100 foods each give 200 rows for one day. The second compile must replace the first
// compile's rows, not add to them, and must list the day once in GiorniScheda.
TEST_F(MenuCompilerTest, dayOfMoreRowsThanOneStatementHolds_keepsEveryRowInOrder_alsoWhenCompiledAgain)
{
    QStringList expected;
    for (const char *meal : {"Pranzo", "Cena"}) {
        for (int i = 0; i < 100; ++i)
            expected << QStringLiteral("%1/Minestrone/Verdura %2").arg(QLatin1String(meal)).arg(i, 3, 10, QLatin1Char('0'));
    }
    for (int i = 0; i < 100; ++i)
        db.addIngredient("Minestrone", QStringLiteral("Verdura %1").arg(i, 3, 10, QLatin1Char('0')), 20, 50, 60);
    db.addMenuDay(QDate(2023, 3, 5), {"", "", "Minestrone", "", "", "", "Minestrone"});

    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        const CompileResult result = compile("05/03/2023", "05/03/2023");
        ASSERT_EQ(result.outcome, CompileResult::Outcome::Compiled) << result.message.toStdString();
        EXPECT_EQ(result.rows, 200);
        EXPECT_EQ(rowsOf("05/03/2023"), expected);
        EXPECT_EQ(db.connection().query("SELECT dataInserimento FROM GiorniScheda"), QList<QVariantList>({{"05/03/2023"}}));
    }
}

// The targets are parsed as follows. "1750,5" and "2400.0" both read as numbers, while "molte" and
// "2.400" are stored as no target. A blank or empty second name zeroes all of member two's grams,
// kcal and target. The grams and kcal themselves stay Pollo's own because nothing is balanced.
TEST_F(MenuCompilerTest, members_getTheirGramsAndTodaysTargetsOrZeroWithoutMemberTwo)
{
    struct Case
    {
        Household household;
        QVariantList pollo; // quantita, KcNominale, Totale1, quantita2, KcNominale2, Totale2
    } const cases[] = {
        {Two, {150.0, 1800.0, Pollo1, 180.0, 2500.0, Pollo2}},
        {{"Selvira", "Tobrin", "1750,5", "2400.0"}, {150.0, 1750.5, Pollo1, 180.0, 2400.0, Pollo2}},
        // A target the balancing does not take is stored as no target: 2.4
        // kcal is not what "2.400" meant.
        {{"Selvira", "Tobrin", "1750,5", "2.400"}, {150.0, 1750.5, Pollo1, 180.0, QVariant(), Pollo2}},
        {{"Selvira", "Tobrin", "molte", "2500"}, {150.0, QVariant(), Pollo1, 180.0, 2500.0, Pollo2}},
        {{"Selvira", "", "1800", "2500"}, {150.0, 1800.0, Pollo1, 0.0, 0.0, 0.0}},
        {{"Selvira", "   ", "1800", ""}, {150.0, 1800.0, Pollo1, 0.0, 0.0, 0.0}},
    };
    db.addMenuDay(QDate(2023, 3, 5), {"", "", "", "", "", "", "Pollo"});
    for (const Case &c : cases) {
        ASSERT_EQ(compile("05/03/2023", "05/03/2023", c.household).outcome, CompileResult::Outcome::Compiled);
        const auto rows =
            db.sheetRows("05/03/2023", "quantita, KcNominale, Totale1, quantita2, KcNominale2, Totale2, KC100gr");
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].mid(0, 6), c.pollo) << c.household.nome2.toStdString() << c.household.kcal1.toStdString();
        // KC100gr copies the ingredient's 110 whatever the household.
        EXPECT_EQ(rows[0][6], 110.0);
    }
}

// With balancing on and a one-member household, member one's kcal must reach the 1800 target, and
// member two's columns must stay zero.
TEST_F(MenuCompilerTest, oneMemberBalancing_fitsMemberOneAndLeavesMemberTwoAtZero)
{
    // A blank second name and an empty second target, as a one-member profile holds them.
    const Household one{"Selvira", "   ", "1800", ""};
    db.addMenuDay(QDate(2023, 3, 5), FullDay);
    int steps = 0;

    const CompileResult result = compile("05/03/2023", "05/03/2023", one, true, {{}, [&] { ++steps; }});

    ASSERT_EQ(result.outcome, CompileResult::Outcome::Compiled) << result.message.toStdString();
    // One step for the compiled day and one for its balancing.
    EXPECT_EQ(steps, 2);
    double total1 = 0;
    for (const QVariantList &row : db.sheetRows("05/03/2023", "Totale1, quantita2, KcNominale2, Totale2")) {
        total1 += row[0].toDouble();
        EXPECT_EQ(row.mid(1), QVariantList({0.0, 0.0, 0.0}));
    }
    EXPECT_GE(total1, 1800);
}

// Only 05/03 has a menu, yet the sheet rows of 05, 6/3 and the tab-padded 07/03 are deleted
// because each reads as a date of the range. The rows of 04/03, 06/03/2022, 08/03 and the text
// that is no date are kept. The same result is required with or without the GiorniScheda table.
TEST(MenuCompilerRange, replacesEverySheetDayReadAsADateOfTheRange_withOrWithoutTheTableOfDays)
{
    for (const bool dayTable : {true, false}) {
        SCOPED_TRACE(dayTable ? "table of days" : "a database whose upgrade could not add the table of days");
        MenuDb db;
        seedDishes(db);
        if (!dayTable)
            FixtureDb::dropDayTable(db.connection());
        db.addMenuDay(QDate(2023, 3, 5), {"", "", "", "", "", "", "Pollo"});
        for (const char *day : {"05/03/2023", "6/3/2023", "04/03/2023", "\t07/03/2023 ", "06/03/2022", "08/03/2023",
                                "non è un giorno"})
            db.addSheetRow(QString::fromUtf8(day));

        ASSERT_EQ(MenuCompiler(db.connection()).compile({"05/03/2023", "07/03/2023", false}, Two).outcome,
                  CompileResult::Outcome::Compiled);

        EXPECT_EQ(db.connection().query("SELECT PranzoCenaSpuntino, Piatto, Alimento FROM SchedaPranzo "
                                        "WHERE dataInserimento = '05/03/2023'"),
                  QList<QVariantList>({{"Cena", "Pollo", "Pollo"}}));
        EXPECT_EQ(db.connection()
                      .query("SELECT dataInserimento FROM SchedaPranzo WHERE Piatto = 'Vecchio' ORDER BY ID"),
                  QList<QVariantList>(
                      {{"04/03/2023"}, {"06/03/2022"}, {"08/03/2023"}, {QString::fromUtf8("non è un giorno")}}));
        if (dayTable) {
            // The days compiled again stayed listed; those replaced by another spelling left.
            EXPECT_EQ(db.connection().query("SELECT dataInserimento FROM GiorniScheda ORDER BY dataInserimento"),
                      db.connection().query("SELECT DISTINCT dataInserimento FROM SchedaPranzo "
                                            "ORDER BY dataInserimento"));
        }
    }
}

// 06 to 07 March has no menu day, and the reversed 07 to 05 range holds no day at all. Both report
// NothingToCompile and leave the one sheet row in place.
TEST_F(MenuCompilerTest, rangeWithoutMenuDays_deletesNothing)
{
    db.addMenuDay(QDate(2023, 3, 5), FullDay);
    db.addSheetRow("06/03/2023");
    for (const auto &[from, to] : {std::pair{"06/03/2023", "07/03/2023"}, std::pair{"07/03/2023", "05/03/2023"}}) {
        const CompileResult result = compile(from, to);
        EXPECT_EQ(result.outcome, CompileResult::Outcome::NothingToCompile);
        EXPECT_EQ(result.message, "Non hai ancora generato i menu da compilare");
        EXPECT_EQ(db.count("SchedaPranzo"), 1);
    }
}

// The menu days exist but add no row, so the message gains a second line, after "\r\n", naming the
// range. The old rows of 05 and 07 stay. Menu and SchedaPranzo are emptied first so each case
// starts alone.
TEST_F(MenuCompilerTest, menuDaysThatAddNoRow_deleteNothing)
{
    const struct Case
    {
        const char *name;
        QStringList dishes;
    } cases[] = {
        {"every slot empty", {}},
        {"dishes without ingredient rows", {"Fantasma", "", "Spettro", "", "", "", "Fantasma"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db.connection().execute("DELETE FROM Menu");
        db.connection().execute("DELETE FROM SchedaPranzo");
        db.addMenuDay(QDate(2023, 3, 5), c.dishes);
        db.addMenuDay(QDate(2023, 3, 6), c.dishes);
        db.addSheetRow("05/03/2023");
        db.addSheetRow("07/03/2023");

        const CompileResult result = compile("05/03/2023", "07/03/2023", Two, true);

        EXPECT_EQ(result.outcome, CompileResult::Outcome::NothingToCompile);
        EXPECT_EQ(result.message, "Non hai ancora generato i menu da compilare\r\nNei menu dal 05/03/2023 al "
                                  "07/03/2023 non c'è alcun piatto con ingredienti: il diario non è stato toccato.");
        EXPECT_EQ(rowsOf("05/03/2023"), QStringList({"Pranzo/Vecchio/Pane"}));
        EXPECT_EQ(rowsOf("07/03/2023"), QStringList({"Pranzo/Vecchio/Pane"}));
    }
}

// 04/03 and 30/03 fall outside the range. The four days inside must be started and stored in date
// order, whatever their insertion order, and the day written with a time still counts.
TEST_F(MenuCompilerTest, menuDaysStoredOutOfDateOrder_areAllCompiledInDateOrder)
{
    const QStringList supper{"", "", "", "", "", "", "Pollo"};
    for (const QDate &day : {QDate(2023, 3, 17), QDate(2023, 3, 5), QDate(2023, 3, 30), QDate(2023, 3, 6),
                             QDate(2023, 3, 4)})
        db.addMenuDay(day, supper);
    // A menu day stored with a time of day is still a day of the range.
    db.connection().execute("INSERT INTO Menu (DataMenu, Cena) VALUES ('2023-03-10 00:00:00', 'Pollo')");
    QStringList started;

    const CompileResult result =
        compile("05/03/2023", "17/03/2023", Two, false, {[&](const QString &day) { started << day; }, {}});

    ASSERT_EQ(result.outcome, CompileResult::Outcome::Compiled);
    const QStringList expected{"05/03/2023", "06/03/2023", "10/03/2023", "17/03/2023"};
    EXPECT_EQ(started, expected);
    EXPECT_EQ(result.days, 4);
    QStringList stored;
    for (const QVariantList &row : db.connection().query("SELECT dataInserimento FROM SchedaPranzo ORDER BY ID"))
        stored << row[0].toString();
    EXPECT_EQ(stored, expected);
}

TEST_F(MenuCompilerTest, dishWithoutIngredientRows_addsNothingAndIsNamed)
{
    // Fantasma fills both lunch and dinner but is named in a single notice. The 2 rows come from
    // Latte e biscotti alone.
    db.addMenuDay(QDate(2023, 3, 5), {"Latte e biscotti", "", "Fantasma", "", "", "", "Fantasma"});
    const CompileResult result = compile("05/03/2023", "05/03/2023");
    ASSERT_EQ(result.outcome, CompileResult::Outcome::Compiled);
    EXPECT_EQ(result.rows, 2);
    EXPECT_EQ(result.notices, QStringList({"Il piatto \"Fantasma\" non ha ingredienti: non è stato compilato."}));
}

// A dish whose stored kcal disagree with its grams, or that has no grams for
// a member, gives rows whose kcal are those of their grams, balanced or not;
// a dish with negative grams refuses the compilation, naming the dish and
// the food, and the sheet keeps its rows.
TEST_F(MenuCompilerTest, compiledRowsTakeTheKcalOfTheirGrams_andNegativeGramsRefuseTheCompilation)
{
    // Brodo's stored Totale1 of 999 gives way to its grams: 200 g at 10 kcal per 100 g is 20 kcal.
    // Its NULL second grams give NULL kcal. Ceci store 30 × 3.16 = 94.8 and 40 × 3.16 = 126.4
    // kcal. Farro's −5 g for member two triggers the refusal below.
    db.connection().execute("INSERT INTO Piatti (Piatto, Alimento, KC100gr, quantita, Totale1, quantita2, Totale2) "
                            "VALUES ('Minestra', 'Brodo', 10, 200, 999, NULL, 55), "
                            "('Minestra', 'Ceci', 316, 30, 1, 40, 2), ('Farro', 'Farro', 335, 60, 201, -5, 0)");
    const QList<QVariantList> minestra{{200.0, 20.0, QVariant(), QVariant()},
                                       {30.0, 316.0 / 100 * 30, 40.0, 316.0 / 100 * 40}};
    const QString columns = "quantita, Totale1, quantita2, Totale2";
    db.addMenuDay(QDate(2023, 3, 5), {"", "", "Minestra"});
    for (bool balance : {false, true}) {
        SCOPED_TRACE(balance);
        // Targets the day cannot reach leave its grams as composed.
        ASSERT_EQ(compile("05/03/2023", "05/03/2023", {"Selvira", "Tobrin", "9000", "9000"}, balance).outcome,
                  CompileResult::Outcome::Compiled);
        EXPECT_EQ(db.sheetRows("05/03/2023", columns), minestra);
    }

    db.addMenuDay(QDate(2023, 3, 6), {"", "", "Farro"});
    // The range now includes Farro's day, so the whole compile is refused. Even 05/03, compiled
    // before it, keeps the two Minestra rows written earlier.
    const CompileResult result = compile("05/03/2023", "06/03/2023");
    EXPECT_EQ(result.outcome, CompileResult::Outcome::Refused);
    EXPECT_EQ(result.message, "La quantità di Farro nel piatto \"Farro\" è negativa (-5 g): nulla è stato scritto "
                              "nel diario. Correggila nella ricetta del piatto.");
    EXPECT_EQ(db.sheetRows("05/03/2023", columns), minestra);
    EXPECT_EQ(db.count("SchedaPranzo"), 2);
}

// Each bad text is named in the message, whether it is the start or the end. The old row of 05/03
// is left as it was.
TEST_F(MenuCompilerTest, rangeThatIsNoDate_isRefusedAndChangesNothing)
{
    db.addMenuDay(QDate(2023, 3, 5), FullDay);
    db.addSheetRow("05/03/2023");
    struct Case
    {
        const char *from;
        const char *to;
        const char *message;
    } const cases[] = {
        {"5 marzo", "05/03/2023", "La data iniziale \"5 marzo\" non è una data valida (gg/mm/aaaa)."},
        {"05/03/2023", "31/02/2023", "La data finale \"31/02/2023\" non è una data valida (gg/mm/aaaa)."},
    };
    for (const Case &c : cases) {
        const CompileResult result = compile(QString::fromUtf8(c.from), QString::fromUtf8(c.to));
        EXPECT_EQ(result.outcome, CompileResult::Outcome::Refused);
        EXPECT_EQ(result.message, QString::fromUtf8(c.message));
        EXPECT_EQ(rowsOf("05/03/2023"), QStringList({"Pranzo/Vecchio/Pane"}));
    }
}

// The grams and kcal of each member over a day's rows.
QList<QVariantList> gramsAndKcal(MenuDb &db, const QString &day)
{
    return db.sheetRows(day, "quantita, Totale1, quantita2, Totale2");
}

// Each case compiles the same day twice: unbalanced into the separate database composed, and
// balanced into the fixture's. For each member, the grams and kcal column pair is compared row by
// row. A member whose target is accepted must differ from composed, and one that is refused must
// match it. Judging from the remarks, accepted targets run from 500 to 10,000.
TEST_F(MenuCompilerTest, targetsTheBalancingRefuses_leaveTheirMemberAsComposedAndAreNamed)
{
    struct Case
    {
        const char *name;
        Household household;
        QStringList remarks;
        std::array<bool, 2> balanced;
    } const cases[] = {
        {"thousands written with a point", {"Selvira", "Tobrin", "1800", "2.400"},
         {"Tobrin non è stato bilanciato: il fabbisogno giornaliero \"2.400\" non è un numero da 500 a 10.000 "
          "(correggilo in Anagrafica)."},
         {true, false}},
        {"zero", {"Selvira", "Tobrin", "1800", "0"},
         {"Tobrin non è stato bilanciato: il fabbisogno giornaliero \"0\" non è un numero da 500 a 10.000 "
          "(correggilo in Anagrafica)."},
         {true, false}},
        {"no number", {"Selvira", "Tobrin", "molte", "2500"},
         {"Selvira non è stato bilanciato: il fabbisogno giornaliero \"molte\" non è un numero da 500 a 10.000 "
          "(correggilo in Anagrafica)."},
         {false, true}},
        {"both", {"Selvira", "Tobrin", "", "20000"},
         {"Selvira non è stato bilanciato: il fabbisogno giornaliero \"\" non è un numero da 500 a 10.000 "
          "(correggilo in Anagrafica).",
          "Tobrin non è stato bilanciato: il fabbisogno giornaliero \"20000\" non è un numero da 500 a 10.000 "
          "(correggilo in Anagrafica)."},
         {false, false}},
        // Member 2 of a one-member household is no member to speak of.
        {"one member", {"Selvira", " ", "1800", ""}, {}, {true, false}},
        {"one member without a name", {" ", "", "1800", ""},
         {"Il primo componente non è stato bilanciato: manca il suo nome in Anagrafica."}, {false, false}},
    };
    db.addMenuDay(QDate(2023, 3, 5), FullDay);
    // composed is compiled again for every case, and each compile replaces that day's rows from
    // the case before.
    MenuDb composed;
    seedDishes(composed);
    composed.addMenuDay(QDate(2023, 3, 5), FullDay);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(MenuCompiler(composed.connection()).compile({"05/03/2023", "05/03/2023", false}, c.household).outcome,
                  CompileResult::Outcome::Compiled);

        const CompileResult result = compile("05/03/2023", "05/03/2023", c.household, true);

        ASSERT_EQ(result.outcome, CompileResult::Outcome::Compiled);
        EXPECT_EQ(result.remarks, c.remarks);
        const auto rows = gramsAndKcal(db, "05/03/2023");
        const auto asComposed = gramsAndKcal(composed, "05/03/2023");
        ASSERT_EQ(rows.size(), asComposed.size());
        for (int member = 0; member < 2; ++member) {
            bool same = true;
            for (int r = 0; r < rows.size(); ++r)
                same &= rows[r].mid(member * 2, 2) == asComposed[r].mid(member * 2, 2);
            // A one-member household's member 2 is all zeros either way.
            if (!c.household.twoMembers() && member == 1)
                continue;
            EXPECT_EQ(same, !c.balanced[static_cast<size_t>(member)]) << "member " << member + 1;
        }
    }
}

TEST_F(MenuCompilerTest, daysWhoseTargetIsOutOfReach_areCountedInTheRemarks)
{
    // Only water moves: raising adds grams and no kcal.
    db.addIngredient("Acqua", "Acqua", 0, 500, 500);
    db.addIngredient("Acqua", "Limone", 30, 10, 10);
    const QStringList water{"Acqua"};
    // 05 and 07 March hold only Acqua, while 06 holds FullDay. The remark therefore counts 2
    // out-of-reach days for each named member.
    db.addMenuDay(QDate(2023, 3, 5), water);
    db.addMenuDay(QDate(2023, 3, 6), FullDay);
    db.addMenuDay(QDate(2023, 3, 7), water);
    const struct Case
    {
        Household household;
        QStringList remarks;
    } cases[] = {
        {Two, {"Il fabbisogno di Selvira non è raggiungibile in 2 giorni: le sue quantità restano quelle dei piatti.",
               "Il fabbisogno di Tobrin non è raggiungibile in 2 giorni: le sue quantità restano quelle dei piatti."}},
        {{"Selvira", "", "1800", ""},
         {"Il fabbisogno di Selvira non è raggiungibile in 2 giorni: le sue quantità restano quelle dei piatti."}},
    };
    for (const Case &c : cases) {
        const CompileResult result = compile("05/03/2023", "07/03/2023", c.household, true);
        ASSERT_EQ(result.outcome, CompileResult::Outcome::Compiled);
        EXPECT_EQ(result.remarks, c.remarks);
    }
    // With only 05/03 left, the remark speaks of 1 giorno, in the singular.
    db.connection().execute("DELETE FROM Menu WHERE DataMenu > '2023-03-05'");
    EXPECT_EQ(compile("05/03/2023", "05/03/2023", Two, true).remarks,
              QStringList({"Il fabbisogno di Selvira non è raggiungibile in 1 giorno: le sue quantità restano quelle "
                           "dei piatti.",
                           "Il fabbisogno di Tobrin non è raggiungibile in 1 giorno: le sue quantità restano quelle "
                           "dei piatti."}));
}

TEST_F(MenuCompilerTest, unreadableMenuDate_refusesBeforeWriting)
{
    // The x makes the menu's date unreadable. The compile refuses before writing, so the sheet row
    // of 05/03 survives.
    db.connection().execute("INSERT INTO Menu (DataMenu, Cena) VALUES ('2023-03-05x', 'Pollo')");
    db.addSheetRow("05/03/2023");
    const CompileResult result = compile("05/03/2023", "05/03/2023");
    EXPECT_EQ(result.outcome, CompileResult::Outcome::Refused);
    EXPECT_EQ(result.message, "La data di un menu (\"2023-03-05x\") non è leggibile: nessun menu è stato compilato.");
    EXPECT_EQ(db.count("SchedaPranzo"), 1);
}

TEST_F(MenuCompilerTest, refusedDatabaseWrite_keepsTheOldSheetRows)
{
    db.addMenuDay(QDate(2023, 3, 5), FullDay);
    db.addMenuDay(QDate(2023, 3, 6), FullDay);
    db.addSheetRow("05/03/2023");
    db.addSheetRow("06/03/2023");
    // The trigger aborts only the Pollo row of 06/03. That insert comes after 05/03's rows in the
    // same compile, so passing needs the whole write to be undone.
    db.connection().execute("CREATE TRIGGER refuse_row BEFORE INSERT ON SchedaPranzo WHEN NEW.dataInserimento = "
                            "'06/03/2023' AND NEW.Alimento = 'Pollo' BEGIN SELECT RAISE(ABORT, 'row refused'); END");

    const CompileResult result = compile("05/03/2023", "06/03/2023");

    EXPECT_EQ(result.outcome, CompileResult::Outcome::Refused);
    // The message joins the fixed prefix with the database's own error text.
    EXPECT_TRUE(result.message.startsWith("Errore del database, nessun menu è stato compilato: "));
    EXPECT_TRUE(result.message.contains("row refused"));
    EXPECT_EQ(rowsOf("05/03/2023"), QStringList({"Pranzo/Vecchio/Pane"}));
    EXPECT_EQ(rowsOf("06/03/2023"), QStringList({"Pranzo/Vecchio/Pane"}));
}

// Each case builds two equal databases. One is compiled with balancing. The other is compiled
// plain and then balanced day by day by AdattaQuantita with the same targets and names. Their rows
// must match column by column, ID included.
TEST_F(MenuCompilerTest, balancing_fitsEachCompiledDayAsTheDietSheetBalancesTheSameRows)
{
    const QStringList days{"05/03/2023", "06/03/2023", "07/03/2023"};
    const QString columns = "ID, PranzoCenaSpuntino, Piatto, Alimento, KC100gr, quantita, KcNominale, Totale1, "
                            "quantita2, KcNominale2, Totale2";
    struct Case
    {
        const char *name;
        Household household;
    } const cases[] = {
        {"member 1 raised, member 2 lowered", {"Selvira", "Tobrin", "1800", "1500"}},
        {"member 1 lowered, member 2 raised", {"Selvira", "Tobrin", "900", "2600"}},
        {"one member", {"Selvira", "", "1200", ""}},
        {"far from the dishes", {"Selvira", "Tobrin", "9500", "600"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The same days compiled plain, then balanced one by one as the
        // diet sheet balances a stored day.
        MenuDb compiled;
        MenuDb expected;
        for (MenuDb *target : {&compiled, &expected}) {
            seedDishes(*target);
            target->addIngredient("Acqua", "Acqua", 0, 500, 500);
            target->addMenuDay(QDate(2023, 3, 5), FullDay);
            target->addMenuDay(QDate(2023, 3, 6), FullDay.mid(0, 7));
            target->addMenuDay(QDate(2023, 3, 7), {"Acqua", "Frutta", "Pollo"});
        }
        const Household &h = c.household;
        ASSERT_EQ(MenuCompiler(expected.connection()).compile({days.first(), days.last(), false}, h).outcome,
                  CompileResult::Outcome::Compiled);
        const auto plain = expected.sheetRows(days.first(), "quantita, quantita2");
        // AdattaQuantita balances one stored day at a time, so each compiled day needs its own
        // call.
        for (const QString &day : days)
            AdattaQuantita(expected.connection(), day, true, true, {h.kcal1, h.kcal2, h.nome1, h.nome2});
        // The case is worth its name: the balancing moved grams.
        ASSERT_NE(expected.sheetRows(days.first(), "quantita, quantita2"), plain);

        QStringList started;
        int steps = 0;
        const CompileResult result = MenuCompiler(compiled.connection())
                                         .compile({days.first(), days.last(), true}, h,
                                                  {[&](const QString &day) { started << day; }, [&] { ++steps; }});

        ASSERT_EQ(result.outcome, CompileResult::Outcome::Compiled);
        EXPECT_EQ(started, days);
        // One step per compiled day and one per balanced day.
        EXPECT_EQ(steps, 6);
        for (const QString &day : days)
            EXPECT_EQ(compiled.sheetRows(day, columns), expected.sheetRows(day, columns)) << day.toStdString();
    }
}

TEST_F(MenuCompilerTest, withoutBalancing_theGramsAreTheDishesOwn)
{
    db.addMenuDay(QDate(2023, 3, 5), FullDay);
    int steps = 0;
    // The targets 900 and "0" would change grams or raise remarks if balancing were on. With it
    // off, they are ignored and only the one compile step is counted.
    const CompileResult result = compile("05/03/2023", "05/03/2023", {"Selvira", "Tobrin", "900", "0"}, false,
                                         {{}, [&] { ++steps; }});
    ASSERT_EQ(result.outcome, CompileResult::Outcome::Compiled);
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(result.remarks.isEmpty());
    QList<QVariantList> grams;
    for (const QVariantList &row : db.sheetRows("05/03/2023", "quantita, quantita2"))
        grams << row;
    EXPECT_EQ(grams.first(), QVariantList({40.0, 50.0}));
    EXPECT_EQ(grams.last(), QVariantList({45.0, 55.0}));
}

// 2024 has 366 days, and with 12 rows each the sheet holds 4392 rows, 29 February included.
TEST_F(MenuCompilerTest, leapYear_compilesEveryDay)
{
    for (QDate day(2024, 1, 1); day.year() == 2024; day = day.addDays(1))
        db.addMenuDay(day, FullDay);
    const CompileResult result = compile("01/01/2024", "31/12/2024");
    ASSERT_EQ(result.outcome, CompileResult::Outcome::Compiled);
    EXPECT_EQ(result.days, 366);
    EXPECT_EQ(db.count("SchedaPranzo"), 366 * 12);
    EXPECT_EQ(rowsOf("29/02/2024").size(), 12);
}

} // namespace
} // namespace orvia
