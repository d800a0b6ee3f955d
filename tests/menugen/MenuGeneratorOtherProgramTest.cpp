// Generations with another program on the same file committing after the
// window read its pools and before the generation writes.
#include "GeneratorFixture.h"

#include "db/Connection.h"
#include "foods/RicetteDb.h"

#include <QTemporaryDir>
#include <functional>

namespace orvia {
namespace {

// Every slot of the menu days from the first date to the last, day after day.
QStringList menuSlots(MenuDb &db, const QString &from, const QString &to)
{
    QStringList daySlots;
    for (const QVariantList &row :
         db.connection().query("SELECT DataMenu, Colazione, Spuntino1, Spuntino2, Spuntino3, Pranzo, pane1, Cena, "
                               "Contorno1, Contorno2, pane2 FROM Menu WHERE DataMenu >= ? AND DataMenu <= ? "
                               "ORDER BY DataMenu, ID",
                               {from, to})) {
        QStringList day;
        for (const QVariant &value : row)
            day << value.toString();
        daySlots << day.join(QLatin1Char(' '));
    }
    return daySlots;
}

class MenuGeneratorOtherProgramTest : public GeneratorFixture
{
protected:
    void SetUp() override
    {
        seedCatalogue();
        loadWindow();
        other = db::Connection::open(db.path());
    }

    // A column of the menu days, by date.
    QStringList column(const char *name) { return db.menuColumn(QString::fromLatin1(name)); }

    std::shared_ptr<db::Connection> other;
};

QStringList eightDaysOf(const QStringList &cycle)
{
    QStringList days;
    for (int i = 0; i < 8; ++i)
        days << cycle[i % cycle.size()];
    return days;
}

// Another Orvia generates an overlapping range from pools of its own and
// commits while this window holds its pools: the calendar holds one menu day
// per date, the other's before this range and this generation's inside it.
// Its pools go on in the turn this window read, and the alternative pools
// follow the order the other generation gave the main courses.
TEST_F(MenuGeneratorOtherProgramTest, anotherProgramsGeneration_comesWhollyBeforeThisOne)
{
    QTemporaryDir otherFolder;
    platform::ProgramFolder otherProgramFolder(otherFolder.path());
    DishPools otherPools = DishPools::open(*other);
    // The main courses P1-P3, M1-M2, F1-F2, N1-N2, U1-U3 take 10, 1, 6, 10, 1, ...
    ScriptedRandom otherRandom({0.9, 0.1, 0.5});
    ASSERT_TRUE(MenuGenerator(*other, otherProgramFolder, otherRandom)
                    .generate({"10/01/2024", "18/01/2024", {Course::Pesce, "7"}, {}, false, false}, otherPools)
                    .ok);
    const QStringList othersDays = menuSlots(db, "2024-01-10", "2024-01-14");

    ASSERT_TRUE(generate("15/01/2024", "22/01/2024", {Course::Carne, "2"}).ok);

    EXPECT_EQ(db.count("Menu"), 13);
    EXPECT_EQ(menuSlots(db, "2024-01-10", "2024-01-14"), othersDays);
    EXPECT_EQ(column("Pranzo").mid(5), QStringList({"M1", "M2", "P2", "N1", "U2", "P3", "F1", "M1"}));
    EXPECT_EQ(column("Colazione").mid(5), eightDaysOf({"C1", "C2", "C3"}));
    EXPECT_EQ(column("Contorno1").mid(5), eightDaysOf({"K1", "K3", "K2"}));
    EXPECT_EQ(column("pane1").mid(5), eightDaysOf({"B1", "B3", "B2"}));
}

struct PoolChange
{
    const char *name;
    std::function<void(db::Connection &other)> commit;
    const char *column;
    QStringList expected; // the column over four days
};

// Another program changes the dishes of the pools after the window read
// them: the generation draws from the dishes the file holds, each pool going
// on in its turn, and no menu day names a dish the file does not hold.
TEST_F(MenuGeneratorOtherProgramTest, poolsChangedByAnotherProgram_areDrawnAsTheFileHoldsThem)
{
    const PoolChange changes[] = {
        {"a breakfast deleted", [](db::Connection &o) { RicetteDb::cancellaPiatto(o, "C2"); }, "Colazione",
         {"C1", "C3", "C1", "C3"}},
        {"a bread deleted, whose pool is given a new order",
         [](db::Connection &o) { RicetteDb::cancellaPiatto(o, "B2"); }, "pane2", {"B3", "B3", "B3", "B3"}},
        {"a breakfast added, after the dishes held",
         [](db::Connection &o) {
             o.execute("INSERT INTO Sostituisci (Piatto, KCalSelvira, KCalTobrin, tipo) VALUES ('C4', 0, 0, "
                       "'Colazione')");
         },
         "Colazione", {"C1", "C2", "C3", "C4"}},
        {"a breakfast renamed",
         [](db::Connection &o) { o.execute("UPDATE Sostituisci SET Piatto = 'C9' WHERE Piatto = 'C1'"); },
         "Colazione", {"C9", "C2", "C3", "C9"}},
        {"a side dish moved to another category",
         [](db::Connection &o) { o.execute("UPDATE Sostituisci SET Categoria = 'Carne' WHERE Piatto = 'K2'"); },
         "Contorno2", {"K3", "K3", "K3", "K3"}},
    };
    const QStringList daySlots{"Colazione", "Spuntino1", "Spuntino2", "Spuntino3", "Pranzo",
                            "pane1",     "Cena",      "Contorno1", "Contorno2", "pane2"};
    for (const PoolChange &c : changes) {
        SCOPED_TRACE(c.name);
        MenuDb fresh;
        Catalogue::seed(fresh);
        DishPools held = DishPools::open(fresh.connection());
        c.commit(*db::Connection::open(fresh.path()));

        ScriptedRandom draws;
        const GenerationResult result = MenuGenerator(fresh.connection(), folder, draws)
                                            .generate({"15/01/2024", "18/01/2024", {}, {}, false, false}, held);

        ASSERT_TRUE(result.ok) << result.error.toStdString();
        EXPECT_EQ(fresh.count("Menu"), 4);
        EXPECT_EQ(fresh.menuColumn(QString::fromLatin1(c.column)), c.expected);
        for (const QString &slotColumn : daySlots) {
            EXPECT_EQ(fresh.connection()
                          .scalar(QStringLiteral("SELECT count(*) FROM Menu WHERE %1 NOT IN (SELECT Piatto FROM "
                                                 "Sostituisci)")
                                      .arg(slotColumn))
                          .toInt(),
                      0)
                << slotColumn.toStdString();
        }
    }
}

// The side dish and the bread the window's pools stand on after a
// generation are deleted by another program: the next generation serves the
// ones after them in the turn.
TEST_F(MenuGeneratorOtherProgramTest, poolWhoseCurrentDishAnotherProgramDeleted_goesOnFromTheNextOne)
{
    ASSERT_TRUE(generate("15/01/2024", "16/01/2024").ok);
    ASSERT_EQ(column("Contorno2"), QStringList({"K2", "K1"}));
    ASSERT_EQ(column("pane2"), QStringList({"B2", "B1"}));
    RicetteDb::cancellaPiatto(*other, "K2");
    RicetteDb::cancellaPiatto(*other, "B2");

    ASSERT_TRUE(generate("17/01/2024", "17/01/2024").ok);

    EXPECT_EQ(column("Contorno1").last(), "K3");
    EXPECT_EQ(column("Contorno2").last(), "K1");
    EXPECT_EQ(column("pane1").last(), "B3");
    EXPECT_EQ(column("pane2").last(), "B1");
}

} // namespace
} // namespace orvia
