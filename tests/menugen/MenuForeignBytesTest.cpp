// A main course another tool named in Latin-1, with a food so named, each
// shown with U+FFFD for its letter: drawn by a generation, whether the
// window read its pools before or after the other tool wrote the name, it
// gives the menu days the name as the file holds it, and the compile gives
// those days the dish's rows, named as the file names the dish and its foods.
#include "CompilerDishes.h"
#include "GeneratorFixture.h"

#include "db/Connection.h"
#include "fixtures/ByteText.h"
#include "fixtures/OutsideConnection.h"

namespace orvia {
namespace {

const QByteArray Pure("Pur\xE8 di patate");
const QByteArray Caffe("Caff\xE8");

// Whether the window read its pools before the other tool wrote the names.
class MenuForeignBytesTest : public GeneratorFixture, public ::testing::WithParamInterface<bool>
{
protected:
    // One dish of each pool a generation without courses draws from, each
    // of one food; the main course "Pure" of two.
    void SetUp() override
    {
        const struct
        {
            const char *piatto, *tipo, *categoria, *alimento;
            double kc100;
        } dishes[] = {
            {"C1", "Colazione", "", "Latte", 46},  {"S1", "Spuntino", "", "Mela", 45},
            {"B1", "Pane", "Pane", "Farina", 340}, {"K1", "Menu", "Contorno", "Lattuga", 15},
            {"Pure", "Menu", "Piatto unico", "Patate", 77},
        };
        for (const auto &d : dishes) {
            db.addDish(d.piatto, d.tipo, d.categoria);
            db.addIngredient(d.piatto, d.alimento, d.kc100, 100, 120);
        }
        db.addIngredient("Pure", "Caffe", 2, 50, 60);
    }

    // The other tool's names of the main course and of one of its foods.
    void nameInLatin1()
    {
        OutsideConnection tool(db.path());
        for (const char *rename : {"UPDATE Sostituisci SET Piatto = ?1 WHERE Piatto = 'Pure'",
                                   "UPDATE Piatti SET Piatto = ?1 WHERE Piatto = 'Pure'"})
            tool.run(QString::fromLatin1(rename), {Pure});
        tool.run("UPDATE Piatti SET Alimento = ?1 WHERE Alimento = 'Caffe'", {Caffe});
    }

    // The day's sheet rows as the file holds their bytes: meal, dish, food.
    QStringList dayInFile(const QString &day)
    {
        QStringList rows;
        for (const QVariantList &r : db.connection().query(
                 "SELECT PranzoCenaSpuntino, CAST(Piatto AS BLOB), CAST(Alimento AS BLOB) FROM SchedaPranzo "
                 "WHERE dataInserimento = ? ORDER BY ID",
                 {day}))
            rows << r.value(0).toString() + ":" + byteText(r.value(1).toByteArray()) + ":"
                        + byteText(r.value(2).toByteArray());
        return rows;
    }
};

TEST_P(MenuForeignBytesTest, aDishNamedInLatin1_isDrawnAndCompiledAsTheFileNamesItAndItsFoods)
{
    const bool namedBeforeLoad = GetParam();
    if (namedBeforeLoad)
        nameInLatin1();
    loadWindow();
    if (!namedBeforeLoad)
        nameInLatin1();

    const GenerationResult generated = generate("04/03/2024", "05/03/2024");
    ASSERT_TRUE(generated.ok) << generated.error.toStdString();
    EXPECT_EQ(db.connection()
                  .scalar("SELECT count(*) FROM Menu WHERE CAST(Pranzo AS BLOB) = ?1 AND CAST(Cena AS BLOB) = ?1",
                          {Pure})
                  .toInt(),
              2)
        << "each menu day names the dish as the file does";

    const CompileResult compiled = MenuCompiler(db.connection()).compile({"04/03/2024", "05/03/2024", false}, Two);
    ASSERT_EQ(compiled.outcome, CompileResult::Outcome::Compiled) << compiled.message.toStdString();
    EXPECT_TRUE(compiled.notices.isEmpty()) << compiled.notices.join('\n').toStdString();
    const QString pure = "Pur\\xE8 di patate:";
    for (const char *day : {"04/03/2024", "05/03/2024"}) {
        SCOPED_TRACE(day);
        EXPECT_EQ(dayInFile(day), QStringList({"Colazione:C1:Latte", "Spuntino:S1:Mela",
                                               "Pranzo:" + pure + "Caff\\xE8", "Pranzo:" + pure + "Patate",
                                               "Pranzo:B1:Farina", "Pranzo:K1:Lattuga", "Spuntino:S1:Mela",
                                               "Cena:" + pure + "Caff\\xE8", "Cena:" + pure + "Patate",
                                               "Cena:K1:Lattuga", "Cena:B1:Farina", "Spuntino:S1:Mela"}));
    }
}

INSTANTIATE_TEST_SUITE_P(WindowsPools, MenuForeignBytesTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return std::string(info.param ? "namedBeforeTheWindowsLoad" : "namedSinceTheWindowsLoad");
                         });

} // namespace
} // namespace orvia
