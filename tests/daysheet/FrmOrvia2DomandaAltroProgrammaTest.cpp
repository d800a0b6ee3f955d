// Another program (a second Orvia on the shared database, here a second
// connection on the file) commits while the sheet's question waits for its
// answer, while the substitute chooser is open, or while the food frame is:
// what the command then writes is decided from the file under its write
// lock. A commit that changed what the command was asked over refuses it
// with one box saying nothing was stored: nothing of the sheet's goes in,
// nothing the other stored goes, no dish twice in a meal, no ingredient row
// of a dish that is gone; the sheet then shows the day as the file holds it.
// A commit elsewhere in the file lets the command do its work.
#include "FrmOrvia2Fixture.h"

#include "data/ScriptedModals.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "foods/Sostituti.h"
#include "platform/testing/Typing.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>

namespace orvia::testing {
namespace {

namespace Answer = platform::Answer;
using platform::testing::BoxMatch;

// A commit of the other program elsewhere: another day's row.
const char *const AltroGiorno = "UPDATE SchedaPranzo SET quantita = 400 WHERE dataInserimento = '08/03/2021'";

using Comando = ComandoConDomanda;

struct Caso
{
    const char *nome;
    Comando comando;
    // The other program's statements while the question waits, ";"-separated;
    // ?1 is the ID of the day's second row (Pasta di semola of the lunch).
    const char *altroScrive;
    // A piece of the refusal's text; none when the command goes through.
    const char *detto;
    // The day's rows after the command went through, "meal:dish:food".
    QStringList restano = {};
};

// Riso in bianco is inserted into the dinner; the lunch holds Pasta al
// pomodoro's three foods, the dinner Orata al forno and Pasta al pomodoro.
const Caso Casi[] = {
    {"the day, a dish the other inserted into it", Comando::CancellaGiorno,
     "INSERT INTO SchedaPranzo (dataInserimento, PranzoCenaSpuntino, Piatto, Alimento, KC100gr, quantita) "
     "VALUES ('07/03/2021', 'Spuntino', 'Mela', 'Mela', 45, 150)",
     "Un altro programma ha cambiato il menu del giorno 07/03/2021"},
    {"the day, the other deleted it", Comando::CancellaGiorno,
     "DELETE FROM SchedaPranzo WHERE dataInserimento = '07/03/2021'", "Il menu del giorno 07/03/2021 non c'è più"},
    {"the day, a commit elsewhere", Comando::CancellaGiorno, AltroGiorno, nullptr, {}},
    {"the group, a food the other added to it", Comando::CancellaGruppo,
     "INSERT INTO SchedaPranzo (dataInserimento, PranzoCenaSpuntino, Piatto, Alimento, KC100gr, quantita) "
     "VALUES ('07/03/2021', 'Pranzo', 'Pasta al pomodoro', 'Basilico', 23, 5)",
     "Un altro programma ha cambiato il piatto \"Pasta al pomodoro\""},
    {"the group, a row the other moved to the dinner", Comando::CancellaGruppo,
     "UPDATE SchedaPranzo SET PranzoCenaSpuntino = 'Cena' WHERE ID = ?1",
     "Un altro programma ha cambiato il piatto \"Pasta al pomodoro\""},
    {"the group, the other took it out of the day", Comando::CancellaGruppo,
     "DELETE FROM SchedaPranzo WHERE PranzoCenaSpuntino = 'Pranzo'",
     "Il piatto \"Pasta al pomodoro\" non è più nel giorno"},
    {"the group, a commit elsewhere", Comando::CancellaGruppo, AltroGiorno, nullptr,
     {"Cena:Orata al forno:Orata", "Cena:Pasta al pomodoro:Pomodoro"}},
    {"the row, its food the other changed", Comando::CancellaAlimento,
     "UPDATE SchedaPranzo SET Alimento = 'Farro' WHERE ID = ?1", "Un altro programma ha modificato la riga"},
    {"the row, the other deleted it", Comando::CancellaAlimento, "DELETE FROM SchedaPranzo WHERE ID = ?1",
     "La riga è stata eliminata"},
    {"the row, a commit elsewhere", Comando::CancellaAlimento, AltroGiorno, nullptr,
     {"Pranzo:Pasta al pomodoro:Pomodoro", "Pranzo:Pasta al pomodoro:Olio extravergine", "Cena:Orata al forno:Orata",
      "Cena:Pasta al pomodoro:Pomodoro"}},
    {"the insertion, the other inserted the same dish into the meal", Comando::InserisciPiatto,
     "INSERT INTO SchedaPranzo (dataInserimento, PranzoCenaSpuntino, Piatto, Alimento, KC100gr, quantita) "
     "VALUES ('07/03/2021', 'Cena', 'Riso in bianco', 'Riso', 332, 80); "
     "INSERT INTO SchedaPranzo (dataInserimento, PranzoCenaSpuntino, Piatto, Alimento, KC100gr, quantita) "
     "VALUES ('07/03/2021', 'Cena', 'Riso in bianco', 'Burro', 717, 10)",
     "Un altro programma ha inserito o cambiato il piatto \"Riso in bianco\" nel giorno 07/03/2021 (Cena)"},
    {"the insertion, a food the other added to the dish", Comando::InserisciPiatto,
     "INSERT INTO Piatti (Piatto, Alimento, KC100gr, quantita, quantita2) "
     "VALUES ('Riso in bianco', 'Parmigiano', 392, 10, 10)",
     "Un altro programma ha cambiato il piatto \"Riso in bianco\" dopo la domanda"},
    {"the insertion, the other deleted the dish", Comando::InserisciPiatto,
     "DELETE FROM Piatti WHERE Piatto = 'Riso in bianco'; DELETE FROM Sostituisci WHERE Piatto = 'Riso in bianco'; "
     "DELETE FROM GruppoPiattiSostituiti WHERE sostituisci = 'Riso in bianco'",
     "Il piatto \"Riso in bianco\" non c'è più"},
    {"the insertion, a commit elsewhere", Comando::InserisciPiatto, AltroGiorno, nullptr,
     {"Pranzo:Pasta al pomodoro:Pomodoro", "Pranzo:Pasta al pomodoro:Pasta di semola",
      "Pranzo:Pasta al pomodoro:Olio extravergine", "Cena:Orata al forno:Orata", "Cena:Pasta al pomodoro:Pomodoro",
      "Cena:Riso in bianco:Burro", "Cena:Riso in bianco:Riso"}},
};

class FrmOrvia2DomandaAltroProgramma : public FrmOrvia2FileFixture
{
protected:
    // The other program's statements, the row's ID bound where they name it.
    void altroScrive(const QString &statements, const QString &id)
    {
        for (const QString &statement : statements.split("; "))
            witness->execute(statement, statement.contains("?1") ? QVariantList{id} : QVariantList{});
    }

    QStringList alimenti()
    {
        QStringList names;
        for (const QVariantList &r :
             witness->query("SELECT PranzoCenaSpuntino || ':' || Piatto || ':' || Alimento FROM SchedaPranzo "
                            "WHERE dataInserimento = ? ORDER BY ID",
                            {Giorno}))
            names << r.value(0).toString();
        return names;
    }
};

TEST_F(FrmOrvia2DomandaAltroProgramma, aCommitWhileTheQuestionWaits_refusesWhatItChanged_andLetsTheRestGoThrough)
{
    for (const Caso &c : Casi) {
        SCOPED_TRACE(c.nome);
        daCapo();
        FrmOrvia2 &form = apriSecondaRiga(1);
        const QString id = riga(2).id;
        const size_t boxes = t.dialogs.records().size();
        std::vector<std::vector<std::string>> dopoAltro;
        BoxMatch domanda;
        domanda.whileShown = [&] {
            altroScrive(QString::fromUtf8(c.altroScrive), id);
            dopoAltro = tabelle();
        };
        t.dialogs.expectMessageBox(Answer::Yes, domanda);
        if (c.detto)
            t.dialogs.expectMessageBox(Answer::Ok, BoxMatch{QString("Orvia"), RigaCambiata});
        const QString titolo = scegliComando(form, c.comando, "Cena", "Riso in bianco");
        QCoreApplication::processEvents();

        ASSERT_EQ(t.dialogs.records().size(), boxes + (c.detto ? 2 : 1));
        EXPECT_EQ(t.dialogs.records()[boxes].title, titolo);
        if (c.detto) {
            EXPECT_TRUE(t.dialogs.last().text.contains(QString::fromUtf8(c.detto))) << t.dialogs.last().text.toStdString();
            EXPECT_TRUE(t.dialogs.last().text.contains("Nessun")) << "it says nothing was stored";
            EXPECT_EQ(t.dialogs.last().icon, platform::Icon::Critical);
            EXPECT_EQ(tabelle(), dopoAltro) << "nothing of the sheet's stored, the other's commit kept";
        } else {
            EXPECT_EQ(alimenti(), c.restano);
            EXPECT_EQ(witness->scalar("SELECT quantita FROM SchedaPranzo WHERE dataInserimento = '08/03/2021'").toInt(),
                      400);
        }
        EXPECT_EQ(schermo(form), file(1)) << "the day as the file holds it";

        chiudiConEsc(form);
        EXPECT_FALSE(form.isFormLoaded());
        EXPECT_EQ(t.dialogs.records().size(), boxes + (c.detto ? 2 : 1)) << "no box at the closing";
    }
}

// The day shown empty, emptied by the user: "Cancella menu del" again takes
// nothing, and a dish the other program put into the day while the question
// waits is not deleted with it.
TEST_F(FrmOrvia2DomandaAltroProgramma, anEmptyDayShown_deletesNothingTheOtherPutIntoIt)
{
    for (const bool altroInserisce : {false, true}) {
        SCOPED_TRACE(altroInserisce ? "the other inserts a dish meanwhile" : "nobody writes meanwhile");
        daCapo();
        FrmOrvia2 &form = apri();
        scegli(form, Giorno);
        t.dialogs.expectMessageBox(Answer::Yes, BoxMatch{QString("Cancello menu ") + Giorno});
        dalMenuRecord(form, "mnucancellagiorno");
        QCoreApplication::processEvents();
        ASSERT_EQ(righeDelFile(Giorno), 0);
        ASSERT_EQ(form.Datsecondaryrs->RecordCount(), 0) << "the emptied day is shown";

        BoxMatch domanda{QString("Cancello menu ") + Giorno, {}, [&] {
                             if (altroInserisce)
                                 altroScrive("INSERT INTO SchedaPranzo (dataInserimento, PranzoCenaSpuntino, Piatto, "
                                             "Alimento, KC100gr, quantita) VALUES ('07/03/2021', 'Spuntino', 'Mela', "
                                             "'Mela', 45, 150)",
                                             {});
                         }};
        t.dialogs.expectMessageBox(Answer::Yes, domanda);
        if (altroInserisce)
            t.dialogs.expectMessageBox(Answer::Ok, BoxMatch{QString("Orvia"), RigaCambiata});
        const size_t boxes = t.dialogs.records().size();
        dalMenuRecord(form, "mnucancellagiorno");
        QCoreApplication::processEvents();

        ASSERT_EQ(t.dialogs.records().size(), boxes + (altroInserisce ? 2 : 1));
        if (altroInserisce) {
            EXPECT_TRUE(t.dialogs.last().text.contains("Un altro programma ha cambiato il menu del giorno 07/03/2021"))
                << t.dialogs.last().text.toStdString();
            EXPECT_EQ(alimenti(), QStringList{"Spuntino:Mela:Mela"}) << "the other's dish kept";
        } else {
            EXPECT_EQ(righeDelFile(Giorno), 0);
        }
        EXPECT_EQ(schermo(form), file(1)) << "the day as the file holds it";
        chiudiConEsc(form);
    }
}

// The chooser is the dish substitution's question: the other program
// commits while it is open.
TEST_F(FrmOrvia2DomandaAltroProgramma, aCommitWhileTheChooserIsOpen_refusesASubstitutionOfAGroupItChanged)
{
    const struct
    {
        const char *nome;
        const char *altroScrive;
        bool rifiutata;
    } casi[] = {
        {"a food the other added to the lunch's dish",
         "INSERT INTO SchedaPranzo (dataInserimento, PranzoCenaSpuntino, Piatto, Alimento, KC100gr, quantita) "
         "VALUES ('07/03/2021', 'Pranzo', 'Pasta al pomodoro', 'Basilico', 23, 5)",
         true},
        {"a row of the lunch's dish the other deleted", "DELETE FROM SchedaPranzo WHERE ID = ?1", true},
        {"the dinner's dish, the same, changed by the other",
         "UPDATE SchedaPranzo SET quantita = 70 WHERE PranzoCenaSpuntino = 'Cena' AND Piatto = 'Pasta al pomodoro'",
         false},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        daCapo();
        FrmOrvia2 &form = apriSecondaRiga(1);
        const QString id = riga(2).id;
        ScriptedModals modals;
        modals.install(ctx);
        std::vector<std::vector<std::string>> dopoAltro;
        modals.expect(QStringLiteral("Sostituti"), [&](platform::Form &window) {
            altroScrive(QString::fromLatin1(c.altroScrive), id);
            dopoAltro = tabelle();
            t.dialogs.expectMessageBox(Answer::Yes, BoxMatch{QString("OK"), QString("con Riso in bianco")});
            if (c.rifiutata)
                t.dialogs.expectMessageBox(Answer::Ok, BoxMatch{QString("Orvia"), RigaCambiata});
            QTest::mouseClick(window.findChild<QPushButton *>("Command1"), Qt::LeftButton);
        });
        const size_t boxes = t.dialogs.records().size();
        dalMenuRecord(form, "mnuPiatto");
        QCoreApplication::processEvents();

        ASSERT_EQ(t.dialogs.records().size(), boxes + (c.rifiutata ? 2 : 1));
        if (c.rifiutata) {
            EXPECT_TRUE(t.dialogs.last().text.contains("Nessuna modifica è stata registrata"));
            EXPECT_EQ(tabelle(), dopoAltro) << "no row of the lunch's dish replaced, none of the substitute added";
        } else {
            EXPECT_EQ(alimenti(), QStringList({"Cena:Orata al forno:Orata", "Cena:Pasta al pomodoro:Pomodoro",
                                               "Pranzo:Riso in bianco:Burro", "Pranzo:Riso in bianco:Riso"}));
        }
        EXPECT_EQ(schermo(form), file(1)) << "the day as the file holds it";
        chiudiConEsc(form);
        EXPECT_FALSE(form.isFormLoaded());
    }
}

// The food frame open, a food chosen; the other program commits before the
// click on "Sostituisci Alimento".
TEST_F(FrmOrvia2DomandaAltroProgramma, aCommitWhileTheFoodFrameIsOpen_refusesASubstitutionOverWhatItChanged)
{
    const struct
    {
        const char *nome;
        const char *altroScrive;
        const char *detto; // none: stored
    } casi[] = {
        {"the row's food the other changed", "UPDATE SchedaPranzo SET Alimento = 'Farro' WHERE ID = ?1",
         "Un altro programma ha modificato la riga"},
        {"the row moved by the other to the dinner", "UPDATE SchedaPranzo SET PranzoCenaSpuntino = 'Cena' WHERE ID = ?1",
         "Un altro programma ha modificato la riga"},
        // Carota is in no dish: it would join the row's dish, now gone whole.
        {"the row's dish the other deleted whole",
         "DELETE FROM Piatti WHERE Piatto = 'Pasta al pomodoro'; DELETE FROM Sostituisci WHERE Piatto = 'Pasta al "
         "pomodoro'; DELETE FROM GruppoPiattiSostituiti WHERE alimento = 'Pasta al pomodoro'",
         "Il piatto \"Pasta al pomodoro\" non c'è più tra i piatti"},
        {"the row's grams the other changed", "UPDATE SchedaPranzo SET quantita = 90 WHERE ID = ?1", nullptr},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        daCapo();
        FrmOrvia2 &form = apriSecondaRiga(1);
        const QString id = riga(2).id;
        scriviAlimentoSostituto(form, "Carota / 35");
        altroScrive(QString::fromLatin1(c.altroScrive), id);
        const auto dopoAltro = tabelle();

        const size_t boxes = t.dialogs.records().size();
        if (c.detto)
            t.dialogs.expectMessageBox(Answer::Ok, BoxMatch{QString("Orvia"), RigaCambiata});
        QTest::mouseClick(form.Command3(), Qt::LeftButton);
        QCoreApplication::processEvents();

        if (c.detto) {
            ASSERT_EQ(t.dialogs.records().size(), boxes + 1) << "one box";
            EXPECT_TRUE(t.dialogs.last().text.contains(QString::fromUtf8(c.detto))) << t.dialogs.last().text.toStdString();
            EXPECT_TRUE(t.dialogs.last().text.contains("Nessuna modifica è stata registrata"));
            EXPECT_EQ(tabelle(), dopoAltro) << "the row as the other left it, no ingredient row added";
            EXPECT_EQ(schermo(form), file(1)) << "the day as the file holds it";
        } else {
            EXPECT_EQ(t.dialogs.records().size(), boxes) << "no box";
            EXPECT_EQ(witness->scalar("SELECT Alimento FROM SchedaPranzo WHERE ID = ?", {id}).toString(), "Carota");
            EXPECT_EQ(witness->scalar("SELECT count(*) FROM Piatti WHERE Alimento = 'Carota' "
                                      "AND Piatto = 'Pasta al pomodoro'")
                          .toInt(),
                      1);
            EXPECT_EQ(righeETotali(schermo(form)), righeETotali(file(1))) << "the rows as the file holds them";
        }
        chiudiConEsc(form);
        EXPECT_FALSE(form.isFormLoaded());
    }
}

} // namespace
} // namespace orvia::testing
