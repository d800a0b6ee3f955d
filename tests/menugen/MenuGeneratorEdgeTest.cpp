#include "GeneratorFixture.h"

#include "db/Connection.h"
#include "menugen/CheckLog.h"

#include <QDir>
#include <QFileInfo>

namespace orvia {
namespace {

class MenuGeneratorEdgeTest : public GeneratorFixture
{
protected:
    void SetUp() override
    {
        seedCatalogue();
        loadWindow();
        db.addMenuDay(QDate(2024, 1, 16), {QStringLiteral("Vecchio")});
        db.connection().execute("UPDATE Sostituisci SET Ordine = 9");
    }

    bool checkLogWritten() const { return QFileInfo::exists(folder.path(CheckLog::FileName)); }

    // Nothing of the database changed and the pools stand where they stood.
    void expectNothingChanged(int poolPosition = 0)
    {
        EXPECT_EQ(db.menuColumn("Colazione"), QStringList({"Vecchio"}));
        EXPECT_EQ(db.connection().scalar("SELECT count(*) FROM Sostituisci WHERE Ordine <> 9").toInt(), 0);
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
    EXPECT_TRUE(generate("15/01/2024", "15/01/2024", {Course::None, "tre"}).ok);
}

TEST_F(MenuGeneratorEdgeTest, refusedDatabaseWrite_rollsEverythingBackAndKeepsThePools)
{
    ASSERT_TRUE(generate("01/01/2024", "01/01/2024").ok);
    ASSERT_EQ(pools[Pool::Colazione].position(), 1);
    db.connection().execute("UPDATE Sostituisci SET Ordine = 9");
    db.connection().execute(
        "CREATE TRIGGER refuse_menu BEFORE INSERT ON Menu WHEN NEW.DataMenu > '2024-01-17' "
        "BEGIN SELECT RAISE(ABORT, 'menu refused'); END");

    const GenerationResult result = generate("15/01/2024", "22/01/2024");

    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.startsWith("Errore del database, nessun menu modificato: ")) << result.error.toStdString();
    EXPECT_TRUE(result.error.contains("menu refused"));
    EXPECT_EQ(db.menuColumn("DataMenu"), QStringList({"2024-01-01", "2024-01-16"}));
    EXPECT_EQ(db.connection().scalar("SELECT count(*) FROM Sostituisci WHERE Ordine <> 9").toInt(), 0);
    EXPECT_EQ(pools[Pool::Colazione].position(), 1);
    // The settings are saved before the calendar is touched.
    EXPECT_TRUE(checkLogWritten());
}

TEST_F(MenuGeneratorEdgeTest, settingsFileThatCannotBeWritten_stopsBeforeTheDatabase)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(CheckLog::FileName));
    const GenerationResult result = generate("15/01/2024", "22/01/2024");
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.startsWith("Impostazioni non salvate, nessun menu generato: "));
    expectNothingChanged();
}

TEST_F(MenuGeneratorEdgeTest, emptyPools_leaveTheirSlotsEmptyAndSaySoOnce)
{
    db.connection().execute("DELETE FROM Sostituisci WHERE Categoria IN ('Pane', 'Pesce')");
    loadWindow();

    const GenerationResult result = generate("15/01/2024", "22/01/2024", {Course::Pesce, "2"});

    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.notices, QStringList({"Nessun piatto per la categoria \"Pesce\": la voce resta vuota.",
                                           "Nessun piatto per il pane (categoria \"Pane\"): la voce resta vuota."}));
    const QStringList lunches = db.menuColumn("Pranzo");
    EXPECT_EQ(lunches[0], "");
    EXPECT_EQ(lunches[1], "");
    EXPECT_EQ(lunches[2], "K1");
    EXPECT_EQ(db.connection().scalar("SELECT count(*) FROM Menu WHERE pane1 IS NULL AND pane2 IS NULL").toInt(), 8);
}

TEST_F(MenuGeneratorEdgeTest, leapYear_givesOneMenuDayPerDate)
{
    const GenerationResult result = generate("01/01/2024", "31/12/2024", {Course::PastaMinestra, "3"});
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.days, 366);
    EXPECT_EQ(db.connection().scalar("SELECT count(DISTINCT DataMenu) FROM Menu").toInt(), 366);
    EXPECT_EQ(db.menuColumn("DataMenu").last(), "2024-12-31");
}

} // namespace
} // namespace orvia
