#include "MenuDb.h"

#include "daysheet/AdattaQuantita.h"
#include "db/Connection.h"
#include "menugen/MenuCompiler.h"

#include <gtest/gtest.h>

namespace orvia {
namespace {

const QStringList FullDay{"Latte e biscotti", "Frutta", "Pasta al pomodoro", "Pane comune", "Insalata", "Frutta",
                          "Pollo", "Insalata", "Pane comune", ""};
const Household Two{"Selvira", "Tobrin", "1800", "2500"};
// Pollo's kcal for each member, as its ingredient row holds them.
const double Pollo1 = 110.0 / 100 * 150;
const double Pollo2 = 110.0 / 100 * 180;

void seedDishes(MenuDb &db)
{
    db.addIngredient("Latte e biscotti", "Latte", 64, 200, 250);
    db.addIngredient("Latte e biscotti", "Biscotti", 450, 40, 50);
    db.addIngredient("Frutta", "Mela", 52, 150, 200);
    db.addIngredient("Pasta al pomodoro", "Pasta", 350, 80, 100);
    db.addIngredient("Pasta al pomodoro", "Pomodoro", 20, 100, 120);
    db.addIngredient("Pasta al pomodoro", "Olio", 900, 10, 15);
    // Stored out of name order: the bread slots take the first by name.
    db.addIngredient("Pane comune", "Sale", 0, 1, 1);
    db.addIngredient("Pane comune", "Lievito", 300, 2, 2);
    db.addIngredient("Pane comune", "Farina", 340, 45, 55);
    db.addIngredient("Insalata", "Lattuga", 15, 80, 100);
    db.addIngredient("Pollo", "Pollo", 110, 150, 180);
}

class MenuCompilerTest : public ::testing::Test
{
protected:
    void SetUp() override { seedDishes(db); }

    CompileResult compile(const QString &from, const QString &to, const Household &household = Two,
                          bool balance = false, const CompileProgress &progress = {})
    {
        return MenuCompiler(db.connection()).compile({from, to, balance}, household, progress);
    }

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

TEST_F(MenuCompilerTest, members_getTheirGramsAndTodaysTargetsOrZeroWithoutMemberTwo)
{
    struct Case
    {
        Household household;
        QVariantList pollo; // quantita, KcNominale, Totale1, quantita2, KcNominale2, Totale2
    } const cases[] = {
        {Two, {150.0, 1800.0, Pollo1, 180.0, 2500.0, Pollo2}},
        {{"Selvira", "Tobrin", "1750,5", "2.400"}, {150.0, 1750.5, Pollo1, 180.0, 2.4, Pollo2}},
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
        EXPECT_EQ(rows[0][6], 110.0);
    }
}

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

TEST_F(MenuCompilerTest, range_replacesEverySheetDayReadAsADateOfTheRange)
{
    db.addMenuDay(QDate(2023, 3, 5), {"", "", "", "", "", "", "Pollo"});
    for (const char *day : {"05/03/2023", "6/3/2023", "07/03/2023", "04/03/2023", "08/03/2023", "non è un giorno"})
        db.addSheetRow(QString::fromUtf8(day));

    ASSERT_EQ(compile("05/03/2023", "07/03/2023").outcome, CompileResult::Outcome::Compiled);

    EXPECT_EQ(rowsOf("05/03/2023"), QStringList({"Cena/Pollo/Pollo"}));
    EXPECT_EQ(db.connection()
                  .query("SELECT dataInserimento FROM SchedaPranzo WHERE Piatto = 'Vecchio' ORDER BY ID"),
              QList<QVariantList>({{"04/03/2023"}, {"08/03/2023"}, {QString::fromUtf8("non è un giorno")}}));
}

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

TEST_F(MenuCompilerTest, dishWithoutIngredientRows_addsNothingAndIsNamed)
{
    db.addMenuDay(QDate(2023, 3, 5), {"Latte e biscotti", "", "Fantasma", "", "", "", "Fantasma"});
    const CompileResult result = compile("05/03/2023", "05/03/2023");
    ASSERT_EQ(result.outcome, CompileResult::Outcome::Compiled);
    EXPECT_EQ(result.rows, 2);
    EXPECT_EQ(result.notices, QStringList({"Il piatto \"Fantasma\" non ha ingredienti: non è stato compilato."}));
}

TEST_F(MenuCompilerTest, refusals_sayWhyAndChangeNothing)
{
    db.addMenuDay(QDate(2023, 3, 5), FullDay);
    db.addSheetRow("05/03/2023");
    struct Case
    {
        const char *from;
        Household household;
        const char *message;
    } const cases[] = {
        {"05/03/2023", {"Selvira", "", "", ""},
         "Il fabbisogno giornaliero di Selvira (\"\") non è un numero: correggilo in Anagrafica, nessun menu è stato "
         "compilato."},
        {"05/03/2023", {"Selvira", " Tobrin ", "1800", "tanti"},
         "Il fabbisogno giornaliero di Tobrin (\"tanti\") non è un numero: correggilo in Anagrafica, nessun menu è "
         "stato compilato."},
        {"5 marzo", Two, "La data iniziale \"5 marzo\" non è una data valida (gg/mm/aaaa)."},
    };
    for (const Case &c : cases) {
        const CompileResult result = compile(QString::fromUtf8(c.from), "05/03/2023", c.household);
        EXPECT_EQ(result.outcome, CompileResult::Outcome::Refused);
        EXPECT_EQ(result.message, QString::fromUtf8(c.message));
        EXPECT_EQ(rowsOf("05/03/2023"), QStringList({"Pranzo/Vecchio/Pane"}));
    }
}

TEST_F(MenuCompilerTest, unreadableMenuDate_refusesBeforeWriting)
{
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
    db.connection().execute("CREATE TRIGGER refuse_row BEFORE INSERT ON SchedaPranzo WHEN NEW.dataInserimento = "
                            "'06/03/2023' AND NEW.Alimento = 'Pollo' BEGIN SELECT RAISE(ABORT, 'row refused'); END");

    const CompileResult result = compile("05/03/2023", "06/03/2023");

    EXPECT_EQ(result.outcome, CompileResult::Outcome::Refused);
    EXPECT_TRUE(result.message.startsWith("Errore del database, nessun menu è stato compilato: "));
    EXPECT_TRUE(result.message.contains("row refused"));
    EXPECT_EQ(rowsOf("05/03/2023"), QStringList({"Pranzo/Vecchio/Pane"}));
    EXPECT_EQ(rowsOf("06/03/2023"), QStringList({"Pranzo/Vecchio/Pane"}));
}

TEST_F(MenuCompilerTest, balancing_fitsEachCompiledDayAsTheDayBalancingDoes)
{
    const QStringList days{"05/03/2023", "06/03/2023"};
    const QString columns = "ID, quantita, Totale1, quantita2, Totale2";
    const Household targets{"Selvira", "Tobrin", "1800", "1500"};

    // The same days compiled plain, then balanced one by one.
    MenuDb expected;
    seedDishes(expected);
    for (MenuDb *target : {&db, &expected}) {
        target->addMenuDay(QDate(2023, 3, 5), FullDay);
        target->addMenuDay(QDate(2023, 3, 6), FullDay.mid(0, 7));
    }
    ASSERT_EQ(MenuCompiler(expected.connection()).compile({days[0], days[1], false}, targets).outcome,
              CompileResult::Outcome::Compiled);
    for (const QString &day : days)
        AdattaQuantita(expected.connection(), day, true, true,
                       {targets.kcal1, targets.kcal2, targets.nome1, targets.nome2});

    QStringList started;
    int steps = 0;
    const CompileResult result =
        compile(days[0], days[1], targets, true, {[&](const QString &day) { started << day; }, [&] { ++steps; }});

    ASSERT_EQ(result.outcome, CompileResult::Outcome::Compiled);
    EXPECT_EQ(started, days);
    EXPECT_EQ(steps, 4);
    for (const QString &day : days) {
        EXPECT_EQ(db.sheetRows(day, columns), expected.sheetRows(day, columns)) << day.toStdString();
        const double total1 = db.connection()
                                  .scalar("SELECT sum(Totale1) FROM SchedaPranzo WHERE dataInserimento = ?", {day})
                                  .toDouble();
        EXPECT_GE(total1, 1800);
    }
    // Without balancing the grams stay the dishes' own, one step per day.
    steps = 0;
    ASSERT_EQ(compile(days[0], days[1], targets, false, {{}, [&] { ++steps; }}).outcome,
              CompileResult::Outcome::Compiled);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(db.sheetRows(days[0], "quantita").first().first(), 40.0);
}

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
