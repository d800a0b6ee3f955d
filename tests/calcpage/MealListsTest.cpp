/*
 * Writes the full calorie page once into a temporary test folder, reads its meal lists back, and
 * checks each list's size, first option, group markers and option codes against the food
 * catalogue. The PageMealLists fixture does the writing and parsing in SetUpTestSuite and shares
 * the parsed page and list map with every test in the suite through two static pointers. blockOf
 * cuts one group's options out of a list by walking the page lines after the list's select line.
 * The closing test builds a MealList directly and checks that mealListLines refuses a block naming
 * a food its group does not hold.
 */
#include "WrittenPage.h"

#include "calcpage/CaloriePage.h"
#include "calcpage/FoodCatalogue.h"
#include "calcpage/MealLists.h"
#include "platform/testing/TestServices.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <stdexcept>

using orvia::FoodCatalogue;
using orvia::pagetest::ListContent;
using orvia::pagetest::ListOption;
using orvia::pagetest::WrittenPage;

namespace {

// One meal list as the written page must hold it: how many options, the one
// shown first, its food groups in page order and, per group marker, whether it
// begins with a blank ("i") or not ("f").
struct ExpectedList
{
    // The list's name, which is also the key readMealLists files it under.
    const char *name;
    int options;
    const char *first;
    QStringList groups;
    // One character per entry of groups, in the same order.
    const char *markers;
};

const QString cereali = QStringLiteral("Cereali e derivati");
const QString conservate = QStringLiteral("Carni trasformate e conservate");

// Twenty-two lists in page order: four breakfast, seven lunch, four snack and seven dinner rows.
// The option counts sum to 1112.
const ExpectedList expectedLists[] = {
    {"A1", 66, "Biscotti I colazione", {cereali, "Dolci", "Frutta fresca", "Frutta secca", conservate}, "fffff"},
    {"A2", 64, "Albicocche", {"Frutta fresca", "Frutta secca", conservate, "Formaggi", "Uova"}, "iiiii"},
    {"A3", 37, "Latte di vacca intero", {"Latte", "Dolci", "Formaggi", "Uova"}, "iifi"},
    {"A4", 7, "Burro", {"Condimenti"}, "f"},
    {"B1", 22, "Albicocche", {"Frutta fresca"}, "f"},
    {"B2", 5, "Pasta all'uovo", {cereali}, "f"},
    {"B3", 106, "Bietole",
     {"Verdura fresca", "Legumi freschi", "Legumi secchi", cereali, "Carni fresche", "Frattaglie", conservate,
      "Formaggi", "Uova", "Pescato"},
     "iiiiiiiiii"},
    {"B4", 77, "Agnello",
     {"Carni fresche", "Frattaglie", conservate, "Formaggi", "Uova", "Condimenti", "Pescato"}, "fffffff"},
    {"B5", 61, "Pane tipo 0", {cereali, "Frutta fresca", "Frutta secca", "Formaggi", "Condimenti"}, "iiiii"},
    {"B6", 6, "Birra", {"Bevande"}, "f"},
    {"B7", 176, "Cannoli alla crema",
     {"Dolci", "Verdura fresca", "Legumi freschi", "Legumi secchi", cereali, "Frutta fresca", "Frutta secca",
      "Carni fresche", "Frattaglie", conservate, "Latte", "Formaggi", "Uova", "Condimenti", "Pescato", "Bevande"},
     "fiffffffffffffff"},
    {"C1", 19, "Fette biscottate", {cereali, "Dolci"}, "ff"},
    {"C2", 67, "Albicocche", {"Frutta fresca", "Frutta secca", conservate, "Formaggi", "Uova"}, "fffff"},
    {"C3", 32, "Yogurth", {"Formaggi", conservate}, "ff"},
    {"C4", 41, "Bel paese", {"Formaggi", conservate, "Uova", "Condimenti"}, "ffff"},
    {"D1", 38, "Albicocche", {"Frutta fresca", "Frutta secca", "Latte"}, "iii"},
    {"D2", 43, "Pasta all'uovo", {cereali, conservate, "Latte", "Formaggi", "Uova"}, "iiiii"},
    {"D3", 98, "Dentice",
     {"Pescato", "Verdura fresca", "Legumi freschi", "Legumi secchi", "Carni fresche", "Frattaglie", conservate,
      "Formaggi", "Uova"},
     "fffffffff"},
    {"D4", 70, "Pane tipo 0", {cereali, "Carni fresche", "Frattaglie", conservate, "Formaggi", "Pescato"}, "ffffff"},
    {"D5", 7, "Burro", {"Condimenti"}, "i"},
    {"D6", 64, "Cannoli alla crema", {"Dolci", "Frutta fresca", "Frutta secca", "Formaggi"}, "ifii"},
    {"D7", 6, "Birra", {"Bevande"}, "f"},
};

// Collects the option names of a list in their order.
QStringList namesOf(const QList<ListOption> &options)
{
    QStringList names;
    for (const ListOption &option : options)
        names << option.name;
    return names;
}

// The names of a list's options under one of its group markers.
QStringList blockOf(const WrittenPage &page, const ListContent &list, const QString &group)
{
    // Starts on the line after the list's select line and ends at the first "&nbsp;" line, which
    // closes every list. A "// " line starts a group; only options under a marker equal to group
    // are kept. The name is the text after the first '>' up to the next '<'. A missing group gives
    // an empty list.
    QStringList names;
    bool inBlock = false;
    for (int n = list.selectLine + 1; n <= page.lines.size(); ++n) {
        const QString line = page.line(n).trimmed();
        if (line == QStringLiteral("&nbsp;"))
            break;
        if (line.startsWith(QStringLiteral("// "))) {
            // Any later marker ends the wanted block, so options of the next group are not
            // appended.
            inBlock = line.mid(3) == group;
            continue;
        }
        if (inBlock)
            names << line.section(QLatin1Char('>'), 1).section(QLatin1Char('<'), 0, 0);
    }
    return names;
}

// The full page written once, and its 22 lists read back from the file.
class PageMealLists : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The services and their folder exist only inside this function, so the page is parsed
        // into heap objects that outlive them.
        orvia::platform::testing::TestServices t;
        // A Documenti folder is created inside the test directory before writeFullPage is called.
        QDir(t.dir.path()).mkdir(QStringLiteral("Documenti"));
        ASSERT_TRUE(orvia::writeFullPage(t.folder, t.launcher, t.dialogs));
        page = new WrittenPage(orvia::pagetest::readWrittenPage(t.folder.path(orvia::caloriePagePath)));
        // Maps list names such as "A1" to their parsed options, markers and any other lines.
        lists = new QMap<QString, ListContent>(orvia::pagetest::readMealLists(page->lines));
    }
    static void TearDownTestSuite()
    {
        delete lists;
        delete page;
    }

    // Shared by every test in the suite and freed once in TearDownTestSuite; tests only read them.
    static inline WrittenPage *page = nullptr;
    static inline QMap<QString, ListContent> *lists = nullptr;
};

TEST_F(PageMealLists, eachList_offersItsGroupsWithItsCountAndFirstFood_markersAsPrinted)
{
    // 22 is the number of rows in expectedLists, so the page holds no list the table does not
    // describe.
    ASSERT_EQ(lists->size(), 22);
    int total = 0;
    // Lines start at 1, so 0 lets the first list pass the order check.
    int previousLine = 0;
    for (const ExpectedList &expected : expectedLists) {
        SCOPED_TRACE(expected.name);
        ASSERT_TRUE(lists->contains(QString::fromLatin1(expected.name)));
        const ListContent &list = (*lists)[QString::fromLatin1(expected.name)];
        // Requires the select lines to rise in the order of expectedLists, that is, A1 through D7
        // as the page prints them.
        EXPECT_GT(list.selectLine, previousLine) << "lists stand in page order";
        previousLine = list.selectLine;
        EXPECT_EQ(list.options.size(), expected.options);
        ASSERT_FALSE(list.options.isEmpty());
        EXPECT_EQ(list.options.first().name, QString::fromUtf8(expected.first));
        // Lines inside a list that are neither options nor markers are joined with '|' so the
        // message shows all of them.
        EXPECT_TRUE(list.otherLines.isEmpty()) << list.otherLines.join(QLatin1Char('|')).toStdString();

        QStringList groups;
        QString markers;
        for (const QString &marker : list.markers) {
            // A marker indented by a leading space counts as "i", any other as "f", matching the
            // letters in the expected table.
            markers += marker.startsWith(QLatin1Char(' ')) ? QLatin1Char('i') : QLatin1Char('f');
            // Trimming first and dropping three characters removes the "// " prefix and leaves the
            // group name.
            groups << marker.trimmed().mid(3);
        }
        EXPECT_EQ(groups, expected.groups);
        EXPECT_EQ(markers, QString::fromLatin1(expected.markers));
        total += int(list.options.size());
    }
    // The sum of all 22 expected counts, so a list that gains an option and another that loses one
    // still fail here and above.
    EXPECT_EQ(total, 1112);
}

// B7 must repeat the catalogue in full: same 176 names in the same order, each with the
// catalogue's code.
TEST_F(PageMealLists, listB7_isTheCatalogueInItsOrder)
{
    const ListContent &b7 = (*lists)[QStringLiteral("B7")];
    const QList<orvia::Food> catalogue = FoodCatalogue::instance().foods();
    ASSERT_EQ(b7.options.size(), catalogue.size());
    for (qsizetype i = 0; i < catalogue.size(); ++i) {
        EXPECT_EQ(b7.options[i].name, catalogue[i].name) << "option " << i;
        EXPECT_EQ(b7.options[i].code, catalogue[i].code) << "option " << i;
    }
}

TEST_F(PageMealLists, everyOption_carriesItsFoodsCatalogueCode_inTheFoodCodeForm)
{
    static const QRegularExpression codeForm(
        QStringLiteral("^h\\d\\d\\.\\dp\\d\\d\\.\\df\\d\\d\\.\\ds\\d\\d\\.\\df\\d\\d\\.\\dk\\d{3}$"));
    // Covers all lists in the map, not only those the expected table names.
    for (auto list = lists->cbegin(); list != lists->cend(); ++list) {
        for (const ListOption &option : list->options) {
            EXPECT_TRUE(codeForm.match(option.code).hasMatch()) << option.code.toStdString();
            // food() throws for a name the catalogue lacks, so an option with an unknown name also
            // fails the test.
            EXPECT_EQ(option.code, FoodCatalogue::instance().food(option.name).code)
                << list.key().toStdString() << " " << option.name.toStdString();
        }
    }
}

TEST_F(PageMealLists, noOptionIsPreselected_andNoMarkerIsAnOption)
{
    // No option may be preselected, and the word must not appear anywhere in the page in any case.
    for (const QString &line : page->lines) {
        EXPECT_FALSE(line.contains(QStringLiteral("selected"), Qt::CaseInsensitive)) << line.toStdString();
        if (line.contains(QStringLiteral("<option")))
            EXPECT_FALSE(line.contains(QStringLiteral("// "))) << line.toStdString();
    }
}

TEST_F(PageMealLists, reorderedAndShortenedBlocks_holdTheirFoodsInTheirOrder)
{
    const auto list = [](const char *name) -> const ListContent & { return (*lists)[QString::fromLatin1(name)]; };
    const FoodCatalogue &catalogue = FoodCatalogue::instance();
    QStringList fish;
    for (const orvia::Food &food : catalogue.group(QStringLiteral("Pescato")).foods)
        fish << food.name;
    QStringList preserved;
    for (const orvia::Food &food : catalogue.group(conservate).foods)
        preserved << food.name;

    // C3 puts Yogurth and Bel paese at the head of its cheese block.
    const QStringList c3Cheese = blockOf(*page, list("C3"), QStringLiteral("Formaggi"));
    EXPECT_EQ(c3Cheese.mid(0, 2), (QStringList{"Yogurth", "Bel paese"}));
    const QStringList c3Meat = blockOf(*page, list("C3"), conservate);
    EXPECT_EQ(c3Meat.mid(0, 3), (QStringList{"Prosciutto cotto", "Prosciutto crudo", "Bovino lessato in scatola"}));
    // C3 reorders its preserved meats but keeps all of them: the block's set equals the whole
    // catalogue group.
    EXPECT_EQ(QSet<QString>(c3Meat.begin(), c3Meat.end()), QSet<QString>(preserved.begin(), preserved.end()));
    EXPECT_EQ(c3Meat.last(), QStringLiteral("Wurstel"));

    const QStringList d3Fish = blockOf(*page, list("D3"), QStringLiteral("Pescato"));
    // Pescato starts Acciughe, Anguilla di fiume, Anguilla di mare, Calamaro, Carpa, Cozze,
    // Dentice, so Dentice is at index 6.
    const qsizetype dentice = fish.indexOf(QStringLiteral("Dentice"));
    // D3's fish block is the group rotated to begin at Dentice: Dentice to Trota, then Acciughe to
    // Cozze, which is why Cozze comes last.
    EXPECT_EQ(d3Fish, fish.mid(dentice) + fish.first(dentice));
    EXPECT_EQ(d3Fish.last(), QStringLiteral("Cozze"));
    // D4 keeps the fish in plain catalogue order.
    EXPECT_EQ(blockOf(*page, list("D4"), QStringLiteral("Pescato")), fish);

    // C2 shortens its preserved meats by leaving out Bovino lessato in scatola.
    EXPECT_FALSE(blockOf(*page, list("C2"), conservate).contains(QStringLiteral("Bovino lessato in scatola")));
    const QStringList c1Cereals = blockOf(*page, list("C1"), cereali);
    EXPECT_EQ(c1Cereals.first(), QStringLiteral("Fette biscottate"));
    EXPECT_EQ(c1Cereals.last(), QStringLiteral("Pane integrale"));

    const QStringList d2Cereals = blockOf(*page, list("D2"), cereali);
    const QStringList d4Cereals = blockOf(*page, list("D4"), cereali);
    // The union of D2 and D4's cereals has 8 names, and their sizes also add to 8, so the two
    // blocks share no food and neither repeats one.
    QSet<QString> dinnerCereals(d2Cereals.begin(), d2Cereals.end());
    dinnerCereals.unite(QSet<QString>(d4Cereals.begin(), d4Cereals.end()));
    EXPECT_EQ(dinnerCereals.size(), 8);
    EXPECT_EQ(d2Cereals.size() + d4Cereals.size(), 8);
}

TEST_F(PageMealLists, freshFruitBlocks_putLimoneSuccoRightBeforeKaki)
{
    // Counts the lists that hold a Frutta fresca block: A1, A2, B1, B5, B7, C2, D1 and D6.
    int blocks = 0;
    for (auto list = lists->cbegin(); list != lists->cend(); ++list) {
        const QStringList fruit = blockOf(*page, *list, QStringLiteral("Frutta fresca"));
        // Lists without a fresh fruit block return an empty list and are skipped.
        if (fruit.isEmpty())
            continue;
        ++blocks;
        const qsizetype limone = fruit.indexOf(QStringLiteral("Limone succo"));
        ASSERT_GE(limone, 0) << list.key().toStdString();
        // value() returns an empty string past the end, so Limone succo standing last fails the
        // comparison instead of reading out of range.
        EXPECT_EQ(fruit.value(limone + 1), QStringLiteral("Kaki")) << list.key().toStdString();
    }
    EXPECT_EQ(blocks, 8);
}

TEST_F(PageMealLists, everyNameCalc2Reaches_standsOnceInThePage)
{
    QStringList names;
    // Rows per meal; each row has a select named after it, such as "B3", and six boxes named by
    // appending g, h, k, c, p or f.
    const struct {
        QChar meal;
        int rows;
    } meals[] = {{QLatin1Char('A'), 4}, {QLatin1Char('B'), 7}, {QLatin1Char('C'), 4}, {QLatin1Char('D'), 7}};
    for (const auto &meal : meals) {
        for (int n = 1; n <= meal.rows; ++n) {
            const QString row = meal.meal + QString::number(n);
            names << row;
            for (const QChar column : QStringLiteral("ghkcpf"))
                names << row + column;
        }
        // Each meal's totals row has no g box, so it gets five names such as "Bth" to "Btf".
        for (const QChar column : QStringLiteral("hkcpf"))
            names << meal.meal + QLatin1Char('t') + column;
    }
    // Eight page-wide names are added to the 22 × 7 row names and 4 × 5 totals names, 182 names in
    // all.
    names << QStringLiteral("toth") << QStringLiteral("totk") << QStringLiteral("totc") << QStringLiteral("totp")
          << QStringLiteral("totf") << QStringLiteral("aumdim") << QStringLiteral("ksett") << QStringLiteral("testo2");
    const QString text = page->lines.join(QLatin1Char('\n'));
    for (const QString &name : names)
        EXPECT_EQ(text.count(QStringLiteral("name=\"%1\"").arg(name)), 1) << name.toStdString();
}

TEST(MealListBlocks, foodTheGroupDoesNotHold_isRefused)
{
    // Mele is a fresh fruit, so neither leaving it out of Dolci nor keeping only it is a valid
    // block.
    orvia::MealList list{QStringLiteral("X1"),
                         {{QStringLiteral("Dolci"), orvia::ListBlock::Pick::Without, {QStringLiteral("Mele")}}}};
    EXPECT_THROW(orvia::mealListLines(list), std::logic_error);
    // Only the pick changes; the refused food stays, so both picks must reject it.
    list.blocks[0].pick = orvia::ListBlock::Pick::Only;
    EXPECT_THROW(orvia::mealListLines(list), std::logic_error);
}

} // namespace
