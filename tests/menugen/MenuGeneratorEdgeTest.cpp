/*
 * Exercises the menu generator's refusals and boundaries: bad dates and frequencies, a database
 * write refused midway, a check-log file that cannot be written, pools left empty, and a leap
 * year. SetUp seeds the catalogue, loads the window's pools, adds one marker menu day and stamps
 * every dish's Ordine with 9. expectNothingChanged then uses these to show that a refused
 * generation left the calendar, the dish order and the breakfast pool position as they were. The
 * empty-pool cases go through generateOn, which alters the catalogue inside a transaction and
 * reloads the pools on it before generating.
 */
#include "GeneratorFixture.h"

#include "db/Connection.h"
#include "db/Transaction.h"
#include "menugen/CheckLog.h"

#include <QDir>
#include <QFileInfo>

namespace orvia {
namespace {

// A catalogue emptied in part, and the settings of a generation on it.
struct EmptyPoolCase
{
    // Shown in the failure trace so that a failing case can be told apart.
    const char *name;
    const char *arrange; // SQL run before the window's pools are opened
    // The end date; the start is always 15/01/2024.
    const char *to;
    MealRequest lunch;
    MealRequest dinner;
    // Whether the meals draw from the favourite dishes.
    bool favourites;
    QStringList lines; // the refusal's lines, or none when the generation runs
};

class MenuGeneratorEdgeTest : public GeneratorFixture
{
protected:
    // The marker day 16/01/2024 falls inside every range that starts on 15/01/2024, and the Ordine
    // of 9 is a baseline: any other value afterwards means the generator wrote a dish's order.
    void SetUp() override
    {
        seedCatalogue();
        loadWindow();
        db.addMenuDay(QDate(2024, 1, 16), {QStringLiteral("Vecchio")});
        db.connection().execute("UPDATE Sostituisci SET Ordine = 9");
    }

    // The file exists once the settings have been saved, which the generator does before it writes
    // the calendar.
    bool checkLogWritten() const { return QFileInfo::exists(folder.path(CheckLog::FileName)); }

    // Generates from 15/01/2024 on the catalogue the case arranges, opened
    // anew as the window's pools; the catalogue and the calendar are rolled
    // back afterwards.
    template<class Check>
    void generateOn(const EmptyPoolCase &c, Check check)
    {
        SCOPED_TRACE(c.name);
        // Opened before the arrange SQL so that the alteration falls inside it. loadWindow must
        // follow that SQL so the pools are read from the altered catalogue.
        db::Transaction arrange(db.connection());
        db.connection().execute(QString::fromLatin1(c.arrange));
        loadWindow();
        // The check runs while the transaction is still open, so it sees the altered catalogue.
        check(generate("15/01/2024", c.to, c.lunch, c.dinner, c.favourites));
    }

    // Nothing of the database changed and the pools stand where they stood.
    void expectNothingChanged(int poolPosition = 0)
    {
        // A lone "Vecchio" means no new menu day was written.
        EXPECT_EQ(db.menuColumn("Colazione"), QStringList({"Vecchio"}));
        EXPECT_EQ(db.connection().scalar("SELECT count(*) FROM Sostituisci WHERE Ordine <> 9").toInt(), 0);
        // Defaults to 0, the position of freshly loaded pools.
        EXPECT_EQ(pools[Pool::Colazione].position(), poolPosition);
    }
};

TEST_F(MenuGeneratorEdgeTest, refusedInputs_writeNothingAndSayWhy)
{
    struct Case
    {
        const char *from;
        const char *to;
        MealRequest lunch;
        MealRequest dinner;
        const char *error;
    } const cases[] = {
        {"15/01/2024", "14/01/2024", {}, {},
         "La data finale 14/01/2024 precede la data iniziale 15/01/2024: nessun menu generato."},
        {"31/02/2024", "07/03/2024", {}, {}, "La data iniziale \"31/02/2024\" non è una data valida (gg/mm/aaaa)."},
        {"15/01/2024", "", {}, {}, "La data finale \"\" non è una data valida (gg/mm/aaaa)."},
        {"15/01/2024", "22/01/2024", {Course::PastaMinestra, "tre"}, {},
         "La frequenza di \"Pasta \\ Minestra\" a pranzo non è un numero: \"tre\"."},
        {"15/01/2024", "22/01/2024", {}, {Course::Carne, ""},
         "La frequenza di \"Carne\" a cena non è un numero: \"\"."},
    };
    // Every case is refused while its input is read, so no check log is written and nothing
    // changes.
    for (const Case &c : cases) {
        const GenerationResult result = generate(QString::fromUtf8(c.from), QString::fromUtf8(c.to), c.lunch, c.dinner);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, QString::fromUtf8(c.error));
        EXPECT_FALSE(checkLogWritten());
        expectNothingChanged();
    }
}

TEST_F(MenuGeneratorEdgeTest, frequencyOfAnUntickedCourse_isNotRead)
{
    // The frequency "tre" would be refused, but Course::None leaves it unparsed.
    EXPECT_TRUE(generate("15/01/2024", "15/01/2024", {Course::None, "tre"}).ok);
}

TEST_F(MenuGeneratorEdgeTest, refusedDatabaseWrite_rollsEverythingBackAndKeepsThePools)
{
    // A first generation moves the breakfast pool to a known position, 1, to compare against after
    // the failure.
    ASSERT_TRUE(generate("01/01/2024", "01/01/2024").ok);
    ASSERT_EQ(pools[Pool::Colazione].position(), 1);
    // Stamped again because the first generation may have changed Ordine.
    db.connection().execute("UPDATE Sostituisci SET Ordine = 9");
    // Only dates after 2024-01-17 are refused, so the generation fails partway through the 15–22
    // range after some days are already inserted.
    db.connection().execute(
        "CREATE TRIGGER refuse_menu BEFORE INSERT ON Menu WHEN NEW.DataMenu > '2024-01-17' "
        "BEGIN SELECT RAISE(ABORT, 'menu refused'); END");

    const GenerationResult result = generate("15/01/2024", "22/01/2024");

    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.startsWith("Errore del database, nessun menu modificato: ")) << result.error.toStdString();
    EXPECT_TRUE(result.error.contains("menu refused"));
    // The earlier day and the marker remain, and every day inserted before the failure is gone.
    EXPECT_EQ(db.menuColumn("DataMenu"), QStringList({"2024-01-01", "2024-01-16"}));
    EXPECT_EQ(db.connection().scalar("SELECT count(*) FROM Sostituisci WHERE Ordine <> 9").toInt(), 0);
    // The pool keeps its position, so the draws made before the failure are undone too.
    EXPECT_EQ(pools[Pool::Colazione].position(), 1);
    // The settings are saved before the calendar is touched.
    EXPECT_TRUE(checkLogWritten());
}

TEST_F(MenuGeneratorEdgeTest, settingsFileThatCannotBeWritten_stopsBeforeTheDatabase)
{
    // A directory created with the check log's name keeps that file from being written.
    ASSERT_TRUE(QDir(dir.path()).mkdir(CheckLog::FileName));
    const GenerationResult result = generate("15/01/2024", "22/01/2024");
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.startsWith("Impostazioni non salvate, nessun menu generato: "));
    expectNothingChanged();
}

QString emptyPoolsRefusal(const QStringList &lines)
{
    // The expected refusal is a heading, one line per empty pool in the generator's order, and a
    // closing hint, joined with CRLF.
    return (QStringList{"Nessun menu generato: mancano i piatti da cui scegliere."} + lines
            + QStringList{"Aggiungi i piatti che mancano o cambia le scelte del menu."})
        .join("\r\n");
}

// Every "menu" dish that is not meat becomes a dish of another type: the
// alternative to meat and the generic pool hold meat alone, and only the
// side-dish pool, which goes by category, keeps its dishes.
const char *const OnlyMeatIsMenu = "UPDATE Sostituisci SET tipo = 'Altro' WHERE tipo = 'Menu' AND Categoria <> 'Carne'";

// The breads join the side dishes as the only dishes of type "menu", every
// one of them a favourite: no main course is left for a meal without one.
const char *const OnlySidesAndBreadsAreMenu =
    "UPDATE Sostituisci SET tipo = CASE WHEN Categoria IN ('Contorno', 'Pane') THEN 'Menu' ELSE 'Altro' END, "
    "Preferito = 1 WHERE tipo = 'Menu' OR Categoria = 'Pane'";


TEST_F(MenuGeneratorEdgeTest, emptyPoolDrawnFrom_refusesBeforeWritingAnythingAndNamesItsMealAndDishes)
{
    // Each case empties a pool that some meal of the range must draw from. The multi-line cases
    // also fix the order in which the pools are named.
    const EmptyPoolCase cases[] = {
        {"lunch course", "DELETE FROM Sostituisci WHERE Categoria = 'Pesce'", "22/01/2024", {Course::Pesce, "2"}, {},
         false, {"Pranzo: nessun piatto della categoria \"Pesce\"."}},
        {"bread", "DELETE FROM Sostituisci WHERE Categoria = 'Pane'", "22/01/2024", {}, {}, false,
         {"Pranzo e cena: nessun piatto della categoria \"Pane\"."}},
        {"breakfast", "DELETE FROM Sostituisci WHERE tipo = 'Colazione'", "22/01/2024", {}, {}, false,
         {"Colazione: nessun piatto di tipo \"Colazione\"."}},
        {"snacks", "DELETE FROM Sostituisci WHERE tipo = 'Spuntino'", "15/01/2024", {}, {}, false,
         {"Spuntini: nessun piatto di tipo \"Spuntino\"."}},
        {"side dishes", "DELETE FROM Sostituisci WHERE Categoria = 'Contorno'", "15/01/2024", {}, {}, false,
         {"Pranzo e cena: nessun piatto della categoria \"Contorno\"."}},
        {"dinner without a course", "UPDATE Sostituisci SET tipo = 'Altro' WHERE tipo = 'Menu'", "22/01/2024",
         {Course::Carne, "7"}, {}, false, {"Cena: nessun piatto di tipo \"Menu\"."}},
        {"only side dishes and breads are of type \"Menu\"", OnlySidesAndBreadsAreMenu, "22/01/2024", {}, {},
         false, {"Pranzo e cena: nessun piatto di tipo \"Menu\"."}},
        {"the same among favourites", OnlySidesAndBreadsAreMenu, "22/01/2024", {}, {Course::Pesce, "7"}, true,
         {"Pranzo: nessun piatto di tipo \"Menu\"."}},
        {"the days without the course", OnlyMeatIsMenu, "22/01/2024", {Course::Carne, "1"}, {}, false,
         {"Pranzo: nessun piatto di tipo \"Menu\" fuori dalla categoria \"Carne\"."}},
        {"favourites fall back, but not on an empty category", "DELETE FROM Sostituisci WHERE Categoria = 'Pesce'",
         "22/01/2024", {}, {Course::Pesce, "7"}, true, {"Cena: nessun piatto della categoria \"Pesce\"."}},
        {"one pool for both meals, several empty", "DELETE FROM Sostituisci WHERE Categoria IN ('Pesce', 'Pane')",
         "22/01/2024", {Course::Pesce, "7"}, {Course::Pesce, "3"}, false,
         {"Pranzo e cena: nessun piatto della categoria \"Pesce\".",
          "Pranzo e cena: nessun piatto della categoria \"Pane\"."}},
        {"an empty catalogue", "DELETE FROM Sostituisci", "22/01/2024", {}, {}, false,
         {"Colazione: nessun piatto di tipo \"Colazione\".", "Spuntini: nessun piatto di tipo \"Spuntino\".",
          "Pranzo e cena: nessun piatto di tipo \"Menu\".", "Pranzo e cena: nessun piatto della categoria \"Pane\".",
          "Pranzo e cena: nessun piatto della categoria \"Contorno\"."}},
    };
    for (const EmptyPoolCase &c : cases) {
        generateOn(c, [this, &c](const GenerationResult &result) {
            EXPECT_FALSE(result.ok);
            EXPECT_EQ(result.error, emptyPoolsRefusal(c.lines));
            EXPECT_FALSE(checkLogWritten());
            expectNothingChanged();
            // No draw was made, so the generator checked every pool before choosing any dish.
            EXPECT_EQ(random.drawn, 0);
        });
    }
}

TEST_F(MenuGeneratorEdgeTest, emptyPoolThatNoDayDrawsFrom_isNoHindrance)
{
    // Each empty pool is one that no day of the range reaches: a frequency of "7" serves meat
    // every day, "1" over one day serves only the course's first cycle day, and "-1" never serves
    // fish.
    const EmptyPoolCase cases[] = {
        {"course every day: no alternative", OnlyMeatIsMenu, "22/01/2024", {Course::Carne, "7"}, {}, false, {}},
        {"one day: only the course's first cycle day", OnlyMeatIsMenu, "15/01/2024", {Course::Carne, "1"}, {}, false,
         {}},
        {"a negative frequency never serves the course", "DELETE FROM Sostituisci WHERE Categoria = 'Pesce'",
         "22/01/2024", {}, {Course::Pesce, "-1"}, false, {}},
        {"favourites fall back to every dish of a category", "UPDATE Sostituisci SET Preferito = 0", "22/01/2024",
         {Course::Pesce, "7"}, {}, true, {}},
    };
    for (const EmptyPoolCase &c : cases) {
        generateOn(c, [this](const GenerationResult &result) {
            EXPECT_TRUE(result.ok) << result.error.toStdString();
            // Counts the generated days, those whose breakfast is not the marker, that lack lunch,
            // dinner, bread or a side dish; zero means every new day is full.
            EXPECT_EQ(db.connection()
                          .scalar("SELECT count(*) FROM Menu WHERE Colazione <> 'Vecchio' AND (Pranzo IS NULL OR "
                                  "Cena IS NULL OR pane1 IS NULL OR Contorno2 IS NULL)")
                          .toInt(),
                      0);
        });
    }
}

TEST_F(MenuGeneratorEdgeTest, leapYear_givesOneMenuDayPerDate)
{
    // 2024 is a leap year, so the range holds 366 dates, including 29/02.
    const GenerationResult result = generate("01/01/2024", "31/12/2024", {Course::PastaMinestra, "3"});
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.days, 366);
    EXPECT_EQ(db.connection().scalar("SELECT count(DISTINCT DataMenu) FROM Menu").toInt(), 366);
    EXPECT_EQ(db.menuColumn("DataMenu").last(), "2024-12-31");
}

} // namespace
} // namespace orvia
