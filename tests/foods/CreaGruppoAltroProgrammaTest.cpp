// Another program (a second Orvia on the shared database, here a second
// connection on the file) changes the groups of alternatives while a new
// dish's question waits, or while "Cancella Doppione" waits for the file:
// what is written is decided from the file under the write lock, so no
// group row names a dish that is gone, the new dish joins the group as it is
// then, and a pair the other cleaned up keeps its last row.
#include "RicetteFixture.h"

#include "db/Error.h"
#include "db/Transaction.h"
#include "fixtures/WindowSweep.h"
#include "foods/CreaGruppo.h"
#include "foods/CreaGruppoFrame.h"
#include "foods/RicetteDb.h"
#include "widgets/DataCombo.h"

#include <QComboBox>
#include <QPushButton>

#include <chrono>
#include <future>
#include <thread>

namespace orvia::testing {
namespace {

namespace Answer = platform::Answer;
using platform::testing::BoxMatch;

// Minestrone's group holds Bistecca and Pasta al pomodoro, both ways.
class CreaGruppoAltroProgramma : public RicetteFixture
{
protected:
    CreaGruppoAltroProgramma()
    {
        altro = database.openConnection();
        scheda(QStringLiteral("Pasta al pomodoro"), QStringLiteral("Menu"), QStringLiteral("Pasta - Minestra"));
        riga(QStringLiteral("Pasta al pomodoro"), QStringLiteral("Pasta"), 350, 80, 100);
        scheda(QStringLiteral("Bistecca"), QStringLiteral("Menu"), QStringLiteral("Carne"));
        minestrone();
    }

    // Minestrone with its group.
    void minestrone()
    {
        scheda(QStringLiteral("Minestrone"), QStringLiteral("Menu"), QStringLiteral("Pasta - Minestra"));
        riga(QStringLiteral("Minestrone"), QStringLiteral("Verdure"), 30, 200, 250);
        for (const char *alternativa : {"Bistecca", "Pasta al pomodoro"}) {
            coppia(QStringLiteral("Minestrone"), QString::fromLatin1(alternativa));
            coppia(QString::fromLatin1(alternativa), QStringLiteral("Minestrone"));
        }
    }
    ~CreaGruppoAltroProgramma() override { t.forms.unloadAll(); }

    std::vector<std::vector<std::string>> tabelle() { return tabellePiatti(*altro); }

    // The pairs that name the dish, "alimento>sostituisci", sorted.
    QStringList coppieDi(const QString &piatto)
    {
        QStringList pairs;
        for (const QVariantList &row : altro->query(
                 QStringLiteral("SELECT alimento || '>' || sostituisci FROM GruppoPiattiSostituiti "
                                "WHERE ? IN (alimento, sostituisci) ORDER BY 1"),
                 {piatto}))
            pairs << row.value(0).toString();
        return pairs;
    }

    // Group rows naming a dish the catalogue does not hold.
    int coppieOrfane()
    {
        return altro
            ->scalar(QStringLiteral("SELECT count(*) FROM GruppoPiattiSostituiti g WHERE NOT EXISTS (SELECT 1 FROM "
                                    "Sostituisci WHERE Piatto = g.alimento) OR NOT EXISTS (SELECT 1 FROM Sostituisci "
                                    "WHERE Piatto = g.sostituisci)"))
            .toInt();
    }

    // The new-dish controls filled as the user fills them: the name, the
    // type and the category typed, each box left with Tab, which lists the
    // dishes to associate; the first, Minestrone, is chosen.
    static void compila(CreaGruppoFrame &frame)
    {
        typeOver(frame.Text1(), QStringLiteral("Zuppa"));
        for (QComboBox *list : {frame.ComboTipo(), frame.ComboCategoria()}) {
            typeOver(list->lineEdit(), list == frame.ComboTipo() ? QStringLiteral("Menu")
                                                                 : QStringLiteral("Pasta - Minestra"));
            QTest::keyClick(list->lineEdit(), Qt::Key_Tab);
        }
        EXPECT_EQ(frame.DataCombo2()->currentText(), QStringLiteral("Minestrone"));
    }

    std::shared_ptr<db::Connection> altro;
};

enum class Finestra { CreaGruppo, NuovaRicetta };

// The window opened and its new-dish controls shown.
CreaGruppoFrame &apriFrame(AppContext &ctx, Finestra finestra)
{
    if (finestra == Finestra::CreaGruppo) {
        CreaGruppo &window = CreaGruppo::ref(ctx);
        showActive(window);
        return *window.Frame2();
    }
    FrmRicette &editor = FrmRicette::ref(ctx);
    showActive(editor);
    menuItemByClick(barOf(editor), QStringLiteral("mnuO"), QStringLiteral("mnuNewRicetta"));
    return *editor.findChild<CreaGruppoFrame *>(QStringLiteral("Frame2"));
}

TEST_F(CreaGruppoAltroProgramma, aNewDishWhileTheQuestionWaits_joinsTheGroupAsTheFileHoldsIt_neverADeletedDish)
{
    for (const Finestra finestra : {Finestra::CreaGruppo, Finestra::NuovaRicetta}) {
        const bool editor = finestra == Finestra::NuovaRicetta;
        SCOPED_TRACE(editor ? "the dish editor's frame" : "Crea Gruppo");
        // Bistecca and Pasta al pomodoro; the editor's frame joins Minestrone too.
        QStringList unite = {QStringLiteral("Bistecca"), QStringLiteral("Pasta al pomodoro")};
        if (editor)
            unite << QStringLiteral("Minestrone");
        const auto coppie = [](QStringList dishes) {
            QStringList pairs;
            for (const QString &dish : dishes)
                pairs << dish + QStringLiteral(">Zuppa") << QStringLiteral("Zuppa>") + dish;
            pairs.sort();
            return pairs;
        };
        const struct
        {
            const char *nome;
            std::function<void(db::Connection &)> altroScrive;
            bool rifiutata;
        } casi[] = {
            {"an alternative the other joined to the group",
             [](db::Connection &cn) {
                 cn.execute(QStringLiteral("INSERT INTO Sostituisci (Piatto, tipo, Categoria) VALUES ('Orata', 'Menu', "
                                           "'Pesce')"));
                 cn.execute(QStringLiteral("INSERT INTO GruppoPiattiSostituiti (alimento, sostituisci) VALUES "
                                           "('Minestrone', 'Orata'), ('Orata', 'Minestrone')"));
             },
             false},
            {"the associated dish the other deleted whole",
             [](db::Connection &cn) { RicetteDb::cancellaPiatto(cn, QStringLiteral("Minestrone")); }, true},
        };
        for (const auto &c : casi) {
            SCOPED_TRACE(c.nome);
            CreaGruppoFrame &frame = apriFrame(ctx, finestra);
            compila(frame);
            std::vector<std::vector<std::string>> dopoAltro;
            BoxMatch domanda{QStringLiteral("Inserimento nuovo piatto"), QStringLiteral("MINESTRONE")};
            domanda.whileShown = [&] {
                c.altroScrive(*altro);
                dopoAltro = tabelle();
            };
            const size_t boxes = t.dialogs.records().size();
            t.dialogs.expectMessageBox(Answer::Yes, domanda);
            if (c.rifiutata)
                t.dialogs.expectMessageBox(Answer::Ok, {QStringLiteral("Errore Database"), RigaCambiata});
            QTest::mouseClick(frame.findChild<QPushButton *>(QStringLiteral("Command3")), Qt::LeftButton);
            settle();

            EXPECT_EQ(coppieOrfane(), 0) << "no group row names a dish that is gone";
            if (c.rifiutata) {
                ASSERT_EQ(t.dialogs.records().size(), boxes + 2) << "the question, then one box";
                EXPECT_TRUE(t.dialogs.last().text.contains(QStringLiteral("Il piatto \"Minestrone\" non c'è più")))
                    << t.dialogs.last().text.toStdString();
                EXPECT_EQ(tabelle(), dopoAltro) << "no dish record, no pair";
                EXPECT_TRUE(frame.isVisible()) << "the frame stays for another try";
                EXPECT_EQ(frame.DataCombo2()->findText(QStringLiteral("Minestrone")), -1)
                    << "the dishes to associate as the file holds them";
            } else {
                ASSERT_EQ(t.dialogs.records().size(), boxes + 1) << "the question alone";
                EXPECT_EQ(coppieDi(QStringLiteral("Zuppa")), coppie(unite + QStringList{QStringLiteral("Orata")}));
                EXPECT_EQ(altro->scalar(QStringLiteral("SELECT count(*) FROM Sostituisci WHERE Piatto = 'Zuppa'")).toInt(),
                          1);
                // The next case starts from the same group.
                for (const char *statement : {"DELETE FROM GruppoPiattiSostituiti WHERE 'Zuppa' IN (alimento, "
                                              "sostituisci) OR 'Orata' IN (alimento, sostituisci)",
                                              "DELETE FROM Sostituisci WHERE Piatto IN ('Zuppa', 'Orata')"})
                    altro->execute(QString::fromLatin1(statement));
            }
            t.forms.unloadAll();
        }
        // The next window starts from Minestrone and its group again.
        minestrone();
    }
}

// "Cancella Doppione" reads the pairs stored twice while another program,
// which holds the write lock, cleans one up itself and commits while the
// clean-up waits for the lock: the pairs are read again under it, and the
// pair keeps the row the other left.
TEST_F(CreaGruppoAltroProgramma, cancellaDoppioneWhileAnotherProgramCleansUp_keepsThePairsLastRow)
{
    coppia(QStringLiteral("Minestrone"), QStringLiteral("Bistecca"));
    const qint64 secondo = dati().lastInsertRowId();
    CreaGruppo &window = CreaGruppo::ref(ctx);
    showActive(window);

    std::promise<void> bloccato;
    std::future<void> preso = bloccato.get_future();
    std::thread altroProgramma([&] {
        db::Transaction pulizia(*altro);
        altro->execute(QStringLiteral("DELETE FROM GruppoPiattiSostituiti WHERE ID = ?"), {secondo});
        bloccato.set_value();
        // The clean-up of this window reads meanwhile, then waits for the lock.
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        pulizia.commit();
    });
    preso.wait();
    t.dialogs.expectMessageBox(Answer::Ok,
                               {QStringLiteral("OK"), QStringLiteral("Non ci sono record DOPPI nella tabella")});
    menuItemByClick(barOf(window), QStringLiteral("mnuUtility"), QStringLiteral("mnuCancella"));
    altroProgramma.join();
    settle();

    EXPECT_EQ(t.dialogs.records().size(), 1u);
    EXPECT_EQ(coppieDi(QStringLiteral("Bistecca")),
              (QStringList{QStringLiteral("Bistecca>Minestrone"), QStringLiteral("Minestrone>Bistecca")}))
        << "the pair as the other left it: once";
}

} // namespace
} // namespace orvia::testing
