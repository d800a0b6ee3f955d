#include "StarterCopy.h"

#include "calcpage/FoodCatalogue.h"
#include "db/Connection.h"
#include "fixtures/DatabaseFileCase.h"
#include "fixtures/ShareDir.h"

#include <QFile>
#include <QHash>
#include <QSet>

namespace orvia {
namespace {

using StarterDataTest = StarterCopy;

// Every ingredient row is a catalogue food with the catalogue's kcal per
// 100 g, grams for both members and kcal by the kcal rule, made for the
// targets 1500 and 2100.
TEST_F(StarterDataTest, ingredientRows_areCatalogueFoodsWithGramsForBothMembersAndTheKcalRule)
{
    const QList<QVariantList> rows = db().query(QStringLiteral(
        "SELECT Piatto, Alimento, KC100gr, quantita, quantita2, Totale1, Totale2, KcNominale, KcNominale2 "
        "FROM Piatti"));
    ASSERT_FALSE(rows.isEmpty());
    for (const QVariantList &row : rows) {
        SCOPED_TRACE((row[0].toString() + " / " + row[1].toString()).toStdString());
        try {
            const Food &food = FoodCatalogue::instance().food(row[1].toString());
            EXPECT_EQ(row[2].toDouble(), FoodCatalogue::kcal(food));
        } catch (const std::out_of_range &) {
            ADD_FAILURE() << "not a catalogue food";
            continue;
        }
        const double kc100 = row[2].toDouble();
        EXPECT_GT(row[3].toDouble(), 0);
        EXPECT_GT(row[4].toDouble(), 0);
        EXPECT_DOUBLE_EQ(row[5].toDouble(), kc100 / 100 * row[3].toDouble());
        EXPECT_DOUBLE_EQ(row[6].toDouble(), kc100 / 100 * row[4].toDouble());
        EXPECT_EQ(row[7].toDouble(), 1500);
        EXPECT_EQ(row[8].toDouble(), 2100);
    }
}

// One dish record per composed dish and no record without a composition;
// the records carry the dish's own kcal per member, which the substitute
// chooser shows.
TEST_F(StarterDataTest, dishRecords_oneForEveryComposedDishWithItsKcalPerMember)
{
    const QList<QVariantList> records = db().query(QStringLiteral(
        "SELECT s.Piatto, count(*), s.KCalSelvira, s.KCalTobrin, "
        "(SELECT sum(Totale1) FROM Piatti p WHERE p.Piatto = s.Piatto), "
        "(SELECT sum(Totale2) FROM Piatti p WHERE p.Piatto = s.Piatto) "
        "FROM Sostituisci s GROUP BY s.Piatto"));
    ASSERT_FALSE(records.isEmpty());
    for (const QVariantList &record : records) {
        SCOPED_TRACE(record[0].toString().toStdString());
        EXPECT_EQ(record[1].toInt(), 1) << "records of the same name";
        ASSERT_FALSE(record[4].isNull()) << "no ingredient rows";
        EXPECT_NEAR(record[2].toDouble(), record[4].toDouble(), 1e-9);
        EXPECT_NEAR(record[3].toDouble(), record[5].toDouble(), 1e-9);
        EXPECT_GT(record[2].toDouble(), 0);
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(DISTINCT Piatto) FROM Piatti WHERE Piatto NOT IN "
                                         "(SELECT Piatto FROM Sostituisci)"))
                  .toInt(),
              0);
}

// Menu types and categories are the texts the pools and windows select by.
TEST_F(StarterDataTest, dishRecords_useTheMenuTypesAndCategoriesThePoolsSelect)
{
    const QSet<QString> tipi{"Colazione", "Menu", "Spuntino"};
    const QSet<QString> categorie{"Bevanda",      "Bistecca Vegetale", "Carne",          "Cereali",
                                  "Contorno",     "Formaggio",         "Frutta",         "Panino - Pizza",
                                  "Pasta - Minestra", "Pesce",         "Piatto unico",   "Pane"};
    // The categories of lunch and dinner: breakfasts and snacks stay out of
    // them, since those pools do not look at the menu type.
    const QSet<QString> menuOnly{"Carne", "Contorno", "Panino - Pizza", "Pasta - Minestra", "Pesce",
                                 "Piatto unico", "Pane"};
    for (const QVariantList &row : db().query(QStringLiteral("SELECT Piatto, tipo, Categoria FROM Sostituisci"))) {
        SCOPED_TRACE(row[0].toString().toStdString());
        EXPECT_TRUE(tipi.contains(row[1].toString())) << row[1].toString().toStdString();
        EXPECT_TRUE(categorie.contains(row[2].toString())) << row[2].toString().toStdString();
        if (menuOnly.contains(row[2].toString()))
            EXPECT_EQ(row[1].toString(), QStringLiteral("Menu"));
    }
}

// A bread slot of a menu day copies only a dish's first row: each bread dish
// is that one food.
TEST_F(StarterDataTest, breadDishes_holdOneFoodEach)
{
    const QList<QVariantList> breads = db().query(QStringLiteral(
        "SELECT s.Piatto, (SELECT count(*) FROM Piatti p WHERE p.Piatto = s.Piatto) FROM Sostituisci s "
        "WHERE s.Categoria = 'Pane'"));
    ASSERT_FALSE(breads.isEmpty());
    for (const QVariantList &bread : breads)
        EXPECT_EQ(bread[1].toInt(), 1) << bread[0].toString().toStdString();
}

// The fourteen standard breakfasts and snacks are composed, with the menu
// type their names say.
TEST_F(StarterDataTest, placeholders_areComposedBreakfastsAndSnacks)
{
    for (const QString &tipo : {QStringLiteral("Colazione"), QStringLiteral("Spuntino")}) {
        for (int i = 1; i <= 7; ++i) {
            const QString name = QStringLiteral("%1 %2").arg(tipo).arg(i);
            SCOPED_TRACE(name.toStdString());
            EXPECT_EQ(db().scalar(QStringLiteral("SELECT tipo FROM Sostituisci WHERE Piatto = ?"), {name}), tipo);
            EXPECT_GT(db().scalar(QStringLiteral("SELECT count(*) FROM Piatti WHERE Piatto = ?"), {name}).toInt(), 0);
        }
    }
}

// The alternatives: every pair has its mirror, no dish replaces itself, each
// pair names two catalogue dishes, and a dish with its alternatives is a
// group whose members all replace one another.
TEST_F(StarterDataTest, alternatives_formSymmetricPairwiseLinkedGroups)
{
    const QList<QVariantList> pairs = db().query(QStringLiteral(
        "SELECT lower(alimento), lower(sostituisci), "
        "(SELECT count(*) FROM Sostituisci WHERE Piatto = alimento), "
        "(SELECT count(*) FROM Sostituisci WHERE Piatto = sostituisci) FROM GruppoPiattiSostituiti"));
    ASSERT_FALSE(pairs.isEmpty());
    QHash<QString, QSet<QString>> alternatives;
    for (const QVariantList &pair : pairs) {
        SCOPED_TRACE((pair[0].toString() + " -> " + pair[1].toString()).toStdString());
        EXPECT_NE(pair[0], pair[1]);
        EXPECT_EQ(pair[2].toInt(), 1);
        EXPECT_EQ(pair[3].toInt(), 1);
        EXPECT_FALSE(alternatives[pair[0].toString()].contains(pair[1].toString())) << "stored twice";
        alternatives[pair[0].toString()].insert(pair[1].toString());
    }
    for (auto dish = alternatives.cbegin(); dish != alternatives.cend(); ++dish) {
        QSet<QString> group = dish.value();
        group.insert(dish.key());
        for (const QString &member : dish.value()) {
            QSet<QString> theirs = alternatives.value(member);
            theirs.insert(member);
            EXPECT_EQ(theirs, group) << dish.key().toStdString() << " and " << member.toStdString();
        }
    }
}

// The delivered file is in the rollback journal (header bytes 18 and 19 are
// 1), so that its first opening finds no log to take: it is the staged file
// itself, not an opened copy, that is read.
TEST(StarterDatabase, isDeliveredInTheRollbackJournal)
{
    EXPECT_EQ(journalBytes(starterDatabasePath()), (std::pair{1, 1}));
    EXPECT_FALSE(QFile::exists(starterDatabasePath() + QStringLiteral("-wal")));
}

} // namespace
} // namespace orvia
