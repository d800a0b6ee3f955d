#include "daysheet/AdattaQuantita.h"

#include "BilanciamentoRiferimento.h"
#include "SchedaDb.h"
#include "data/AppContext.h"
#include "db/Error.h"
#include "platform/testing/TestServices.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace orvia {
namespace {

using testing::aggiungi;
using testing::BilanciamentoRiferimento;
using testing::RigaNuova;

const QString Giorno = QStringLiteral("10/05/2024");
const QString Copia = QStringLiteral("11/05/2024");

// The grams and kcal of a day's rows, by ID.
QList<QVariantList> stato(db::Connection &cn, const QString &day)
{
    return cn.query("SELECT quantita, Totale1, quantita2, Totale2 FROM SchedaPranzo WHERE dataInserimento = ? "
                    "ORDER BY ID",
                    {day});
}

QList<double> grammi(db::Connection &cn, const QString &day, int member)
{
    QList<double> values;
    for (const QVariantList &row : stato(cn, day))
        values.append(row.value(member == 1 ? 0 : 2).toDouble());
    return values;
}

RigaNuova riga(double kc100, double q1, double q2 = 0)
{
    return {"Pranzo", "Piatto", "Cibo", kc100, q1, q2};
}

struct Caso
{
    const char *nome;
    QList<RigaNuova> righe;
    bool membro1;
    bool membro2;
    QString kcal1;
    QString kcal2;
    EsitoMembro esito1;
    EsitoMembro esito2;
    QList<double> attesi1; // member 1's grams afterwards; empty: not checked
    QList<double> attesi2;
    // Whether the literal row-by-row balancing ends on this day, so that
    // both must leave the same rows.
    bool finisce = true;
};

class AdattaQuantitaCasi : public ::testing::TestWithParam<Caso>
{
};

TEST_P(AdattaQuantitaCasi, leavesTheRowsTheRowByRowBalancingLeavesOrEndsWhereItWouldNot)
{
    const Caso &c = GetParam();
    FixtureDb db;
    db::Connection &cn = *db.connection();
    for (const RigaNuova &r : c.righe) {
        aggiungi(cn, Giorno, r);
        aggiungi(cn, Copia, r);
    }
    const QList<QVariantList> prima = stato(cn, Giorno);

    int avanzamenti = 0;
    const RisultatoAdatta risultato =
        AdattaQuantita(cn, Giorno, c.membro1, c.membro2, {c.kcal1, c.kcal2}, [&] { ++avanzamenti; });

    EXPECT_EQ(risultato.giornoConRighe, !c.righe.isEmpty());
    EXPECT_EQ(avanzamenti, c.righe.isEmpty() ? 0 : 1);
    EXPECT_EQ(risultato.membro1, c.esito1);
    EXPECT_EQ(risultato.membro2, c.esito2);
    if (!c.attesi1.isEmpty())
        EXPECT_EQ(grammi(cn, Giorno, 1), c.attesi1);
    if (!c.attesi2.isEmpty())
        EXPECT_EQ(grammi(cn, Giorno, 2), c.attesi2);
    const QList<QVariantList> dopo = stato(cn, Giorno);
    int cambiate = 0;
    for (int i = 0; i < dopo.size(); ++i) {
        cambiate += dopo[i] != prima[i];
        if (!c.membro1)
            EXPECT_EQ(dopo[i].mid(0, 2), prima[i].mid(0, 2)) << "member 1 touched, row " << i;
        if (!c.membro2)
            EXPECT_EQ(dopo[i].mid(2, 2), prima[i].mid(2, 2)) << "member 2 touched, row " << i;
    }
    EXPECT_EQ(risultato.righeCambiate, cambiate);

    BilanciamentoRiferimento riferimento(db.connection(), Copia);
    const bool finito = riferimento.esegui(c.membro1, c.membro2, c.kcal1, c.kcal2, 3000);
    EXPECT_EQ(finito, c.finisce);
    if (finito)
        EXPECT_EQ(stato(cn, Giorno), stato(cn, Copia));
}

INSTANTIATE_TEST_SUITE_P(
    Casi, AdattaQuantitaCasi,
    ::testing::Values(
        Caso{"dayOnTarget", {riga(200, 300), riga(100, 600), riga(300, 200)}, true, false, "1800", "",
             EsitoMembro::Invariato, EsitoMembro::NonRichiesto, {300, 600, 200}, {}},
        Caso{"dayAboveTarget_passStopsAtTheRowThatCrossesIt",
             {riga(200, 300), riga(100, 600), riga(300, 200)}, true, false, "1535", "", EsitoMembro::Bilanciato,
             EsitoMembro::NonRichiesto, {250, 550, 160}, {}},
        Caso{"dayJustBelowTarget_onlyTheFirstRowMoves",
             {riga(100, 500), riga(200, 300), riga(50, 400)}, true, false, "1330", "", EsitoMembro::Bilanciato,
             EsitoMembro::NonRichiesto, {530, 300, 400}, {}},
        Caso{"targetWithDecimalComma", {riga(100, 500), riga(200, 300), riga(50, 400)}, true, false, "1310,5",
             "", EsitoMembro::Bilanciato, EsitoMembro::NonRichiesto, {520, 300, 400}, {}},
        Caso{"member2FortyAbove_onePassThenWithinFifty", {riga(100, 100, 500), riga(200, 100, 300)}, false, true,
             "", "1060", EsitoMembro::NonRichiesto, EsitoMembro::Bilanciato, {100, 100}, {490, 290}},
        Caso{"bothMembers", {riga(100, 400, 500), riga(250, 300, 350), riga(40, 150, 200)}, true, true, "1200",
             "1900", EsitoMembro::Bilanciato, EsitoMembro::Bilanciato, {}, {}},
        Caso{"rowsOfTwentyGramsOrLessNeverMove", {riga(100, 20, 20), riga(200, 15, 0), riga(50, 0, 0)}, true,
             true, "2000", "1", EsitoMembro::Invariato, EsitoMembro::Invariato, {20, 15, 0}, {20, 0, 0}},
        Caso{"rowOfTwentyFiveGramsLoweredOnceToFifteen", {riga(100, 25), riga(100, 500)}, true, false, "100", "",
             EsitoMembro::Bilanciato, EsitoMembro::NonRichiesto, {15, 80}, {}},
        Caso{"allGramsAtZero", {riga(100, 0, 0), riga(200, 0, 0)}, true, true, "1500", "1500",
             EsitoMembro::Invariato, EsitoMembro::Invariato, {0, 0}, {0, 0}},
        Caso{"noKcalValuesAtAll",
             {{"Pranzo", "Piatto", "Acqua", QVariant(), 300.0, 300.0, QVariant(), QVariant()}}, true, true, "1500",
             "10", EsitoMembro::Invariato, EsitoMembro::Invariato, {300}, {300}},
        Caso{"emptyDay_noProgress", {}, true, true, "1500", "1500", EsitoMembro::NonRichiesto,
             EsitoMembro::NonRichiesto, {}, {}},
        Caso{"bothSwitchesOff_progressStillMoves", {riga(100, 300, 300)}, false, false, "1", "1",
             EsitoMembro::NonRichiesto, EsitoMembro::NonRichiesto, {300}, {300}},
        Caso{"zeroKcalRowsWouldGrowForEver", {riga(0, 100), riga(0, 50)}, true, false, "1500", "",
             EsitoMembro::Irraggiungibile, EsitoMembro::NonRichiesto, {110, 60}, {}, false},
        Caso{"zeroKcalFirstRowJustBelowTarget", {riga(0, 100), riga(100, 1480)}, true, false, "1500", "",
             EsitoMembro::Irraggiungibile, EsitoMembro::NonRichiesto, {110, 1480}, {}, false},
        Caso{"unreachableTargetStopsAtTheGramCeiling", {riga(100, 100), riga(100, 10)}, true, false, "1000000",
             "", EsitoMembro::Irraggiungibile, EsitoMembro::NonRichiesto, {5000, 10}, {}, false},
        Caso{"targetWithTextAfterItsNumberIsNotANumber", {riga(100, 500, 500)}, true, true, "800 kcal",
             " 1100,5 kcal", EsitoMembro::ObiettivoNonValido, EsitoMembro::ObiettivoNonValido, {500}, {500}},
        Caso{"targetThatIsNotANumberLeavesTheMemberAlone", {riga(100, 500, 500)}, true, true, "milleottocento",
             "", EsitoMembro::ObiettivoNonValido, EsitoMembro::ObiettivoNonValido, {500}, {500}}),
    [](const ::testing::TestParamInfo<Caso> &info) { return std::string(info.param.nome); });

TEST(AdattaQuantita, randomDaysEndAsTheRowByRowBalancingEnds)
{
    QRandomGenerator random(20240510);
    const QStringList pasti = {"Colazione", "Spuntino", "Pranzo", "Cena"};
    for (int day = 0; day < 6; ++day) {
        FixtureDb db;
        db::Connection &cn = *db.connection();
        const int rows = 6 + int(random.bounded(15));
        for (int i = 0; i < rows; ++i) {
            RigaNuova r{pasti[int(random.bounded(4))], "Piatto", "Cibo", 5 + random.bounded(895.0),
                        double(random.bounded(400)), double(random.bounded(400))};
            if (random.bounded(10) == 0)
                r.quantita = QVariant();
            aggiungi(cn, Giorno, r);
            aggiungi(cn, Copia, r);
        }
        const QString t1 = QString::number(800 + random.bounded(2500));
        const QString t2 = QString::number(800 + random.bounded(2500));

        AdattaQuantita(cn, Giorno, true, true, {t1, t2});
        BilanciamentoRiferimento riferimento(db.connection(), Copia);
        ASSERT_TRUE(riferimento.esegui(true, true, t1, t2));

        EXPECT_EQ(stato(cn, Giorno), stato(cn, Copia)) << "day " << day << " targets " << t1.toStdString() << " "
                                                        << t2.toStdString();
    }
}

TEST(AdattaQuantita, refusedWriteKeepsEveryRowAsItWas)
{
    FixtureDb db;
    db::Connection &cn = *db.connection();
    aggiungi(cn, Giorno, riga(100, 500));
    const qint64 second = aggiungi(cn, Giorno, riga(100, 500));
    cn.execute(QStringLiteral("CREATE TRIGGER rifiuta BEFORE UPDATE ON SchedaPranzo WHEN NEW.ID = %1 "
                              "BEGIN SELECT RAISE(ABORT, 'riga bloccata'); END")
                   .arg(second));
    const QList<QVariantList> prima = stato(cn, Giorno);

    EXPECT_THROW(AdattaQuantita(cn, Giorno, true, false, {"500", ""}), db::Error);

    EXPECT_EQ(stato(cn, Giorno), prima);
    EXPECT_FALSE(cn.inTransaction());
}

TEST(AdattaQuantita, contextGivesTheMainConnectionAndTheProfileTargets)
{
    platform::testing::TestServices t;
    SharedControls controls(t.dialogs, t.printing);
    AppContext ctx(t.services, controls);
    FixtureDb db;
    ctx.CnAzienda = db.connection();
    ctx.KcalGiornaliere1 = "1535";
    ctx.KcalGiornaliere2 = "";
    for (const RigaNuova &r : {riga(200, 300, 40), riga(100, 600, 40), riga(300, 200, 40)})
        aggiungi(*db.connection(), Giorno, r);

    const RisultatoAdatta risultato = AdattaQuantita(ctx, Giorno, true, true);

    EXPECT_EQ(grammi(*db.connection(), Giorno, 1), QList<double>({250, 550, 160}));
    EXPECT_EQ(risultato.membro2, EsitoMembro::ObiettivoNonValido);
    EXPECT_EQ(grammi(*db.connection(), Giorno, 2), QList<double>({40, 40, 40}));
}

} // namespace
} // namespace orvia
