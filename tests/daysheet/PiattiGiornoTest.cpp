/*
 * Tests the dish helpers against a fixture database, reading the results back with SQL. Piatti
 * holds each dish's foods and SchedaPranzo holds the foods of each meal of a day. composizione
 * writes a dish's food with both members' grams and kcal equal. inserisci and gruppo feed dishes
 * into the sheet and gather a dish's rows as the sheet shows them. The tests check the
 * confirmation text, the ingredient lookup, dish substitution, which must be all or nothing, and
 * the substitution of one food parsed from a food table entry.
 */
#include "daysheet/AlimentoSostituto.h"
#include "daysheet/PiattiGiorno.h"
#include "daysheet/RigheMostrate.h"
#include "foods/ListeAlimenti.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "fixtures/FixtureDb.h"

#include <gtest/gtest.h>

namespace orvia {
namespace {

class PiattiGiornoTest : public ::testing::Test
{
protected:
    // The fixture owns the connection; every helper runs on this one, so triggers and rows persist
    // within a test.
    db::Connection &cn() { return *db.connection(); }

    void composizione(const QString &piatto, const QString &alimento, double kc100, double grammi)
    {
        // Both totals are kc100 / 100 * grams, e.g. 717 kcal per 100 g and 10 g give 71.7 for each
        // member.
        cn().execute("INSERT INTO Piatti (Piatto, Alimento, KC100gr, quantita, Totale1, quantita2, Totale2) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?)",
                     {piatto, alimento, kc100, grammi, kc100 / 100 * grammi, grammi, kc100 / 100 * grammi});
    }

    QStringList giorno(const QString &day)
    {
        QStringList rows;
        // Each row reads as "meal:dish:food", e.g. "Pranzo:Pasta:Pasta"; ordering by ID shows the
        // rows in insertion order, so rows appended by a substitution come last.
        for (const QVariantList &r : cn().query("SELECT PranzoCenaSpuntino || ':' || Piatto || ':' || Alimento "
                                                "FROM SchedaPranzo WHERE dataInserimento = ? ORDER BY ID",
                                                {day}))
            rows << r.value(0).toString();
        return rows;
    }

    // The rows of a dish in a meal of a day as the sheet would show them.
    GruppoScheda gruppo(const QString &day, const QString &meal, const QString &dish)
    {
        // The ID list starts empty and gets one entry per matching row.
        GruppoScheda shown{day, meal, dish, {}};
        for (const QVariantList &r : cn().query("SELECT ID FROM SchedaPranzo WHERE dataInserimento = ? AND "
                                                "PranzoCenaSpuntino = ? AND Piatto = ?",
                                                {day, meal, dish}))
            shown.id << r.value(0).toLongLong();
        return shown;
    }

    void inserisci(const QString &day, const QString &meal, const QString &dish)
    {
        // piattoDaInserire builds the dish's rows for the day and meal from Piatti, and
        // inserisciPiatto writes them.
        inserisciPiatto(cn(), piattoDaInserire(cn(), day, meal, dish));
    }

    FixtureDb db;
};

TEST_F(PiattiGiornoTest, questionListsEachFoodOnItsOwnLine)
{
    // Each food gets its own " - name" line between blank lines; with no foods only the three line
    // breaks around the empty list remain.
    EXPECT_EQ(domandaInserimento({{"Mela"}}),
              "Saranno inseriti n. 1 alimenti e condimenti. \r\n\r\n - Mela\r\n\r\n C o n f e r mi  ?");
    EXPECT_EQ(domandaInserimento({}), "Saranno inseriti n. 0 alimenti e condimenti. \r\n\r\n\r\n C o n f e r mi  ?");
}

TEST_F(PiattiGiornoTest, ingredientsComeTrimmedInTheOrderOfTheStoredNames)
{
    composizione("Riso", " Zucchine ", 17, 100);
    composizione("riso", "Burro", 717, 10);
    composizione("Pane", "Farina", 340, 50);
    // The dish name matches without regard to case, so "RISO" finds both "Riso" rows and not
    // "Pane".
    const QList<IngredientePiatto> ingredienti = ingredientiPiatto(cn(), "RISO");
    ASSERT_EQ(ingredienti.size(), 2);
    // A stored leading blank sorts first, as the database orders the names.
    EXPECT_EQ(ingredienti[0].alimento.shown, "Zucchine");
    EXPECT_EQ(ingredienti[1].alimento.shown, "Burro");
    // Totale1 is 17 / 100 * 100 = 17.
    EXPECT_DOUBLE_EQ(ingredienti[0].totale1.toDouble(), 17);
}

TEST_F(PiattiGiornoTest, substitutionThatCannotBeWrittenLeavesTheDayWhole)
{
    composizione("Riso", "Riso", 332, 80);
    composizione("Riso", "Burro", 717, 10);
    composizione("Pasta", "Pasta", 353, 80);
    inserisci("07/03/2021", "Pranzo", "Pasta");
    inserisci("07/03/2021", "Cena", "Pasta");
    // The trigger aborts any insert of a Riso row, so the substitution fails after it has started
    // writing.
    cn().execute("CREATE TRIGGER pieno BEFORE INSERT ON SchedaPranzo WHEN NEW.Alimento = 'Riso' "
                 "BEGIN SELECT RAISE(ABORT, 'disco pieno'); END");
    EXPECT_THROW(sostituisciPiatto(cn(), gruppo("07/03/2021", "Pranzo", "Pasta"), "Riso"), db::Error);
    // The Pranzo Pasta row survives the failed attempt, so the removal of the old rows was undone
    // along with the failed insert.
    EXPECT_EQ(giorno("07/03/2021"), QStringList({"Pranzo:Pasta:Pasta", "Cena:Pasta:Pasta"}));

    cn().execute("DROP TRIGGER pieno");
    // The count answered is the number of rows written, one for each of Riso's two foods; they
    // follow Burro, Riso, the order ingredientiPiatto gives by stored name.
    EXPECT_EQ(sostituisciPiatto(cn(), gruppo("07/03/2021", "Pranzo", "Pasta"), "Riso"), 2);
    EXPECT_EQ(giorno("07/03/2021"), QStringList({"Cena:Pasta:Pasta", "Pranzo:Riso:Burro", "Pranzo:Riso:Riso"}));
}

TEST_F(PiattiGiornoTest, foodItemsKeepANameWithASeparator)
{
    // leggiVoceTabella answers an optional, and these tests expect every text given to it to
    // parse.
    const auto voce = [](const char *testo) { return *ListeAlimenti::leggiVoceTabella(QString::fromUtf8(testo)); };
    cn().execute("INSERT INTO SchedaPranzo (dataInserimento, PranzoCenaSpuntino, Piatto, Alimento, quantita) "
                 "VALUES ('07/03/2021', 'Colazione', 'Caffè', 'Zucchero', 5)");
    const RigaScheda riga{cn().lastInsertRowId(), "07/03/2021", "Colazione", "Caffè", "Zucchero"};
    // Kcal no row may hold: nothing written, neither the row nor the dish.
    for (const char *testo : {"Latte / -5", "Latte / abc", "Latte / 4o8"}) {
        // Each refusal answers false, leaving Piatti empty and the row's food unchanged.
        EXPECT_FALSE(sostituisciAlimento(cn(), riga, voce(testo), {"1500", ""})) << testo;
        EXPECT_EQ(cn().scalar("SELECT count(*) FROM Piatti").toInt(), 0) << testo;
        EXPECT_EQ(cn().scalar("SELECT Alimento FROM SchedaPranzo WHERE ID = ?", {riga.id}), "Zucchero") << testo;
    }
    // A food no dish holds goes only into a dish that is there: none of the
    // row's dish is left, so nothing is written.
    EXPECT_THROW(sostituisciAlimento(cn(), riga, voce("Latte / 60"), {"1500", ""}), db::Error);
    EXPECT_EQ(cn().scalar("SELECT count(*) FROM Piatti").toInt(), 0);
    EXPECT_EQ(cn().scalar("SELECT Alimento FROM SchedaPranzo WHERE ID = ?", {riga.id}), "Zucchero");

    // Linking the dish Caffè to the Colazione type gives the new food a dish to join.
    cn().execute("INSERT INTO Sostituisci (Piatto, tipo) VALUES ('Caffè', 'Colazione')");
    // The last separated part is the kcal, read with a comma decimal as 60.5; the rest, trimmed,
    // stays the name with its inner separator. The first nominal kcal is stored, while the empty
    // second one is stored as Null.
    EXPECT_TRUE(sostituisciAlimento(cn(), riga, voce(" Latte / intero  / 60,5"), {"1500", ""}));
    const QList<QVariantList> added = cn().query("SELECT Alimento, KC100gr, KcNominale, KcNominale2 FROM Piatti");
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(added[0].value(0), "Latte / intero");
    EXPECT_EQ(added[0].value(1), 60.5);
    EXPECT_EQ(added[0].value(2), 1500.0);
    EXPECT_TRUE(added[0].value(3).isNull());
}

} // namespace
} // namespace orvia
