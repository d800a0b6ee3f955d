// Names another tool wrote in Latin-1 on a day of the sheet: the lunch's
// meal, its dish (in the dish tables too) and a food (in the dish too), each
// shown with U+FFFD for its letter, and the dish's alternative with a food
// of its own. The sheet's commands find the rows by them as the file holds
// them: each does its work with no box blaming another program, and the
// file's bytes are kept, in the rows a dish inserted or substituted copies
// too. Another program that really changes such a text while the command's
// question waits, to other bytes that show alike, has the command refused
// with one box, as any change since the showing.
#include "FrmOrvia2Fixture.h"

#include "data/ScriptedModals.h"
#include "db/Error.h"
#include "fixtures/ByteText.h"
#include "fixtures/OutsideConnection.h"
#include "foods/Sostituti.h"

#include <QPushButton>

namespace orvia::testing {
namespace {

namespace Answer = platform::Answer;
using platform::testing::BoxMatch;

// The lunch of the day as the other tool wrote it: meal and dish, then the
// food of its second row.
const QByteArray Pasto("Pranzo del luned\xEC");
const QByteArray Piatto("Pur\xE8 di patate");
const QByteArray Alimento("Caff\xE8");
// The lunch dish's one alternative, and a food of it.
const QByteArray Alternativa("Polenta e bacal\xE0");
const QByteArray AlimentoAlternativa("Pat\xE9");
// A food of the food table no dish holds.
const QByteArray AlimentoNuovo("Bab\xE0");

// Rows written "meal:dish:food" with each byte beyond ASCII as \xNN.
const QString Pranzo = QStringLiteral("Pranzo del luned\\xEC:Pur\\xE8 di patate:");
const QString Cena1 = QStringLiteral("Cena:Orata al forno:Orata");
const QString Cena2 = QStringLiteral("Cena:Pur\\xE8 di patate:Pomodoro");

enum class ComandoGiorno {
    CancellaAlimento,
    CancellaGruppo,
    SostituisciAlimento,
    SostituisciPiatto,
    CancellaGiorno,
    InserisciPiatto,
};

struct CasoLatino1
{
    const char *nome;
    ComandoGiorno comando;
    // The day's rows once the command went through.
    QStringList restano = {};
    // Another program's change while the question waits: ?1 its bytes, ?2
    // the ID of the day's row at `riga`; the command is then refused with a
    // box saying `detto`.
    const char *altroScrive = nullptr;
    QByteArray testo = {};
    int riga = 0;
    const char *detto = nullptr;
};

const CasoLatino1 CasiLatino1[] = {
    {"Cancella Alimento presente", ComandoGiorno::CancellaAlimento,
     {Pranzo + "Pomodoro", Pranzo + "Olio extravergine", Cena1, Cena2}},
    {"Cancella Alimento presente, the food in other bytes", ComandoGiorno::CancellaAlimento, {},
     "UPDATE SchedaPranzo SET Alimento = ?1 WHERE ID = ?2", QByteArray("Caff\xE9"), 2,
     "Un altro programma ha modificato la riga"},
    {"Cancella Gruppo", ComandoGiorno::CancellaGruppo, {Cena1, Cena2}},
    {"Cancella Gruppo, a row's meal in other bytes", ComandoGiorno::CancellaGruppo, {},
     "UPDATE SchedaPranzo SET PranzoCenaSpuntino = ?1 WHERE ID = ?2", QByteArray("Pranzo del luned\xED"), 3,
     "Un altro programma ha cambiato il piatto"},
    {"Sostituisci Alimento", ComandoGiorno::SostituisciAlimento,
     {Pranzo + "Pomodoro", Pranzo + "Carota", Pranzo + "Olio extravergine", Cena1, Cena2}},
    {"Sostituisci Alimento, the row's dish in other bytes", ComandoGiorno::SostituisciAlimento, {},
     "UPDATE SchedaPranzo SET Piatto = ?1 WHERE ID = ?2", QByteArray("Pur\xE9 di patate"), 2,
     "Un altro programma ha modificato la riga"},
    {"Sostituisci Piatto", ComandoGiorno::SostituisciPiatto,
     {Cena1, Cena2, "Pranzo del luned\\xEC:Polenta e bacal\\xE0:Pat\\xE9",
      "Pranzo del luned\\xEC:Polenta e bacal\\xE0:Riso"}},
    {"Sostituisci Piatto, a row's dish in other bytes", ComandoGiorno::SostituisciPiatto, {},
     "UPDATE SchedaPranzo SET Piatto = ?1 WHERE ID = ?2", QByteArray("Pur\xE9 di patate"), 1,
     "Un altro programma ha cambiato il piatto"},
    {"Cancella menu del", ComandoGiorno::CancellaGiorno, {}},
    {"Cancella menu del, a row's day in other bytes", ComandoGiorno::CancellaGiorno, {},
     "UPDATE SchedaPranzo SET dataInserimento = ?1 WHERE ID = ?2", QByteArray("07/03/2021\xA0"), 2,
     "Un altro programma ha cambiato il menu del giorno"},
    {"Inserisci Piatto", ComandoGiorno::InserisciPiatto,
     {Pranzo + "Pomodoro", Pranzo + "Caff\\xE8", Pranzo + "Olio extravergine", Cena1, Cena2,
      "Pranzo:Pur\\xE8 di patate:Olio extravergine", "Pranzo:Pur\\xE8 di patate:Caff\\xE8",
      "Pranzo:Pur\\xE8 di patate:Pomodoro"}},
    {"Inserisci Piatto, the dish's foods under a name in other bytes", ComandoGiorno::InserisciPiatto, {},
     "UPDATE Piatti SET Piatto = ?1 WHERE Piatto LIKE 'Pur%'", QByteArray("Pur\xE9 di patate"), 0,
     "Un altro programma ha cambiato il piatto"},
    {"Inserisci Piatto, a food of the dish in other bytes", ComandoGiorno::InserisciPiatto, {},
     "UPDATE Piatti SET Alimento = ?1 WHERE Alimento LIKE 'Caff%'", QByteArray("Caff\xE9"), 0,
     "Un altro programma ha cambiato il piatto"},
};

class FrmOrvia2ForeignBytes : public FrmOrvia2FileFixture
{
protected:
    // The catalogue and the day, then the other tool's names: "Pasta al
    // pomodoro" and its alternative "Riso in bianco" renamed wherever they
    // stand, the lunch's meal, the food of its second row in the sheet and
    // in the dish, a food of the alternative; the food table gains that food
    // and one no dish holds.
    void daCapoLatino1()
    {
        daCapo();
        OutsideConnection altro(db.path());
        for (const char *rename : {"UPDATE Piatti SET Piatto = ?1 WHERE Piatto = 'Pasta al pomodoro'",
                                   "UPDATE Sostituisci SET Piatto = ?1 WHERE Piatto = 'Pasta al pomodoro'",
                                   "UPDATE GruppoPiattiSostituiti SET alimento = ?1 WHERE alimento = 'Pasta al pomodoro'",
                                   "UPDATE SchedaPranzo SET Piatto = ?1 WHERE Piatto = 'Pasta al pomodoro'"})
            altro.run(QString::fromLatin1(rename), {Piatto});
        for (const char *rename : {"UPDATE Piatti SET Piatto = ?1 WHERE Piatto = 'Riso in bianco'",
                                   "UPDATE Sostituisci SET Piatto = ?1 WHERE Piatto = 'Riso in bianco'",
                                   "UPDATE GruppoPiattiSostituiti SET sostituisci = ?1 WHERE sostituisci = 'Riso in bianco'"})
            altro.run(QString::fromLatin1(rename), {Alternativa});
        altro.run("UPDATE SchedaPranzo SET PranzoCenaSpuntino = ?1 WHERE PranzoCenaSpuntino = 'Pranzo'", {Pasto});
        altro.run("UPDATE SchedaPranzo SET Alimento = ?1 WHERE Alimento = 'Pasta di semola'", {Alimento});
        altro.run("UPDATE Piatti SET Alimento = ?1 WHERE Alimento = 'Pasta di semola'", {Alimento});
        altro.run("UPDATE Piatti SET Alimento = ?1 WHERE Alimento = 'Burro'", {AlimentoAlternativa});
        altro.run("INSERT INTO Categorie (ID, TIPO, Alimento, Kcal) VALUES (6, 1, ?1, 717), (7, 2, ?2, 300)",
                  {AlimentoAlternativa, AlimentoNuovo});
    }

    void altroScrive(const CasoLatino1 &c)
    {
        QVariantList values{c.testo};
        if (c.riga > 0)
            values << riga(c.riga).id.toInt();
        OutsideConnection(db.path()).run(QString::fromLatin1(c.altroScrive), values);
    }

    // The day's rows as the file holds their bytes.
    QStringList giornoNelFile()
    {
        QStringList rows;
        for (const QVariantList &r :
             witness->query("SELECT CAST(PranzoCenaSpuntino AS BLOB), CAST(Piatto AS BLOB), CAST(Alimento AS BLOB) "
                            "FROM SchedaPranzo WHERE dataInserimento = ? ORDER BY ID",
                            {Giorno}))
            rows << byteText(r.value(0).toByteArray()) + ":" + byteText(r.value(1).toByteArray()) + ":"
                        + byteText(r.value(2).toByteArray());
        return rows;
    }

    // The command's question answered Yes, the other program's change, when
    // the case has one, made while it waits; then the refusal's box.
    void chiesto(FrmOrvia2 &form, const CasoLatino1 &c, const std::function<void()> &altro, ComandoConDomanda comando)
    {
        BoxMatch domanda;
        domanda.whileShown = altro;
        t.dialogs.expectMessageBox(Answer::Yes, domanda);
        if (c.detto)
            t.dialogs.expectMessageBox(Answer::Ok, BoxMatch{QString("Orvia"), RigaCambiata});
        scegliComando(form, comando, "Pranzo", QString::fromUtf8(Piatto));
    }

    // The command chosen as the user chooses it, on the day's second row.
    void comando(FrmOrvia2 &form, const CasoLatino1 &c, const std::function<void()> &altro)
    {
        switch (c.comando) {
        case ComandoGiorno::CancellaAlimento:
            return chiesto(form, c, altro, ComandoConDomanda::CancellaAlimento);
        case ComandoGiorno::CancellaGruppo:
            return chiesto(form, c, altro, ComandoConDomanda::CancellaGruppo);
        case ComandoGiorno::CancellaGiorno:
            return chiesto(form, c, altro, ComandoConDomanda::CancellaGiorno);
        case ComandoGiorno::InserisciPiatto:
            return chiesto(form, c, altro, ComandoConDomanda::InserisciPiatto);
        case ComandoGiorno::SostituisciAlimento:
            // The food frame is its question.
            scriviAlimentoSostituto(form, "Carota / 35");
            if (altro)
                altro();
            if (c.detto)
                t.dialogs.expectMessageBox(Answer::Ok, BoxMatch{QString("Orvia"), RigaCambiata});
            QTest::mouseClick(form.Command3(), Qt::LeftButton);
            return;
        case ComandoGiorno::SostituisciPiatto: {
            // The chooser is its question: it lists the dish's alternatives.
            ScriptedModals modals;
            modals.install(ctx);
            modals.expect(QStringLiteral("Sostituti"), [&](platform::Form &window) {
                if (altro)
                    altro();
                t.dialogs.expectMessageBox(Answer::Yes, BoxMatch{QString("OK"), QString("con Polenta e bacal")});
                if (c.detto)
                    t.dialogs.expectMessageBox(Answer::Ok, BoxMatch{QString("Orvia"), RigaCambiata});
                QTest::mouseClick(window.findChild<QPushButton *>("Command1"), Qt::LeftButton);
            });
            dalMenuRecord(form, "mnuPiatto");
            return;
        }
        }
    }
};

TEST_F(FrmOrvia2ForeignBytes, aNameInLatin1_letsEachCommandDoItsWork_andAnotherProgramsChangeOfItIsRefused)
{
    for (const CasoLatino1 &c : CasiLatino1) {
        SCOPED_TRACE(c.nome);
        daCapoLatino1();
        FrmOrvia2 &form = apriSecondaRiga(1);
        const size_t boxes = t.dialogs.records().size();
        std::vector<std::vector<std::string>> dopoAltro;
        QStringList giornoDopoAltro;
        std::function<void()> altro;
        if (c.altroScrive)
            altro = [&] {
                altroScrive(c);
                dopoAltro = tabelle();
                giornoDopoAltro = giornoNelFile();
            };
        comando(form, c, altro);
        QCoreApplication::processEvents();

        const size_t domande = c.comando == ComandoGiorno::SostituisciAlimento ? 0 : 1;
        ASSERT_EQ(t.dialogs.records().size(), boxes + domande + (c.detto ? 1 : 0));
        for (size_t i = boxes; i < boxes + domande; ++i)
            EXPECT_FALSE(t.dialogs.records()[i].text.contains("altro programma")) << "the question blames no one";
        if (c.detto) {
            EXPECT_TRUE(t.dialogs.last().text.contains(QString::fromUtf8(c.detto))) << t.dialogs.last().text.toStdString();
            EXPECT_TRUE(t.dialogs.last().text.contains("Nessun")) << "it says nothing was stored";
            EXPECT_EQ(tabelle(), dopoAltro) << "nothing of the sheet's stored, the other's change kept";
            EXPECT_EQ(giornoNelFile(), giornoDopoAltro) << "the day's bytes as the other left them";
        } else {
            EXPECT_EQ(giornoNelFile(), c.restano);
        }
        if (c.comando == ComandoGiorno::SostituisciAlimento && !c.detto)
            EXPECT_EQ(witness->scalar("SELECT count(*) FROM Piatti WHERE CAST(Piatto AS BLOB) = ? AND Alimento = 'Carota'",
                                      {Piatto})
                          .toInt(),
                      1)
                << "a food no dish has joins the row's dish as the file names it";
        EXPECT_EQ(righeETotali(schermo(form)), righeETotali(file(1))) << "the rows as the file holds them";

        chiudiConEsc(form);
        EXPECT_FALSE(form.isFormLoaded());
        EXPECT_EQ(t.dialogs.records().size(), boxes + domande + (c.detto ? 1 : 0)) << "no box at the closing";
    }
}

// The food list of "Sostituisci Alimento" offers the foods of the food table
// another tool wrote in Latin-1, and the one chosen is found among the
// dishes' rows, and written into the row, as the file names it: one a dish
// holds gives the row that dish row's kcal per 100 g and grams, one no dish
// holds joins the row's dish with the item's kcal and zero grams.
TEST_F(FrmOrvia2ForeignBytes, aFoodOfTheTableInLatin1_isOfferedAndSubstitutedAsTheFileNamesIt)
{
    const struct
    {
        const char *nome;
        QByteArray alimento;
        const char *kcal;
        double grammi;
        int aggiunte; // ingredient rows added to the row's dish
    } casi[] = {
        {"a food a dish holds", AlimentoAlternativa, "717", 10, 0},
        {"a food no dish holds", AlimentoNuovo, "300", 0, 1},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        daCapoLatino1();
        FrmOrvia2 &form = apriSecondaRiga(1);
        const int piatti = witness->scalar("SELECT count(*) FROM Piatti").toInt();
        const QString voce = QString::fromUtf8(c.alimento) + " / " + c.kcal;
        scriviAlimentoSostituto(form, voce);
        EXPECT_GE(form.Combo2()->findText(voce, Qt::MatchExactly | Qt::MatchCaseSensitive), 0) << "the list offers it";
        QTest::mouseClick(form.Command3(), Qt::LeftButton);
        QCoreApplication::processEvents();

        EXPECT_TRUE(t.dialogs.records().empty()) << t.dialogs.last().text.toStdString();
        EXPECT_EQ(giornoNelFile(), QStringList({Pranzo + "Pomodoro", Pranzo + byteText(c.alimento),
                                                Pranzo + "Olio extravergine", Cena1, Cena2}));
        const QVariantList riga2 =
            witness->query("SELECT KC100gr, quantita FROM SchedaPranzo WHERE ID = ?", {riga(2).id}).value(0);
        EXPECT_EQ(riga2.value(0).toDouble(), QString(c.kcal).toDouble()) << "its kcal per 100 g";
        EXPECT_EQ(riga2.value(1).toDouble(), c.grammi);
        EXPECT_EQ(witness->scalar("SELECT count(*) FROM Piatti").toInt(), piatti + c.aggiunte);
        EXPECT_EQ(witness
                      ->scalar("SELECT count(*) FROM Piatti WHERE CAST(Piatto AS BLOB) = ? AND CAST(Alimento AS BLOB) "
                               "= ? AND KC100gr = ?",
                               {Piatto, c.alimento, c.kcal})
                      .toInt(),
                  c.aggiunte)
            << "joins the row's dish as the file names both";
        EXPECT_EQ(righeETotali(schermo(form)), righeETotali(file(1))) << "the rows as the file holds them";
        chiudiConEsc(form);
    }
}

// Two dishes of the lunch whose names another tool wrote in bytes that show
// alike are two groups, as the file groups them: "Cancella Gruppo" on one
// deletes its rows alone, with no box blaming another program.
TEST_F(FrmOrvia2ForeignBytes, dishesInBytesThatShowAlike_areTwoGroups)
{
    daCapoLatino1();
    OutsideConnection(db.path()).run("UPDATE SchedaPranzo SET Piatto = ?1 WHERE ID = ?2",
                                     {QByteArray("Pur\xE9 di patate"), riga(3).id.toInt()});
    FrmOrvia2 &form = apriSecondaRiga(1);
    const size_t boxes = t.dialogs.records().size();
    t.dialogs.expectMessageBox(Answer::Yes);
    const QString domanda = scegliComando(form, ComandoConDomanda::CancellaGruppo, {}, {});
    QCoreApplication::processEvents();

    ASSERT_EQ(t.dialogs.records().size(), boxes + 1) << "the question alone";
    EXPECT_EQ(t.dialogs.last().title, domanda);
    EXPECT_EQ(giornoNelFile(),
              QStringList({"Pranzo del luned\\xEC:Pur\\xE9 di patate:Olio extravergine", Cena1, Cena2}));
    chiudiConEsc(form);
}

} // namespace
} // namespace orvia::testing
