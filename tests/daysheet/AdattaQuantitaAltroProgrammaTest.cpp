// Another program (a second Orvia on the shared database) stores a row of
// the day while the balancing works on it, after the balancing first read
// the day (the progress step between the two members comes then): the day
// ends as the balancing of the rows the file holds ends, every row's kcal
// those of its grams and kcal per 100 g, the other program's kcal per 100 g
// and grams balanced, not overwritten with what was read before.
#include "daysheet/AdattaQuantita.h"

#include "SchedaDb.h"
#include "fixtures/KcalFuoriRegola.h"
#include "fixtures/StatementsBegun.h"

#include <gtest/gtest.h>

namespace orvia::testing {
namespace {

const QString Giorno = QStringLiteral("10/05/2024");

// Each row's ID, then each member's grams and kcal, to the last bit.
std::vector<std::string> bilanciate(const std::vector<RigaBilancio> &righe)
{
    std::vector<std::string> rows;
    for (const RigaBilancio &riga : righe) {
        std::string row = riga.id.toString().toStdString();
        for (int m = 0; m < 2; ++m)
            row += ' ' + numeroEsatto(valoreDi(riga.grammi[m])) + ' ' + numeroEsatto(valoreDi(riga.totale[m]));
        rows.push_back(row);
    }
    return rows;
}

TEST(AdattaQuantitaAltroProgramma, aRowAnotherProgramStoresMeanwhileIsBalancedAsTheFileHoldsIt)
{
    const struct
    {
        const char *name;
        const char *altroScrive; // on the day's second row, Pasta: 350 kcal per 100 g, 100 g and 140 g
        QString kcal1, kcal2;    // the targets: raising, lowering
    } cases[] = {
        {"kcal per 100 g, raising", "KC100gr = 380, Totale1 = 380, Totale2 = 532", "1500", "2000"},
        {"kcal per 100 g, lowering", "KC100gr = 380, Totale1 = 380, Totale2 = 532", "700", "1000"},
        {"member 2's grams, raising", "quantita2 = 250, Totale2 = 875", "1500", "2000"},
        {"member 1's grams, lowering", "quantita = 60, Totale1 = 210", "700", "1000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FixtureDb db;
        db::Connection &cn = *db.connection();
        std::vector<qint64> ids;
        for (const RigaNuova &r : {RigaNuova{"Colazione", "Caffè", "Caffè", 2.0, 50.0, 50.0},
                                   RigaNuova{"Pranzo", "Pasta", "Pasta", 350.0, 100.0, 140.0},
                                   RigaNuova{"Pranzo", "Arrosto", "Carne", 150.0, 200.0, 300.0},
                                   RigaNuova{"Cena", "Pane", "Pane", 250.0, 100.0, 150.0}})
            ids.push_back(aggiungi(cn, Giorno, r));
        const ObiettiviKcal obiettivi{c.kcal1, c.kcal2, QStringLiteral("Selvira"), QStringLiteral("Tobrin")};

        auto altro = db.openConnection();
        std::vector<RigaBilancio> attese;
        int passi = 0;
        const auto altroScrive = [&] {
            ++passi;
            altro->execute(QStringLiteral("UPDATE SchedaPranzo SET %1 WHERE ID = ?").arg(QString::fromLatin1(c.altroScrive)),
                           {ids[1]});
            // What the day comes to from the rows as the file now holds them.
            attese = righeDaBilanciare(*altro, Giorno);
            bilanciaRighe(attese, true, true, obiettivi);
        };

        const RisultatoAdatta risultato = AdattaQuantita(cn, Giorno, true, true, obiettivi, altroScrive);

        EXPECT_EQ(passi, 1);
        EXPECT_GT(risultato.righeCambiate, 0);
        EXPECT_EQ(kcalFuoriRegola(*altro, QStringLiteral("SchedaPranzo")), std::vector<std::string>());
        EXPECT_EQ(bilanciate(righeDaBilanciare(*altro, Giorno)), bilanciate(attese));
        EXPECT_EQ(altro->scalar(QStringLiteral("SELECT KC100gr FROM SchedaPranzo WHERE ID = ?"), {ids[1]}).toDouble(),
                  QString::fromLatin1(c.altroScrive).startsWith("KC100gr") ? 380.0 : 350.0);
        EXPECT_FALSE(cn.inTransaction());
    }
}

// The day is read again inside the write transaction only when the file's
// data version moved since the first read, that is when another program
// committed meanwhile, whatever it changed: with the file as it was, the
// rows read first are balanced and written without a second read.
TEST(AdattaQuantitaAltroProgramma, theDayIsReadAgainOnlyWhenAnotherProgramCommittedSinceTheFirstRead)
{
    const struct
    {
        const char *name;
        const char *altroScrive; // nothing, or what another program commits between the two members
        int letture;             // reads of the day
    } cases[] = {
        {"the file unchanged", nullptr, 1},
        {"a row of the day changed", "UPDATE SchedaPranzo SET KC100gr = 380, Totale1 = 380, Totale2 = 532 WHERE Piatto = 'Pasta'",
         2},
        {"only another table changed", "INSERT INTO CategorieMaster (ID, categorie) VALUES (9, 'Legumi')", 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FixtureDb db;
        db::Connection &cn = *db.connection();
        for (const RigaNuova &r : {RigaNuova{"Colazione", "Caffè", "Caffè", 2.0, 50.0, 50.0},
                                   RigaNuova{"Pranzo", "Pasta", "Pasta", 350.0, 100.0, 140.0},
                                   RigaNuova{"Cena", "Pane", "Pane", 250.0, 100.0, 150.0}})
            aggiungi(cn, Giorno, r);
        const ObiettiviKcal obiettivi{QStringLiteral("1500"), QStringLiteral("2000"), QStringLiteral("Selvira"),
                                      QStringLiteral("Tobrin")};
        auto altro = db.openConnection();
        std::vector<RigaBilancio> attese = righeDaBilanciare(*altro, Giorno);
        const auto altroScrive = [&] {
            if (!c.altroScrive)
                return;
            altro->execute(QString::fromLatin1(c.altroScrive));
            attese = righeDaBilanciare(*altro, Giorno);
        };

        const StatementsBegun begun(cn);
        const RisultatoAdatta risultato = AdattaQuantita(cn, Giorno, true, true, obiettivi, altroScrive);

        EXPECT_EQ(begun.all().filter(QStringLiteral("FROM SchedaPranzo")).size(), c.letture)
            << begun.all().join(QLatin1Char('\n')).toStdString();
        EXPECT_GT(risultato.righeCambiate, 0);
        bilanciaRighe(attese, true, true, obiettivi);
        EXPECT_EQ(bilanciate(righeDaBilanciare(*altro, Giorno)), bilanciate(attese));
    }
}

} // namespace
} // namespace orvia::testing
