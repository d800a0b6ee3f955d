/*
 * Tests for AdattaQuantita, which changes the grams on a day's rows until each member's kcal total
 * reaches that member's target. Most tests add the same rows to two days and run AdattaQuantita on
 * one day and the row-by-row BilanciamentoRiferimento on the other. They then require identical
 * grams and totals, along with the outcome expected for each member. One random test runs
 * bilanciaRighe in memory and checks only invariants: the margins, the ceiling, rows left as they
 * were when a member is not balanced, and an even spread of a raise. Other tests cover a refused
 * write rolling back, reuse of prepared statements over a year of days, and the overload that
 * reads its inputs from the context.
 */
#include "daysheet/AdattaQuantita.h"

#include "BilanciamentoRiferimento.h"
#include "SchedaDb.h"
#include "data/AppContext.h"
#include "db/Error.h"
#include "db/Transaction.h"
#include "platform/Formats.h"
#include "platform/testing/TestServices.h"

#include <QDate>
#include <QRandomGenerator>
#include <cmath>
#include <gtest/gtest.h>

namespace orvia {
namespace {

using testing::aggiungi;
using testing::BilanciamentoRiferimento;
using testing::RigaNuova;

// Giorno is balanced by AdattaQuantita and Copia by the reference. Both always receive the same
// rows in the same order.
const QString Giorno = QStringLiteral("10/05/2024");
const QString Copia = QStringLiteral("11/05/2024");

// The grams and kcal of a day's rows, by ID.
QList<QVariantList> stato(db::Connection &cn, const QString &day)
{
    // Ordering by ID pairs the rows of the two days, and of before and after, by position. Columns
    // 0 and 1 belong to member 1, columns 2 and 3 to member 2.
    return cn.query("SELECT quantita, Totale1, quantita2, Totale2 FROM SchedaPranzo WHERE dataInserimento = ? "
                    "ORDER BY ID",
                    {day});
}

// Takes column 0 or column 2. A null QVariant reads as 0, so a row with no grams appears as 0
// here.
QList<double> grammi(db::Connection &cn, const QString &day, int member)
{
    QList<double> values;
    for (const QVariantList &row : stato(cn, day))
        values.append(row.value(member == 1 ? 0 : 2).toDouble());
    return values;
}

// A row with kcal per 100 g and each member's grams. Member 2 gets 0 g unless given.
RigaNuova riga(double kc100, double q1, double q2 = 0)
{
    return {"Pranzo", "Piatto", "Cibo", kc100, q1, q2};
}

// Both names are non-blank, so only the numbers decide whether a target is valid.
ObiettiviKcal obiettivi(const QString &kcal1, const QString &kcal2)
{
    return {kcal1, kcal2, QStringLiteral("Selvira"), QStringLiteral("Tobrin")};
}

// Breakfast coffee first, then a day's dishes: member 1 has 1001 kcal,
// member 2 1466.
const QList<RigaNuova> GiornoConCaffe = {
    {"Colazione", "Caffè", "Caffè", 2.0, 50.0, 50.0},          {"Pranzo", "Pasta", "Pasta", 350.0, 100.0, 140.0},
    {"Pranzo", "Arrosto", "Carne", 150.0, 200.0, 300.0},       {"Cena", "Pane", "Pane", 250.0, 100.0, 150.0},
    {"Cena", "Frutta", "Frutta", 50.0, 200.0, 300.0},
};

// One parameterized case: the rows, which members to balance, the target texts, each member's
// expected outcome, and the grams expected afterwards.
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
    // A blank name makes that member's target invalid even when its number is a good one.
    QString nome1 = QStringLiteral("Selvira");
    QString nome2 = QStringLiteral("Tobrin");
};

// Failures print only the case name instead of gtest's byte dump of the struct.
void PrintTo(const Caso &c, std::ostream *os)
{
    *os << c.nome;
}

class AdattaQuantitaCasi : public ::testing::TestWithParam<Caso>
{
};

// Checks the outcome, the progress count and the expected grams, then requires the exact state the
// reference leaves on the copied day.
TEST_P(AdattaQuantitaCasi, leavesTheRowsTheRowByRowBalancingLeaves)
{
    const Caso &c = GetParam();
    const ObiettiviKcal targets{c.kcal1, c.kcal2, c.nome1, c.nome2};
    FixtureDb db;
    db::Connection &cn = *db.connection();
    for (const RigaNuova &r : c.righe) {
        aggiungi(cn, Giorno, r);
        aggiungi(cn, Copia, r);
    }
    const QList<QVariantList> prima = stato(cn, Giorno);

    int avanzamenti = 0;
    const RisultatoAdatta risultato =
        AdattaQuantita(cn, Giorno, c.membro1, c.membro2, targets, [&] { ++avanzamenti; });

    EXPECT_EQ(risultato.giornoConRighe, !c.righe.isEmpty());
    // Progress moves exactly once whenever the day has rows, even with both members switched off.
    // An empty day never moves it.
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
        // The bool adds 0 or 1, counting the rows whose grams or totals changed. That count must
        // match righeCambiate.
        cambiate += dopo[i] != prima[i];
        // Only a member balanced by the rules has other grams than before.
        if (risultato.membro1 != EsitoMembro::Bilanciato)
            EXPECT_EQ(dopo[i].mid(0, 2), prima[i].mid(0, 2)) << "member 1 touched, row " << i;
        if (risultato.membro2 != EsitoMembro::Bilanciato)
            EXPECT_EQ(dopo[i].mid(2, 2), prima[i].mid(2, 2)) << "member 2 touched, row " << i;
        // No row ends above the larger of its old grams and GrammiMassimi. A row already above the
        // ceiling may stay there but never grows.
        for (int grams : {0, 2})
            EXPECT_LE(dopo[i][grams].toDouble(), qMax(prima[i][grams].toDouble(), Bilanciamento::GrammiMassimi));
    }
    EXPECT_EQ(risultato.righeCambiate, cambiate);

    // The reference must succeed on Copia and leave exactly what AdattaQuantita left on Giorno.
    BilanciamentoRiferimento riferimento(db.connection(), Copia);
    ASSERT_TRUE(riferimento.esegui(c.membro1, c.membro2, targets));
    EXPECT_EQ(stato(cn, Giorno), stato(cn, Copia));
}

// Member 1's grams are null. grammi reads them as 0, hence the leading 0 expected in the null-sums
// case.
const RigaNuova RigaSenzaGrammi{"Pranzo", "Piatto", "Cibo", 100.0, QVariant(), 200.0};
// Member 1's total is null while the grams are set, so this row drops out of member 1's sum.
const RigaNuova RigaSenzaTotale1{"Pranzo", "Piatto", "Cibo", 200.0, 300.0, 300.0, QVariant()};

// Worked sums, using kcal = kc100 × grams / 100: dayOnTarget gives 600 + 600 + 600 = 1800, exactly
// on target, so Invariato. Lowering to 1535 ends at 500 + 550 + 480 = 1530. Raising toward 1330
// ends at 510 + 620 + 200 = 1330. In member2FortyAbove the total 1100 against 1060 ends at 490 +
// 580 = 1070, still 10 over, which member 2's lowering allows. In the edges case member 1 goes
// from 300 to 540 + 32 = 572, and member 2 from 9000 to 10080.
INSTANTIATE_TEST_SUITE_P(
    Casi, AdattaQuantitaCasi,
    ::testing::Values(
        Caso{"dayOnTarget", {riga(200, 300), riga(100, 600), riga(300, 200)}, true, false, "1800", "",
             EsitoMembro::Invariato, EsitoMembro::NonRichiesto, {300, 600, 200}, {}},
        Caso{"dayAboveTarget_passStopsAtTheRowThatCrossesIt",
             {riga(200, 300), riga(100, 600), riga(300, 200)}, true, false, "1535", "", EsitoMembro::Bilanciato,
             EsitoMembro::NonRichiesto, {250, 550, 160}, {}},
        Caso{"dayJustBelowTarget_passesTakeTurnsOverTheRows",
             {riga(100, 500), riga(200, 300), riga(50, 400)}, true, false, "1330", "", EsitoMembro::Bilanciato,
             EsitoMembro::NonRichiesto, {510, 310, 400}, {}},
        Caso{"targetWithDecimalComma", {riga(100, 500), riga(200, 300), riga(50, 400)}, true, false, "1305,5", "",
             EsitoMembro::Bilanciato, EsitoMembro::NonRichiesto, {510, 300, 400}, {}},
        // The first row is coffee: near the target the raising used to feed
        // it alone, to 1050 g for member 1 and 2300 g for member 2.
        Caso{"coffeeFirst_twentyAndFortyFiveUnder_eachRowTakesOneStep", GiornoConCaffe, true, true, "1021", "1511",
             EsitoMembro::Bilanciato, EsitoMembro::Bilanciato, {60, 110, 200, 100, 200}, {60, 150, 310, 150, 300}},
        Caso{"member2FortyAbove_onePassThenWithinFifty", {riga(100, 100, 500), riga(200, 100, 300)}, false, true,
             "", "1060", EsitoMembro::NonRichiesto, EsitoMembro::Bilanciato, {100, 100}, {490, 290}},
        Caso{"bothMembers", {riga(100, 400, 500), riga(250, 300, 350), riga(40, 150, 200)}, true, true, "1200",
             "1900", EsitoMembro::Bilanciato, EsitoMembro::Bilanciato, {}, {}},
        Caso{"targetsAtTheEdgesOfTheRange", {riga(900, 30, 1000), riga(10, 300, 0)}, true, true, "500", "10000",
             EsitoMembro::Bilanciato, EsitoMembro::Bilanciato, {60, 320}, {1120, 0}},
        Caso{"rowsOfTwentyGramsOrLessNeverMove_targetOutOfReachEitherWay",
             {riga(899, 20, 20), riga(899, 15, 20), riga(899, 0, 20), riga(899, 20, 20)}, true, true, "2000", "500",
             EsitoMembro::Irraggiungibile, EsitoMembro::Irraggiungibile, {20, 15, 0, 20}, {20, 20, 20, 20}},
        Caso{"rowOfTwentyFiveGramsLoweredOnceToFifteen", {riga(100, 25), riga(100, 1000)}, true, false, "500", "",
             EsitoMembro::Bilanciato, EsitoMembro::NonRichiesto, {15, 480}, {}},
        Caso{"allGramsAtZero_outOfReach", {riga(100, 0, 0), riga(200, 0, 0)}, true, true, "1500", "1500",
             EsitoMembro::Irraggiungibile, EsitoMembro::Irraggiungibile, {0, 0}, {0, 0}},
        Caso{"noKcalValuesAtAll",
             {{"Pranzo", "Piatto", "Acqua", QVariant(), 300.0, 300.0, QVariant(), QVariant()}}, true, true, "1500",
             "1500", EsitoMembro::Invariato, EsitoMembro::Invariato, {300}, {300}},
        Caso{"nullGramsAndTotalsAreLeftOutOfTheSums", {RigaSenzaGrammi, RigaSenzaTotale1, riga(50, 400, 400)}, true,
             true, "600", "900", EsitoMembro::Bilanciato, EsitoMembro::Bilanciato, {0, 310, 400}, {180, 280, 380}},
        Caso{"emptyDay_noProgress", {}, true, true, "1500", "1500", EsitoMembro::NonRichiesto,
             EsitoMembro::NonRichiesto, {}, {}},
        Caso{"bothSwitchesOff_progressStillMoves", {riga(100, 300, 300)}, false, false, "1", "1",
             EsitoMembro::NonRichiesto, EsitoMembro::NonRichiesto, {300}, {300}},
        Caso{"zeroKcalRowsOnly_outOfReachAndKeptAsTheyWere", {riga(0, 100), riga(0, 50)}, true, false, "1500", "",
             EsitoMembro::Irraggiungibile, EsitoMembro::NonRichiesto, {100, 50}, {}},
        Caso{"zeroKcalFirstRowJustBelowTarget_theOtherRowTakesItsTurns", {riga(0, 100), riga(100, 1480)}, true,
             false, "1500", "", EsitoMembro::Bilanciato, EsitoMembro::NonRichiesto, {120, 1500}, {}},
        Caso{"coffeeWaterAndSugar_outOfReachAndKeptAsTheyWere",
             {riga(2, 200, 200), riga(0, 500, 500), riga(400, 10, 10)}, true, true, "1500", "2000",
             EsitoMembro::Irraggiungibile, EsitoMembro::Irraggiungibile, {200, 500, 10}, {200, 500, 10}},
        Caso{"rowsStopAtTwoThousandGrams_outOfReachAndKeptAsTheyWere", {riga(100, 100), riga(100, 10)}, true, false,
             "10000", "", EsitoMembro::Irraggiungibile, EsitoMembro::NonRichiesto, {100, 10}, {}},
        Caso{"targetsZeroAndNegativeAreNoTargets", {riga(100, 500, 500)}, true, true, "0", "-100",
             EsitoMembro::ObiettivoNonValido, EsitoMembro::ObiettivoNonValido, {500}, {500}},
        Caso{"targetsOutsideTheProfileRangeAreNoTargets", {riga(100, 500, 500)}, true, true, "1.500", "10001",
             EsitoMembro::ObiettivoNonValido, EsitoMembro::ObiettivoNonValido, {500}, {500}},
        Caso{"blankMemberTwoKeepsItsGramsDespiteALeftoverTarget",
             {riga(200, 300, 300), riga(100, 600, 600), riga(300, 200, 200)}, true, true, "1535", "2000",
             EsitoMembro::Bilanciato, EsitoMembro::ObiettivoNonValido, {250, 550, 160}, {300, 600, 200}, "Selvira",
             "  "},
        Caso{"blankMemberOneIsNotBalanced", {riga(200, 300, 300)}, true, true, "1500", "1500",
             EsitoMembro::ObiettivoNonValido, EsitoMembro::Bilanciato, {300}, {}, "", "Tobrin"},
        Caso{"targetWithTextAfterItsNumberIsNotANumber", {riga(100, 500, 500)}, true, true, "800 kcal",
             " 1100,5 kcal", EsitoMembro::ObiettivoNonValido, EsitoMembro::ObiettivoNonValido, {500}, {500}},
        Caso{"targetThatIsNotANumberLeavesTheMemberAlone", {riga(100, 500, 500)}, true, true, "milleottocento",
             "", EsitoMembro::ObiettivoNonValido, EsitoMembro::ObiettivoNonValido, {500}, {500}}),
    [](const ::testing::TestParamInfo<Caso> &info) { return std::string(info.param.nome); });

TEST(AdattaQuantita, randomDaysEndAsTheRowByRowBalancingEnds)
{
    // A fixed seed makes the same six days on every run.
    QRandomGenerator random(20240510);
    const QStringList pasti = {"Colazione", "Spuntino", "Pranzo", "Cena"};
    for (int day = 0; day < 6; ++day) {
        FixtureDb db;
        db::Connection &cn = *db.connection();
        const int rows = 6 + int(random.bounded(15));
        for (int i = 0; i < rows; ++i) {
            // Kcal per 100 g is drawn from 5 to under 900, and each member's grams from 0 to 399.
            RigaNuova r{pasti[int(random.bounded(4))], "Piatto", "Cibo", 5 + random.bounded(895.0),
                        double(random.bounded(400)), double(random.bounded(400))};
            // About one row in ten gets null grams for member 1.
            if (random.bounded(10) == 0)
                r.quantita = QVariant();
            aggiungi(cn, Giorno, r);
            aggiungi(cn, Copia, r);
        }
        const ObiettiviKcal targets =
            obiettivi(QString::number(800 + random.bounded(2500)), QString::number(800 + random.bounded(2500)));

        AdattaQuantita(cn, Giorno, true, true, targets);
        BilanciamentoRiferimento riferimento(db.connection(), Copia);
        ASSERT_TRUE(riferimento.esegui(true, true, targets));

        EXPECT_EQ(stato(cn, Giorno), stato(cn, Copia)) << "day " << day << " targets " << targets.kcal1.toStdString()
                                                        << " " << targets.kcal2.toStdString();
    }
}

// Random days in memory: every member balanced ends on the right side of its
// target within the margins, or is out of reach with its rows as they were;
// no row is raised past the ceiling, and rows that could always move share
// the grams a day lacked.
TEST(AdattaQuantita, randomDaysEndWithinTheMarginsOrOutOfReachUntouched)
{
    QRandomGenerator random(7031);
    // Answers null with a chance of one in nullIn, otherwise a value from low up to but not
    // including high.
    const auto numero = [&](int nullIn, double low, double high) -> std::optional<double> {
        if (random.bounded(nullIn) == 0)
            return std::nullopt;
        return low + random.bounded(high - low);
    };
    // Each of these must give ObiettivoNonValido: zero, a negative, "1.500", the empty string,
    // values above 10000 and below 500, and text.
    const QStringList nonObiettivi = {"0", "-100", "1.500", "", "12000", "499", "mille"};
    const auto obiettivo = [&] {
        // One roll in twenty picks a non-target. Rolls 1 to 3 draw from 500 to 9999, and every
        // other roll draws from 800 to 3299.
        const int roll = int(random.bounded(20));
        if (roll == 0)
            return nonObiettivi[int(random.bounded(nonObiettivi.size()))];
        return QString::number(roll < 4 ? 500 + random.bounded(9500) : 800 + random.bounded(2500));
    };
    // Counts of outcomes by outcome and member, checked at the end so the draws are known to reach
    // each outcome.
    int esiti[5][2] = {};
    for (int day = 0; day < 3000; ++day) {
        std::vector<RigaBilancio> righe(1 + random.bounded(25));
        for (RigaBilancio &r : righe) {
            // One row in eight has 0 kcal per 100 g. Of the rest, about one in ten has null kcal.
            r.kc100 = random.bounded(8) == 0 ? std::optional<double>(0) : numero(10, 0, 900);
            for (int m = 0; m < 2; ++m) {
                const int kind = int(random.bounded(10));
                // One row in ten gets 0 to 20 g, which never move, and half of these are null. One
                // in ten gets 1950 to 2000 g, close to the ceiling. The rest get 21 to 600 g. All
                // are rounded to whole grams.
                r.grammi[m] = kind == 0 ? numero(2, 0, 20) : kind == 1 ? numero(4, 1950, 2000) : numero(12, 21, 600);
                if (r.grammi[m])
                    *r.grammi[m] = std::round(*r.grammi[m]);
                // The total is kc100 × grams / 100, or null when either factor is null, and also
                // in one case in twenty.
                r.totale[m] = r.kc100 && r.grammi[m] && random.bounded(20) != 0
                                  ? std::optional<double>(*r.kc100 / 100 * *r.grammi[m])
                                  : std::nullopt;
            }
        }
        // Member 1's name is blank one day in thirty, and member 2's is empty one day in ten.
        const QString nomi[2] = {random.bounded(30) ? QStringLiteral("Selvira") : QStringLiteral(" "),
                                 random.bounded(10) ? QStringLiteral("Tobrin") : QString()};
        const ObiettiviKcal targets{obiettivo(), obiettivo(), nomi[0], nomi[1]};
        const std::vector<RigaBilancio> prima = righe;

        const RisultatoAdatta risultato = bilanciaRighe(righe, true, true, targets);

        for (int m = 0; m < 2; ++m) {
            SCOPED_TRACE(::testing::Message() << "day " << day << " member " << m + 1);
            const QString &testo = m == 0 ? targets.kcal1 : targets.kcal2;
            const EsitoMembro esito = m == 0 ? risultato.membro1 : risultato.membro2;
            ++esiti[int(esito)][m];
            const std::optional<double> t = platform::Formats::parseNumber(testo);
            // A target is valid only with a non-blank name and a number from 500 to 10000
            // inclusive. The invalid outcome must match this rule exactly.
            const bool valido = !nomi[m].trimmed().isEmpty() && t && *t >= 500 && *t <= 10000;
            ASSERT_EQ(esito == EsitoMembro::ObiettivoNonValido, !valido);
            // Adds only the totals that are present, and stays null when every row's total is
            // null.
            const auto somma = [&](const std::vector<RigaBilancio> &rs) {
                std::optional<double> s;
                for (const RigaBilancio &r : rs)
                    if (r.totale[m])
                        s = s.value_or(0) + *r.totale[m];
                return s;
            };
            const std::optional<double> s0 = somma(prima);
            const std::optional<double> s1 = somma(righe);
            // The smallest and largest change among rows that could always move. These bound how
            // evenly a raise was shared.
            double minimo = 1e9, massimo = -1e9;
            for (std::size_t i = 0; i < righe.size(); ++i) {
                const std::optional<double> &g0 = prima[i].grammi[m];
                const std::optional<double> &g1 = righe[i].grammi[m];
                ASSERT_LE(g1.value_or(0), qMax(g0.value_or(0), Bilanciamento::GrammiMassimi));
                if (esito != EsitoMembro::Bilanciato) {
                    ASSERT_EQ(g1, g0) << "row " << i;
                    ASSERT_EQ(righe[i].totale[m], prima[i].totale[m]) << "row " << i;
                } else if (g0 && *g0 > 20 && *g1 + 10 <= Bilanciamento::GrammiMassimi) {
                    minimo = qMin(minimo, *g1 - *g0);
                    massimo = qMax(massimo, *g1 - *g0);
                }
            }
            // Invariato allows only a day with no totals or one whose sum already equals the
            // target.
            if (esito == EsitoMembro::Invariato)
                ASSERT_TRUE(!s0 || *s0 == *t);
            if (esito != EsitoMembro::Bilanciato)
                continue;
            if (*s0 > *t) {
                // A lowered member 1 ends at or under its target. Member 2 may end up to
                // MargineAbbassata2 above it.
                ASSERT_LE(*s1, *t + (m == 0 ? 0 : Bilanciamento::MargineAbbassata2));
            } else {
                ASSERT_GE(*s1, *t);
                // A raised member ends at or over its target, and the changes to movable rows
                // differ by at most one Passo.
                if (massimo >= minimo)
                    ASSERT_LE(massimo - minimo, Bilanciamento::Passo);
            }
        }
    }
    // The days drawn reach every ending.
    for (int m = 0; m < 2; ++m)
        for (EsitoMembro e : {EsitoMembro::Invariato, EsitoMembro::Bilanciato, EsitoMembro::ObiettivoNonValido,
                              EsitoMembro::Irraggiungibile})
            EXPECT_GT(esiti[int(e)][m], 0) << "member " << m + 1 << " ending " << int(e);
}

// A trigger aborts the update of the second row only. The exception must reach the caller, the
// first row's update must roll back, and no transaction may stay open.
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

    EXPECT_THROW(AdattaQuantita(cn, Giorno, true, false, obiettivi("500", "")), db::Error);

    EXPECT_EQ(stato(cn, Giorno), prima);
    EXPECT_FALSE(cn.inTransaction());
}

// A year of days, each of which changes, balanced one by one as the sheet
// asks: the statements of one day are prepared once, with no text of its own
// for any day and none dropped and prepared again.
TEST(AdattaQuantita, aYearOfDaysPreparesTheStatementsOfOneDayOnce)
{
    FixtureDb db;
    db::Connection &cn = *db.connection();
    const QDate primo(2024, 1, 1);
    const auto giorno = [&](int d) { return platform::Formats::date(primo.addDays(d)); };
    constexpr int Giorni = 365;
    {
        db::Transaction transaction(cn);
        for (int d = 0; d < Giorni; ++d)
            for (const RigaNuova &r : {riga(100, 100, 150), riga(250, 80, 120), riga(50, 200, 300)})
                aggiungi(cn, giorno(d), r);
        transaction.commit();
    }
    // Counts the statements prepared by the first balanced day. Every later day must add none, so
    // text that differs from day to day would fail here.
    const int primaDelPrimo = cn.preparedStatements();
    ASSERT_GT(AdattaQuantita(cn, giorno(0), true, true, obiettivi("1500", "2000")).righeCambiate, 0);
    const int unGiorno = cn.preparedStatements() - primaDelPrimo;
    // The file's stamp (two pragmas), the day's read and its two writes; the
    // transaction's own statements were prepared as the year was written.
    EXPECT_LE(unGiorno, 5);

    for (int d = 1; d < Giorni; ++d)
        ASSERT_GT(AdattaQuantita(cn, giorno(d), true, true, obiettivi("1500", "2000")).righeCambiate, 0)
            << giorno(d).toStdString();

    // The total over the whole year equals the first day's count.
    EXPECT_EQ(cn.preparedStatements() - primaDelPrimo, unGiorno);
}

// The overload takes CnAzienda as its connection and takes the names and targets from the profile
// fields. With the same rows and the 1535 target as the lowering case, member 1 ends at the same
// grams. Member 2's blank name makes its target invalid, and its 40 g stay.
TEST(AdattaQuantita, contextGivesTheMainConnectionAndTheProfileTargets)
{
    platform::testing::TestServices t;
    SharedControls controls(t.dialogs, t.printing);
    AppContext ctx(t.services, controls);
    FixtureDb db;
    ctx.CnAzienda = db.connection();
    ctx.Nome1 = "Selvira";
    ctx.Nome2 = " ";
    ctx.KcalGiornaliere1 = "1535";
    ctx.KcalGiornaliere2 = "2000";
    for (const RigaNuova &r : {riga(200, 300, 40), riga(100, 600, 40), riga(300, 200, 40)})
        aggiungi(*db.connection(), Giorno, r);

    const RisultatoAdatta risultato = AdattaQuantita(ctx, Giorno, true, true);

    EXPECT_EQ(grammi(*db.connection(), Giorno, 1), QList<double>({250, 550, 160}));
    EXPECT_EQ(risultato.membro2, EsitoMembro::ObiettivoNonValido);
    EXPECT_EQ(grammi(*db.connection(), Giorno, 2), QList<double>({40, 40, 40}));
}

} // namespace
} // namespace orvia
