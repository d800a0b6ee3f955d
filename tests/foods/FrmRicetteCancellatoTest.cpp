// Another program (a second Orvia on the shared database, here a second
// connection on the file) deletes the dish the editor shows, as "Cancella
// Piatto" does, or one of its rows, then the user stores into it; or it
// changes the dish while the editor's question waits: one box that names the
// refusal, nothing stored, and the editor then shows the dish as the file
// holds it.
#include "RicetteFixture.h"

#include "db/Error.h"
#include "fixtures/WindowSweep.h"
#include "foods/RicetteDb.h"
#include "platform/Formats.h"
#include "widgets/DataCombo.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTableView>

#include <string>
#include <vector>

namespace orvia::testing {
namespace {

namespace Answer = platform::Answer;
using platform::testing::BoxMatch;

class FrmRicetteCancellato : public RicetteFixture
{
protected:
    FrmRicetteCancellato()
    {
        ctx.CnAzienda = database.openConnection();
        altro = database.openConnection();
        semina();
    }

    // The dishes as each case starts from.
    void semina()
    {
        // Empties the three tables through the other connection so that every case starts from the
        // same rows. The loop in the "Cancella Piatto" test calls this again, because an earlier
        // case may have deleted the dish.
        for (const char *table : {"Piatti", "Sostituisci", "GruppoPiattiSostituiti"})
            altro->execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        // Pasta al sugo gets two rows (Pasta and Pomodoro), a record under Menu / Pasta -
        // Minestra, and a pair with Macedonia. Macedonia is a one-row dish, which the last delete
        // case changes to show a commit elsewhere.
        riga(QStringLiteral("Pasta al sugo"), QStringLiteral("Pasta"), 350, 80, 100);
        riga(QStringLiteral("Pasta al sugo"), QStringLiteral("Pomodoro"), 20, 50, 60);
        scheda(QStringLiteral("Pasta al sugo"), QStringLiteral("Menu"), QStringLiteral("Pasta - Minestra"));
        riga(QStringLiteral("Macedonia"), QStringLiteral("Banane"), 89, 100, 120);
        coppia(QStringLiteral("Pasta al sugo"), QStringLiteral("Macedonia"));
    }

    // The editor on Pasta al sugo, its first row (Pasta) shown.
    FrmRicette &apriPasta()
    {
        // Choosing the dish by its edit text loads its rows. The editor's first row is Pasta,
        // which sorts before Pomodoro, the same order that file() uses.
        FrmRicette &w = apri();
        w.DataCombo1()->setEditText(QStringLiteral("Pasta al sugo"));
        EXPECT_EQ(w.TxtFields(3)->text(), QStringLiteral("Pasta"));
        return w;
    }

    // A snapshot of the dish tables read through the other connection. The tests compare it before
    // and after an action to prove that nothing was written.
    std::vector<std::vector<std::string>> tabelle() { return tabellePiatti(*altro); }

    // What the editor shows of the dish: each grid row's food and grams,
    // each member's total.
    std::vector<std::string> schermo(FrmRicette &w)
    {
        // Column 3 of each grid row is the food and column 5 its grams. Text2 and Text3 hold the
        // two totals. When the dish is gone, only the totals line is left, and it must equal
        // file()'s formatted zero totals.
        std::vector<std::string> shown;
        const QAbstractItemModel *grid = griglia(w)->model();
        for (int row = 0; row < grid->rowCount(); ++row)
            shown.push_back((grid->index(row, 3).data().toString() + " | " + grid->index(row, 5).data().toString())
                                .toStdString());
        shown.push_back(("totals " + child<QLineEdit>(w, "Text2")->text() + " " + child<QLineEdit>(w, "Text3")->text())
                            .toStdString());
        return shown;
    }

    // The same as the file holds it.
    std::vector<std::string> file(const QString &piatto)
    {
        std::vector<std::string> rows;
        double total1 = 0, total2 = 0;
        // Read through the other connection, so it holds what the file has committed. The ORDER BY
        // must follow the grid's row order, or schermo() and file() would differ even when both
        // show the same rows.
        for (const QVariantList &row : altro->query(
                 "SELECT Alimento, quantita, Totale1, Totale2 FROM Piatti WHERE Piatto = ? ORDER BY Alimento, ID",
                 {piatto})) {
            rows.push_back((row.value(0).toString() + " | " + platform::Formats::number(row.value(1).toDouble()))
                               .toStdString());
            // The dish's totals are the sums of every row's Totale1 and Totale2. With no rows both
            // stay 0.
            total1 += row.value(2).toDouble();
            total2 += row.value(3).toDouble();
        }
        rows.push_back(("totals " + platform::Formats::number(total1) + " " + platform::Formats::number(total2))
                           .toStdString());
        return rows;
    }

    // The second connection on the same file, standing in for the other program. It writes while
    // the editor stays open.
    std::shared_ptr<db::Connection> altro;
};

TEST_F(FrmRicetteCancellato, aRowSavedIntoADishAnotherProgramDeleted_oneBox_nothingStored_theDishShownGone)
{
    FrmRicette &w = apriPasta();
    auto *label1 = child<QLabel>(w, QStringLiteral("Label1"));
    auto *list = child<QComboBox>(w, QStringLiteral("Combo2"));
    // Clicking Label1 starts a new row and shows Combo2, the food list. The assertion proves the
    // editor entered insertion.
    QTest::mouseClick(label1, Qt::LeftButton);
    ASSERT_TRUE(list->isVisible());
    QTest::mouseClick(list->lineEdit(), Qt::LeftButton);
    list->lineEdit()->selectAll();
    // The item is typed as the list shows it, with the food followed by its kcal per 100 g.
    platform::testing::typeText(list->lineEdit(), QStringLiteral("Banane /Kcal 89"));
    // Box 8 gets member 1's grams and box 9 member 2's.
    for (const auto &[box, grams] : {std::pair{8, "100"}, std::pair{9, "120"}}) {
        QTest::mouseClick(w.TxtFields(box), Qt::LeftButton);
        QTest::keyClicks(w.TxtFields(box), QString::fromLatin1(grams));
    }
    // The dish is deleted after the row is typed but before it is saved. The snapshot is taken
    // after the delete, so any write by the save would show up as a difference.
    RicetteDb::cancellaPiatto(*altro, QStringLiteral("Pasta al sugo"));
    const auto before = tabelle();

    // The answer must be registered before the click, because the box is modal and the scripted
    // dialogs answer it as it appears.
    t.dialogs.expectMessageBox(Answer::Ok, {QStringLiteral("Errore Database"), RigaCambiata});
    // A second click on Label1 saves the new row into the dish.
    QTest::mouseClick(label1, Qt::LeftButton);
    // Events are pumped twice so that the refusal box and the reload that follows it have run
    // before the checks.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();

    // The count is absolute because opening the editor raises no box.
    EXPECT_EQ(t.dialogs.records().size(), 1u) << "one box";
    EXPECT_TRUE(t.dialogs.last().text.contains(QStringLiteral("Pasta al sugo"))) << "it names the dish gone";
    EXPECT_EQ(tabelle(), before) << "the dish is not brought back";
    EXPECT_FALSE(w.inInserimento());
    EXPECT_EQ(schermo(w), file(QStringLiteral("Pasta al sugo"))) << "the dish as the file holds it: gone";
    EXPECT_EQ(w.DataCombo1()->findText(QStringLiteral("Pasta al sugo")), -1) << "the dish list without it";

    // Closing must raise no question about the abandoned row, because the refusal left nothing
    // pending.
    child<QAction>(w, QStringLiteral("mnuEsci"))->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.isFormLoaded());
    EXPECT_EQ(t.dialogs.records().size(), 1u) << "no box at the closing";
    EXPECT_EQ(tabelle(), before);
}

// "Inserisci Alimento al Piatto" with a food no dish holds yet.
TEST_F(FrmRicetteCancellato, aFoodBroughtIntoADishAnotherProgramDeleted_oneBox_nothingStored_theDishShownGone)
{
    // Rosmarino is added to the food table only, so the insertion brings in a food that no dish
    // holds yet.
    cibo(1, 1, QStringLiteral("Rosmarino"), 111);
    FrmRicette &w = apriPasta();
    child<QAction>(w, QStringLiteral("mnuInserisciNew"))->trigger();
    auto *list = child<QComboBox>(w, QStringLiteral("Combo3"));
    // MatchStartsWith is needed because the list's items carry a kcal suffix after the food's
    // name.
    list->setCurrentIndex(list->findText(QStringLiteral("Rosmarino"), Qt::MatchStartsWith));
    ASSERT_GE(list->currentIndex(), 0);
    RicetteDb::cancellaPiatto(*altro, QStringLiteral("Pasta al sugo"));
    const auto before = tabelle();

    t.dialogs.expectMessageBox(Answer::Ok, {QStringLiteral("Errore Database"), RigaCambiata});
    // Command6 confirms the food frame, and this is the store that must be refused.
    QTest::mouseClick(child<QWidget>(w, QStringLiteral("Command6")), Qt::LeftButton);
    QCoreApplication::processEvents();

    EXPECT_EQ(t.dialogs.records().size(), 1u) << "one box";
    EXPECT_EQ(tabelle(), before) << "the dish is not brought back";
    EXPECT_EQ(schermo(w), file(QStringLiteral("Pasta al sugo"))) << "the dish as the file holds it: gone";
}

TEST_F(FrmRicetteCancellato, gramsTypedIntoARowAnotherProgramDeleted_oneBox_thenTheDishAsTheFileHoldsIt)
{
    FrmRicette &w = apriPasta();
    // Only the row the boxes show is deleted. Pomodoro stays, so the editor has a row to fall back
    // to.
    altro->execute(QStringLiteral("DELETE FROM Piatti WHERE Alimento = 'Pasta'"));
    const auto before = tabelle();

    QTest::mouseClick(w.TxtFields(8), Qt::LeftButton);
    // Ctrl+A selects the box's grams, so the typed 90 replaces them instead of adding to them.
    QTest::keyClick(w.TxtFields(8), Qt::Key_A, Qt::ControlModifier);
    // The expectation comes before the typing, because the typing itself triggers the store.
    t.dialogs.expectMessageBox(Answer::Ok, {QStringLiteral("Errore Database"), RigaCambiata});
    platform::testing::typeAhead(w.TxtFields(8), QStringLiteral("90"));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();

    EXPECT_EQ(t.dialogs.records().size(), 1u) << "one box";
    EXPECT_EQ(tabelle(), before) << "nothing stored";
    EXPECT_EQ(schermo(w), file(QStringLiteral("Pasta al sugo"))) << "the dish as the file holds it";
    // After the refusal, the boxes move to Pomodoro, the only row the file still holds.
    EXPECT_EQ(w.TxtFields(3)->text(), QStringLiteral("Pomodoro")) << "the boxes on a row the file holds";

    child<QAction>(w, QStringLiteral("mnuEsci"))->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.isFormLoaded());
    EXPECT_EQ(t.dialogs.records().size(), 1u) << "no box at the closing";
    EXPECT_EQ(tabelle(), before);
}

// "Cancella Piatto" asks; the other program commits before the answer.
TEST_F(FrmRicetteCancellato, theDishChangedWhileCancellaPiattoAsks_isNotDeleted_aCommitElsewhereLetsItGo)
{
    const struct
    {
        const char *nome;
        std::function<void(db::Connection &)> altroScrive;
        const char *detto; // none: deleted
    } casi[] = {
        {"a food the other added to it",
         [](db::Connection &cn) {
             // A row the other program adds, which changes the dish without removing it.
             cn.execute(QStringLiteral("INSERT INTO Piatti (Piatto, Alimento, KC100gr, quantita, quantita2, Totale1, "
                                       "Totale2) VALUES ('Pasta al sugo', 'Basilico', 50, 10, 10, 5, 5)"));
         },
         "Un altro programma ha cambiato il piatto \"Pasta al sugo\""},
        {"a row of it the other deleted",
         [](db::Connection &cn) { cn.execute(QStringLiteral("DELETE FROM Piatti WHERE Alimento = 'Pomodoro'")); },
         "Un altro programma ha cambiato il piatto \"Pasta al sugo\""},
        {"the other deleted it whole",
         [](db::Connection &cn) { RicetteDb::cancellaPiatto(cn, QStringLiteral("Pasta al sugo")); },
         "Il piatto \"Pasta al sugo\" non c'è più"},
        {"a commit elsewhere",
         [](db::Connection &cn) { cn.execute(QStringLiteral("UPDATE Piatti SET quantita = 90 WHERE Piatto = 'Macedonia'")); },
         nullptr},
    };
    // Each case reseeds and reopens the editor, because a case that goes through deletes the dish.
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        semina();
        FrmRicette &w = apriPasta();
        std::vector<std::vector<std::string>> dopoAltro;
        // The question is matched by its title and by the text naming the whole dish. whileShown
        // runs the other program's write while the question waits, before the Yes answer.
        BoxMatch domanda{QStringLiteral("Cancellazione Record"), QStringLiteral("l'intero piatto 'Pasta al sugo'")};
        domanda.whileShown = [&] {
            c.altroScrive(*altro);
            // The snapshot is taken right after the other program's commit. The refusal must leave
            // the tables exactly at this state, with that commit kept.
            dopoAltro = tabelle();
        };
        t.dialogs.expectMessageBox(Answer::Yes, domanda);
        // A second box, the refusal, is expected only when the case names one.
        if (c.detto)
            t.dialogs.expectMessageBox(Answer::Ok, {QStringLiteral("Errore Database"), RigaCambiata});
        // The count is taken before the action, so the checks below count only the boxes this case
        // raises.
        const size_t boxes = t.dialogs.records().size();
        menuItemByClick(barOf(w), QStringLiteral("mnuO"), QStringLiteral("MnuDelete"));
        settle();

        if (c.detto) {
            // ASSERT stops the case here, so that last() is not read from the wrong box when a box
            // is missing.
            ASSERT_EQ(t.dialogs.records().size(), boxes + 2) << "the question, then one box";
            EXPECT_TRUE(t.dialogs.last().text.contains(QString::fromUtf8(c.detto))) << t.dialogs.last().text.toStdString();
            EXPECT_TRUE(t.dialogs.last().text.contains(QStringLiteral("Nessuna modifica è stata registrata.")));
            EXPECT_EQ(tabelle(), dopoAltro) << "nothing deleted, the other's commit kept";
            EXPECT_EQ(schermo(w), file(QStringLiteral("Pasta al sugo"))) << "the dish as the file holds it";
        } else {
            ASSERT_EQ(t.dialogs.records().size(), boxes + 1) << "the question alone";
            // The dish can be named in three places: its rows, its record, and either side of a
            // pair. All must be gone after a delete.
            for (const char *sql : {"SELECT count(*) FROM Piatti WHERE Piatto = 'Pasta al sugo'",
                                    "SELECT count(*) FROM Sostituisci WHERE Piatto = 'Pasta al sugo'",
                                    "SELECT count(*) FROM GruppoPiattiSostituiti WHERE 'Pasta al sugo' IN (alimento, "
                                    "sostituisci)"})
                EXPECT_EQ(altro->scalar(QString::fromLatin1(sql)).toInt(), 0) << sql;
            // The deletion keeps Macedonia's grams at 90, which the other program committed while
            // the question waited.
            EXPECT_EQ(altro->scalar(QStringLiteral("SELECT quantita FROM Piatti WHERE Piatto = 'Macedonia'")).toInt(), 90);
        }
        // Escape closes the editor, so the next case opens a fresh one.
        QTest::keyClick(&w, Qt::Key_Escape);
        settle();
        EXPECT_FALSE(w.isFormLoaded());
    }
}

// "Salva" with "Conferma Inserimento" ticked asks; the other program deletes
// the dish whole before the answer: the row goes in only while the dish is
// there.
TEST_F(FrmRicetteCancellato, aRowSavedIntoADishAnotherProgramDeletedWhileTheConfirmationAsks_nothingStored)
{
    FrmRicette &w = apriPasta();
    auto *check = child<QCheckBox>(w, QStringLiteral("Check1"));
    // Space on the focused box ticks "Conferma Inserimento", which makes "Salva" ask before
    // storing.
    check->setFocus();
    QTest::keyClick(check, Qt::Key_Space);
    ASSERT_TRUE(check->isChecked());
    auto *label1 = child<QLabel>(w, QStringLiteral("Label1"));
    auto *list = child<QComboBox>(w, QStringLiteral("Combo2"));
    QTest::mouseClick(label1, Qt::LeftButton);
    ASSERT_TRUE(list->isVisible());
    // typeOver replaces whatever the list's line holds with the food's item.
    typeOver(list->lineEdit(), QStringLiteral("Banane /Kcal 89"));
    for (const auto &[box, grams] : {std::pair{8, "100"}, std::pair{9, "120"}})
        typeOver(w.TxtFields(box), QString::fromLatin1(grams));

    std::vector<std::vector<std::string>> dopoAltro;
    BoxMatch domanda{QStringLiteral("Salvataggio in corso ..."), QStringLiteral("Pasta al sugo")};
    domanda.whileShown = [&] {
        // The whole dish is deleted while the save's question waits. The row may go in only if the
        // dish is still there when Yes is given.
        RicetteDb::cancellaPiatto(*altro, QStringLiteral("Pasta al sugo"));
        dopoAltro = tabelle();
    };
    // The two answers are chained in order: Yes to the question, then Ok to the refusal.
    t.dialogs.expectMessageBox(Answer::Yes, domanda)
        .expectMessageBox(Answer::Ok, {QStringLiteral("Errore Database"), RigaCambiata});
    QTest::mouseClick(label1, Qt::LeftButton);
    settle();

    // The total of 2 is the question and the refusal, since opening the editor raised no box.
    EXPECT_EQ(t.dialogs.records().size(), 2u) << "the question, then one box";
    EXPECT_TRUE(t.dialogs.last().text.contains(QStringLiteral("Pasta al sugo")));
    EXPECT_EQ(tabelle(), dopoAltro) << "the dish is not brought back";
    EXPECT_FALSE(w.inInserimento());
    EXPECT_EQ(schermo(w), file(QStringLiteral("Pasta al sugo"))) << "the dish as the file holds it: gone";
    QTest::keyClick(&w, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(w.isFormLoaded());
    // Closing with Escape writes nothing afterwards either.
    EXPECT_EQ(tabelle(), dopoAltro);
}

} // namespace
} // namespace orvia::testing
