// A dish and its alternative named by another tool in Latin-1, each shown
// with U+FFFD for its letter, and foods so named in a dish and in the food
// table: the dish editor shows the dish's rows, stores into it, deletes it,
// lists its alternatives, and a new dish joins its group, each finding the
// rows by the name as the file holds it, with no box blaming another program
// and the file's bytes kept; a food so named chosen from either food list is
// found and written as its bytes. Another program that really renames the
// dish meanwhile, to other bytes that show alike, has the action refused
// with one box, as any change since the showing.
#include "RicetteFixture.h"

#include "data/ScriptedModals.h"
#include "db/Recordset.h"
#include "fixtures/ByteText.h"
#include "fixtures/OutsideConnection.h"
#include "fixtures/WindowSweep.h"
#include "foods/CreaGruppo.h"
#include "foods/CreaGruppoFrame.h"
#include "foods/Sostituti.h"
#include "widgets/DataCombo.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <functional>

namespace orvia::testing {
namespace {

namespace Answer = platform::Answer;
using platform::testing::BoxMatch;

// As the other tool wrote them: the dish, its alternative, and the dish
// renamed by another program to bytes that show alike.
const QByteArray Pure("Pur\xE8 di patate");
const QByteArray Polenta("Polenta e bacal\xE0");
const QByteArray PureAltro("Pur\xE9 di patate");
// Foods of the food table as the other tool wrote them: one a dish holds,
// one no dish holds.
const QByteArray Pate("Pat\xE9");
const QByteArray Baba("Bab\xE0");

enum class Azione { Salva, InserisciAlimento, CancellaPiatto };

struct CasoRicetta
{
    const char *nome;
    Azione azione;
    // The foods of the dish once the action went through, each with its
    // kcal per 100 g.
    QStringList alimenti = {};
    // Another program's statement while the action's question waits (?1
    // the other bytes); the action is then refused with a box saying `detto`.
    const char *altroScrive = nullptr;
    const char *detto = nullptr;
    // The item chosen in the food list, its bytes as the file holds them.
    QByteArray voce = {};
};

// The dish renamed whole: its rows and its record.
const char *const RinominaPiatto =
    "UPDATE Piatti SET Piatto = ?1 WHERE Alimento IN ('Pasta', 'Pomodoro'); "
    "UPDATE Sostituisci SET Piatto = ?1 WHERE Categoria = 'Pasta - Minestra'";

const CasoRicetta CasiRicetta[] = {
    {"Salva", Azione::Salva, {"Banane/89", "Pasta/350", "Pomodoro/20"}},
    {"Salva, a food in Latin-1", Azione::Salva, {"Pasta/350", "Pat\\xE9/717", "Pomodoro/20"}, nullptr, nullptr,
     Pate + " /Kcal 717"},
    {"Salva, the dish renamed meanwhile", Azione::Salva, {}, RinominaPiatto, "non c'è più"},
    {"Inserisci Alimento al Piatto", Azione::InserisciAlimento, {"Pasta/350", "Pomodoro/20", "Rosmarino/111"}},
    {"Inserisci Alimento al Piatto, a food in Latin-1 a dish holds", Azione::InserisciAlimento,
     {"Pasta/350", "Pomodoro/20"}, nullptr, nullptr, Pate + " / 717"},
    {"Inserisci Alimento al Piatto, a food in Latin-1 no dish holds", Azione::InserisciAlimento,
     {"Bab\\xE0/300", "Pasta/350", "Pomodoro/20"}, nullptr, nullptr, Baba + " / 300"},
    {"Inserisci Alimento al Piatto, the dish renamed meanwhile", Azione::InserisciAlimento, {}, RinominaPiatto,
     "non c'è più"},
    {"Cancella Piatto", Azione::CancellaPiatto, {}},
    {"Cancella Piatto, a row of it renamed meanwhile", Azione::CancellaPiatto, {},
     "UPDATE Piatti SET Piatto = ?1 WHERE Alimento = 'Pomodoro'", "Un altro programma ha cambiato il piatto"},
};

class FrmRicetteForeignBytes : public RicetteFixture
{
protected:
    FrmRicetteForeignBytes()
    {
        ctx.CnAzienda = database.openConnection();
        altro = database.openConnection();
    }
    ~FrmRicetteForeignBytes() override { t.forms.unloadAll(); }

    // The dish of two rows with its record, its alternative of one row with
    // its record, the pair, a dish of one food; then the other tool's names,
    // that food's and two of the food table's among them.
    void semina()
    {
        for (const char *table : {"Piatti", "Sostituisci", "GruppoPiattiSostituiti", "Categorie"})
            altro->execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        riga(QStringLiteral("Pure"), QStringLiteral("Pasta"), 350, 80, 100);
        riga(QStringLiteral("Pure"), QStringLiteral("Pomodoro"), 20, 50, 60);
        scheda(QStringLiteral("Pure"), QStringLiteral("Menu"), QStringLiteral("Pasta - Minestra"));
        riga(QStringLiteral("Polenta"), QStringLiteral("Banane"), 89, 100, 120);
        scheda(QStringLiteral("Polenta"), QStringLiteral("Menu"), QStringLiteral("Pesce"));
        coppia(QStringLiteral("Pure"), QStringLiteral("Polenta"));
        riga(QStringLiteral("Crostini"), QStringLiteral("Pate"), 717, 20, 30);
        cibo(1, 1, QStringLiteral("Rosmarino"), 111);
        cibo(2, 1, QStringLiteral("Pate"), 717);
        cibo(3, 2, QStringLiteral("Baba"), 300);
        OutsideConnection tool(database.path());
        tool.run(QStringLiteral("UPDATE Piatti SET Alimento = ?1 WHERE Alimento = 'Pate'"), {Pate});
        tool.run(QStringLiteral("UPDATE Categorie SET Alimento = ?1 WHERE Alimento = 'Pate'"), {Pate});
        tool.run(QStringLiteral("UPDATE Categorie SET Alimento = ?1 WHERE Alimento = 'Baba'"), {Baba});
        for (const auto &[name, bytes] : {std::pair{"Pure", Pure}, std::pair{"Polenta", Polenta}})
            for (const char *rename : {"UPDATE Piatti SET Piatto = ?1 WHERE Piatto = ?2",
                                       "UPDATE Sostituisci SET Piatto = ?1 WHERE Piatto = ?2",
                                       "UPDATE GruppoPiattiSostituiti SET alimento = ?1 WHERE alimento = ?2",
                                       "UPDATE GruppoPiattiSostituiti SET sostituisci = ?1 WHERE sostituisci = ?2"})
                tool.run(QString::fromLatin1(rename), {bytes, QString::fromLatin1(name)});
    }

    // The other program's statements, the other bytes bound.
    void rinomina(const char *statements)
    {
        OutsideConnection other(database.path());
        for (const QString &statement : QString::fromLatin1(statements).split(QStringLiteral("; ")))
            other.run(statement, {PureAltro});
    }

    // The foods of the dish as the file names it, by food, each as the file
    // holds its bytes, with its kcal per 100 g.
    QStringList alimentiNelFile()
    {
        QStringList foods;
        for (const QVariantList &row : altro->query(QStringLiteral("SELECT CAST(Alimento AS BLOB), KC100gr FROM Piatti "
                                                                   "WHERE CAST(Piatto AS BLOB) = ? ORDER BY Alimento"),
                                                    {Pure}))
            foods << byteText(row.value(0).toByteArray()) + "/" + QString::number(row.value(1).toDouble());
        return foods;
    }

    // The dish's record and the pairs that name it, as the file names it.
    int nominato()
    {
        return altro
            ->scalar(QStringLiteral("SELECT (SELECT count(*) FROM Sostituisci WHERE CAST(Piatto AS BLOB) = ?1) + "
                                    "(SELECT count(*) FROM GruppoPiattiSostituiti WHERE CAST(alimento AS BLOB) = ?1 OR "
                                    "CAST(sostituisci AS BLOB) = ?1)"),
                     {Pure})
            .toInt();
    }

    // The editor active on the dish, as chosen in its list.
    FrmRicette &apriPure()
    {
        FrmRicette &w = apri();
        w.DataCombo1()->setEditText(QString::fromUtf8(Pure));
        return w;
    }

    // The item the case chooses in a food list (else `altrimenti`) typed as
    // the list shows it, which the list offers.
    static void scegliVoce(QComboBox *lista, const CasoRicetta &c, const QString &altrimenti)
    {
        const QString voce = c.voce.isEmpty() ? altrimenti : QString::fromUtf8(c.voce);
        EXPECT_GE(lista->findText(voce, Qt::MatchExactly | Qt::MatchCaseSensitive), 0) << "the list offers it";
        typeOver(lista->lineEdit(), voce);
    }

    // The action done as the user does it, `altro` run while its question
    // waits.
    void azione(FrmRicette &w, const CasoRicetta &c, const std::function<void()> &altro)
    {
        const auto rifiuto = [&] {
            if (c.detto)
                t.dialogs.expectMessageBox(Answer::Ok, {QStringLiteral("Errore Database"), RigaCambiata});
        };
        switch (c.azione) {
        case Azione::Salva: {
            // "Conferma Inserimento" ticked: "Salva" asks first.
            auto *check = child<QCheckBox>(w, QStringLiteral("Check1"));
            check->setFocus();
            if (!check->isChecked())
                QTest::keyClick(check, Qt::Key_Space);
            auto *label1 = child<QLabel>(w, QStringLiteral("Label1"));
            QTest::mouseClick(label1, Qt::LeftButton);
            scegliVoce(child<QComboBox>(w, QStringLiteral("Combo2")), c, QStringLiteral("Banane /Kcal 89"));
            typeOver(w.TxtFields(8), QStringLiteral("100"));
            typeOver(w.TxtFields(9), QStringLiteral("120"));
            BoxMatch domanda{QStringLiteral("Salvataggio in corso ..."), QString()};
            domanda.whileShown = altro;
            t.dialogs.expectMessageBox(Answer::Yes, domanda);
            rifiuto();
            QTest::mouseClick(label1, Qt::LeftButton);
            return;
        }
        case Azione::InserisciAlimento:
            // The food frame is its question.
            menuItemByClick(barOf(w), QStringLiteral("mnuO"), QStringLiteral("mnuInserisciNew"));
            scegliVoce(child<QComboBox>(w, QStringLiteral("Combo3")), c, QStringLiteral("Rosmarino / 111"));
            if (altro)
                altro();
            rifiuto();
            QTest::mouseClick(child<QWidget>(w, QStringLiteral("Command6")), Qt::LeftButton);
            return;
        case Azione::CancellaPiatto: {
            BoxMatch domanda{QStringLiteral("Cancellazione Record"), QStringLiteral("l'intero piatto")};
            domanda.whileShown = altro;
            t.dialogs.expectMessageBox(Answer::Yes, domanda);
            rifiuto();
            menuItemByClick(barOf(w), QStringLiteral("mnuO"), QStringLiteral("MnuDelete"));
            return;
        }
        }
    }

    std::shared_ptr<db::Connection> altro;
};

TEST_F(FrmRicetteForeignBytes, aDishNamedInLatin1_isShownStoredIntoAndDeleted_andAnotherProgramsRenamingIsRefused)
{
    for (const CasoRicetta &c : CasiRicetta) {
        SCOPED_TRACE(c.nome);
        semina();
        FrmRicette &w = apriPure();
        ASSERT_EQ(griglia(w)->model()->rowCount(), 2) << "the dish's rows";
        EXPECT_EQ(w.TxtFields(3)->text(), QStringLiteral("Pasta"));
        const size_t boxes = t.dialogs.records().size();
        std::vector<std::vector<std::string>> dopoAltro;
        QStringList alimentiDopoAltro;
        std::function<void()> altroProgramma;
        if (c.altroScrive)
            altroProgramma = [&] {
                rinomina(c.altroScrive);
                dopoAltro = tabellePiatti(*altro);
                alimentiDopoAltro = alimentiNelFile();
            };
        azione(w, c, altroProgramma);
        settle();

        const size_t domande = c.azione == Azione::InserisciAlimento ? 0 : 1;
        ASSERT_EQ(t.dialogs.records().size(), boxes + domande + (c.detto ? 1 : 0));
        if (c.detto) {
            EXPECT_TRUE(t.dialogs.last().text.contains(QString::fromUtf8(c.detto))) << t.dialogs.last().text.toStdString();
            EXPECT_TRUE(t.dialogs.last().text.contains(QStringLiteral("Nessuna modifica è stata registrata.")));
            EXPECT_EQ(tabellePiatti(*altro), dopoAltro) << "nothing stored, the other's change kept";
            EXPECT_EQ(alimentiNelFile(), alimentiDopoAltro);
        } else {
            EXPECT_EQ(alimentiNelFile(), c.alimenti) << "the dish as the file names it";
            EXPECT_EQ(nominato(), c.azione == Azione::CancellaPiatto ? 0 : 2) << "its record and its pair";
        }
        QTest::keyClick(&w, Qt::Key_Escape);
        settle();
        EXPECT_FALSE(w.isFormLoaded());
    }
}

// The substitute chooser opened from the editor on the dish lists its
// alternative and that alternative's composition.
TEST_F(FrmRicetteForeignBytes, theChooserOfADishNamedInLatin1_listsItsAlternativeAndItsComposition)
{
    semina();
    FrmRicette &w = apriPure();
    int alternative = -1, composizione = -1;
    QString alternativa;
    ScriptedModals modals;
    modals.install(ctx);
    modals.expect(QStringLiteral("Sostituti"), [&](platform::Form &window) {
        auto &chooser = dynamic_cast<Sostituti &>(window);
        alternative = chooser.Datsecondaryrs()->RecordCount();
        alternativa = chooser.findChild<QLineEdit *>(QStringLiteral("Text2"))->text();
        composizione = chooser.findChild<QTableView *>(QStringLiteral("TDBGrid2"))->model()->rowCount();
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    menuItemByClick(barOf(w), QStringLiteral("mnuO"), QStringLiteral("mnuSostituisci"));
    settle();
    EXPECT_EQ(alternative, 1);
    EXPECT_EQ(alternativa, QString::fromUtf8(Polenta));
    EXPECT_EQ(composizione, 1) << "Banane";
    EXPECT_TRUE(t.dialogs.records().empty());
}

// A new dish associated with the dish joins its group: a pair with each of
// them, named as the file names them; one the other program renamed to
// other bytes while the question waits is gone, and nothing is stored.
TEST_F(FrmRicetteForeignBytes, aNewDishAssociatedWithADishNamedInLatin1_joinsItsGroupAsTheFileNamesIt)
{
    for (const bool rinominato : {false, true}) {
        SCOPED_TRACE(rinominato ? "the dish renamed meanwhile" : "the dish as shown");
        semina();
        FrmRicette &editor = FrmRicette::ref(ctx);
        showActive(editor);
        menuItemByClick(barOf(editor), QStringLiteral("mnuO"), QStringLiteral("mnuNewRicetta"));
        auto &frame = *editor.findChild<CreaGruppoFrame *>(QStringLiteral("Frame2"));
        typeOver(frame.Text1(), QStringLiteral("Zuppa"));
        for (QComboBox *list : {frame.ComboTipo(), frame.ComboCategoria()}) {
            typeOver(list->lineEdit(), list == frame.ComboTipo() ? QStringLiteral("Menu")
                                                                 : QStringLiteral("Pasta - Minestra"));
            QTest::keyClick(list->lineEdit(), Qt::Key_Tab);
        }
        ASSERT_EQ(frame.DataCombo2()->currentText(), QString::fromUtf8(Pure));
        const size_t boxes = t.dialogs.records().size();
        std::vector<std::vector<std::string>> dopoAltro;
        BoxMatch domanda{QStringLiteral("Inserimento nuovo piatto"), QStringLiteral("ZUPPA")};
        if (rinominato)
            domanda.whileShown = [&] {
                rinomina(RinominaPiatto);
                dopoAltro = tabellePiatti(*altro);
            };
        t.dialogs.expectMessageBox(Answer::Yes, domanda);
        if (rinominato)
            t.dialogs.expectMessageBox(Answer::Ok, {QStringLiteral("Errore Database"), RigaCambiata});
        QTest::mouseClick(frame.findChild<QPushButton *>(QStringLiteral("Command3")), Qt::LeftButton);
        settle();

        ASSERT_EQ(t.dialogs.records().size(), boxes + (rinominato ? 2 : 1)) << "the question, and one box if refused";
        if (rinominato) {
            EXPECT_TRUE(t.dialogs.last().text.contains(QStringLiteral("non c'è più"))) << t.dialogs.last().text.toStdString();
            EXPECT_EQ(tabellePiatti(*altro), dopoAltro) << "no dish record, no pair";
        } else {
            QStringList coppie;
            for (const QVariantList &row :
                 altro->query(QStringLiteral("SELECT hex(alimento) || '>' || hex(sostituisci) FROM "
                                             "GruppoPiattiSostituiti WHERE 'Zuppa' IN (alimento, sostituisci) ORDER BY 1")))
                coppie << row.value(0).toString();
            const QString zuppa = QString::fromLatin1(QByteArray("Zuppa").toHex().toUpper());
            const QString pure = QString::fromLatin1(Pure.toHex().toUpper());
            const QString polenta = QString::fromLatin1(Polenta.toHex().toUpper());
            QStringList attese = {pure + ">" + zuppa, polenta + ">" + zuppa, zuppa + ">" + pure, zuppa + ">" + polenta};
            attese.sort();
            EXPECT_EQ(coppie, attese);
        }
        t.forms.unloadAll();
    }
}

} // namespace
} // namespace orvia::testing
