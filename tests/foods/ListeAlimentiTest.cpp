/*
 * Checks the two lists of foods that ListeAlimenti builds from the database rows and how an item's
 * text is split back into a food name and its kcal. The fixture's cibo and riga helpers insert the
 * rows each list is read from. testi reduces a list to its item texts in order, so each test
 * compares the whole list at once.
 */
#include "RicetteFixture.h"

#include "foods/ListeAlimenti.h"

namespace orvia::testing {
namespace {

class ListeAlimentiTest : public RicetteFixture
{
};

// Keeps the list's order, so a comparison also checks the order of the items.
QStringList testi(const QList<ListeAlimenti::VoceElenco> &voci)
{
    QStringList texts;
    for (const ListeAlimenti::VoceElenco &voce : voci)
        texts << voce.testo;
    return texts;
}

// Expected: category 999 and a NULL category are left out, a category missing from CategorieMaster
// is kept, kcal is written with a decimal comma, and a missing kcal leaves the text after "/ "
// empty.
TEST_F(ListeAlimentiTest, foodTableList_leavesOutCategory999AndEmptyCategory_mergesTrimmedNames)
{
    dati().execute(QStringLiteral("INSERT INTO CategorieMaster (ID, categorie) VALUES (1, 'Frutta'), (2, 'Verdura')"));
    cibo(1, 1, QStringLiteral("Mela"), 52);
    cibo(2, 999, QStringLiteral("Acqua"), 0);
    dati().execute(QStringLiteral("INSERT INTO Categorie (ID, TIPO, Alimento, Kcal) VALUES (3, NULL, 'Sale', 0)"));
    // Same trimmed name and category as row 5, so only one Zucca from category 2 is listed.
    cibo(4, 2, QStringLiteral("Zucca "), 270);
    cibo(5, 2, QStringLiteral("Zucca"), 250);
    // Same name in category 1, listed on its own.
    cibo(6, 1, QStringLiteral("Zucca"), 26.5);
    cibo(7, 77, QStringLiteral("Fico"), 47); // a category CategorieMaster does not hold
    // A food without kcal stays listed.
    dati().execute(QStringLiteral("INSERT INTO Categorie (ID, TIPO, Alimento, Kcal) VALUES (8, 1, 'Burro', NULL)"));
    EXPECT_EQ(testi(ListeAlimenti::vociTabella(dati())),
              (QStringList{QStringLiteral("Burro / "), QStringLiteral("Fico / 47"), QStringLiteral("Mela / 52"),
                           QStringLiteral("Zucca / 26,5"), QStringLiteral("Zucca / 250")}));
}

TEST_F(ListeAlimentiTest, ingredientList_oneItemPerTrimmedNameAndKcal)
{
    // Rows A and B differ only by spaces around the name, so they give one item. Row C's other
    // kcal gives a second Pane item.
    riga(QStringLiteral("A"), QStringLiteral("Pane"), 265, 50, 60);
    riga(QStringLiteral("B"), QStringLiteral(" Pane "), 265, 40, 40);
    riga(QStringLiteral("C"), QStringLiteral("Pane"), 280, 40, 40);
    riga(QStringLiteral("C"), QStringLiteral("Burro"), 717.5, 10, 10);
    EXPECT_EQ(testi(ListeAlimenti::vociIngredienti(dati())),
              (QStringList{QStringLiteral("Burro /Kcal 717,5"), QStringLiteral("Pane /Kcal 265"),
                           QStringLiteral("Pane /Kcal 280")}));
}

TEST(ListeAlimentiVoci, itemsSplitIntoNameAndKcal)
{
    struct Case
    {
        const char *text;
        bool table; // a food-table item, else an ingredient item
        // nullopt when the text has no separator to split at.
        std::optional<ListeAlimenti::Voce> voce;
    };
    // The ingredient name keeps its inner "/". A kcal longer than 19 digits is cut to its first
    // 19. The kcal part keeps its leading space.
    const Case cases[] = {
        {"Mela /Kcal 45", false, ListeAlimenti::Voce{QStringLiteral("Mela"), QStringLiteral(" 45")}},
        {"Latte 1/2 scremato /Kcal 46", false,
         ListeAlimenti::Voce{QStringLiteral("Latte 1/2 scremato"), QStringLiteral(" 46")}},
        {"Pane /Kcal 123456789012345678901234", false,
         ListeAlimenti::Voce{QStringLiteral("Pane"), QStringLiteral(" 1234567890123456789")}},
        {"Mela", false, std::nullopt},
        {"Mela/45", false, std::nullopt},
        {"  Riso  / 130", true, ListeAlimenti::Voce{QStringLiteral("Riso"), QStringLiteral(" 130")}},
        {"Zucca / 26,5", true, ListeAlimenti::Voce{QStringLiteral("Zucca"), QStringLiteral(" 26,5")}},
        {"Riso 130", true, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        const auto voce = c.table ? ListeAlimenti::leggiVoceTabella(text) : ListeAlimenti::leggiVoceIngredienti(text);
        ASSERT_EQ(voce.has_value(), c.voce.has_value());
        if (voce) {
            EXPECT_EQ(voce->alimento, c.voce->alimento);
            EXPECT_EQ(voce->kcal, c.voce->kcal);
        }
    }
}

} // namespace
} // namespace orvia::testing
