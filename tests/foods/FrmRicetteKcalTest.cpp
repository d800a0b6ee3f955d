// Kcal per 100 g typed into the dish editor's food lists, on a real database
// file read back through another connection: below 0, or no number, they are
// refused with one box naming them and the value, nothing is added to any
// dish, and the editor still closes at once; kcal it takes are stored as
// always, and an item without kcal is taken as it always was.
#include "RicetteFixture.h"

#include "fixtures/KcalTyped.h"
#include "fixtures/TableRows.h"
#include "fixtures/WindowSweep.h"
#include "platform/testing/Typing.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QTest>

#include <string>
#include <vector>

namespace orvia::testing {
namespace {

namespace Answer = platform::Answer;

class FrmRicetteKcal : public RicetteFixture
{
protected:
    FrmRicetteKcal()
    {
        riga(QStringLiteral("Agnello al forno con patate"), QStringLiteral("Agnello"), 162, 120, 160);
        riga(QStringLiteral("Agnello al forno con patate"), QStringLiteral("Patate"), 85, 150, 200);
        scheda(QStringLiteral("Agnello al forno con patate"), QStringLiteral("Menu"), QStringLiteral("Carne"));
        cibo(1, 1, QStringLiteral("Rosmarino"), 111);
        dati().execute("INSERT INTO SchedaPranzo (dataInserimento, PranzoCenaSpuntino, Piatto, Alimento, KC100gr, "
                       "quantita, Totale1) VALUES ('07/03/2021', 'Cena', 'Agnello al forno con patate', 'Agnello', "
                       "162, 120, 194.4)");
        // The editor on a connection of its own, the file read through another.
        ctx.CnAzienda = database.openConnection();
        witness = database.openConnection();
    }

    std::vector<std::vector<std::string>> tables()
    {
        return {tableRows(*witness, "Piatti"), tableRows(*witness, "SchedaPranzo"), tableRows(*witness, "Categorie")};
    }

    // Types over the combo's text as a user does.
    static void type(QComboBox *combo, const QString &text)
    {
        QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
        combo->lineEdit()->selectAll();
        platform::testing::typeText(combo->lineEdit(), text);
    }

    // The editor closes at the first Esc, with nothing more to tell.
    void escCloses(FrmRicette &w)
    {
        const size_t shown = t.dialogs.records().size();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        settle();
        EXPECT_FALSE(w.isFormLoaded());
        EXPECT_EQ(t.dialogs.records().size(), shown);
    }

    std::shared_ptr<db::Connection> witness;
};

class FrmRicetteKcalTabella : public FrmRicetteKcal, public ::testing::WithParamInterface<KcalTyped>
{
};

// "Inserisci Alimento al Piatto": a food of the food table brought into the
// dish shown with the kcal its item names.
TEST_P(FrmRicetteKcalTabella, kcalTypedIntoTheFoodTableList_belowZeroOrNoNumber_areRefusedAndNothingIsAdded)
{
    const KcalTyped voce = GetParam();
    const QString typed = QString::fromUtf8(voce.typed);
    const auto before = tables();
    FrmRicette &w = apri();
    menuItemByClick(barOf(w), QStringLiteral("mnuO"), QStringLiteral("mnuInserisciNew"));
    settle();
    // The menu gone, the editor is the active window again.
    showActive(w);
    auto *frame = child<QWidget>(w, QStringLiteral("Frame3"));
    ASSERT_TRUE(frame->isVisible());
    type(child<QComboBox>(w, QStringLiteral("Combo3")), typed);
    const size_t shown = t.dialogs.records().size();
    if (*voce.refused) {
        t.dialogs.expectMessageBox(Answer::Ok,
                                   {QStringLiteral("Inserisci alimento"),
                                    "Inserisci alimento \"" + typed + "\": nessun alimento è stato inserito.\r"
                                    "Kcal 100 gr./ml: " + QString::fromUtf8(voce.refused)});
    }
    QTest::mouseClick(child<QWidget>(w, QStringLiteral("Command6")), Qt::LeftButton);
    settle();
    EXPECT_EQ(t.dialogs.pendingAnswers(), 0);
    if (*voce.refused) {
        ASSERT_EQ(t.dialogs.records().size(), shown + 1) << "one box";
        EXPECT_EQ(t.dialogs.last().icon, platform::Icon::Critical);
        EXPECT_EQ(tables(), before) << "nothing added to any dish";
        EXPECT_TRUE(frame->isVisible()) << "the item stays for the user to correct";
    } else {
        EXPECT_EQ(t.dialogs.records().size(), shown) << "no box";
        const QString food = typed.section(" / ", 0, 0);
        EXPECT_EQ(witness->query("SELECT Piatto, KC100gr, quantita FROM Piatti WHERE Alimento = ?", {food}),
                  QList<QVariantList>({{"Agnello al forno con patate", voce.stored, 0.0}}));
        EXPECT_FALSE(frame->isVisible());
    }
    escCloses(w);
    if (*voce.refused)
        EXPECT_EQ(tables(), before);
}

INSTANTIATE_TEST_SUITE_P(Voci, FrmRicetteKcalTabella,
                         ::testing::Values(KcalTyped{"Zzz / -5", "\"-5\" non può essere negativa.", {}},
                                           KcalTyped{"Qqq / abc", "\"abc\" non è un numero.", {}},
                                           KcalTyped{"Www / 4o8", "\"4o8\" non è un numero.", {}},
                                           // A food of the table: its kcal typed over are refused all the same.
                                           KcalTyped{"Rosmarino / -111", "\"-111\" non può essere negativa.", {}},
                                           KcalTyped{"Vvv / 96", "", 96.0},
                                           KcalTyped{"Vvv / ", "", QVariant()}));

// "Inserisci altro Alimento": a row added with the food and kcal its item
// names, saved with "Salva". While the list shows kcal no row may hold, the
// item is told wherever the row would take them (the list left, grams typed,
// "Salva"), one box each, and nothing is saved; once corrected, the row is
// saved with the kcal typed.
TEST_F(FrmRicetteKcal, kcalTypedIntoTheIngredientList_belowZeroOrNoNumber_areToldAndNeverSaved)
{
    ctx.Nome2.clear();
    ctx.KcalGiornaliere2.clear();
    const auto before = tables();
    // One press, and the one box it brings.
    const auto pressTelling = [this](const QString &told, const std::function<void()> &press) {
        const size_t shown = t.dialogs.records().size();
        t.dialogs.expectMessageBox(Answer::Ok, {QString(), told});
        press();
        settle();
        EXPECT_EQ(t.dialogs.pendingAnswers(), 0);
        EXPECT_EQ(t.dialogs.records().size(), shown + 1) << "one box";
    };
    for (const auto &[kcal, why] : {std::pair{"-5", " non può essere negativa."}, std::pair{"abc", " non è un numero."},
                                    std::pair{"4o8", " non è un numero."}}) {
        SCOPED_TRACE(kcal);
        const QString told = QStringLiteral("Valore non ammesso\rKcal 100 gr./ml: \"") + QString::fromLatin1(kcal)
                             + QLatin1Char('"') + QString::fromUtf8(why);
        FrmRicette &w = apri();
        auto *label1 = child<QLabel>(w, QStringLiteral("Label1"));
        auto *list = child<QComboBox>(w, QStringLiteral("Combo2"));
        QTest::mouseClick(label1, Qt::LeftButton);
        ASSERT_TRUE(list->isVisible());
        type(list, QStringLiteral("Zzz /Kcal ") + QString::fromLatin1(kcal));

        pressTelling(told, [&] { QTest::keyClick(list->lineEdit(), Qt::Key_Tab); });
        EXPECT_TRUE(list->lineEdit()->hasFocus()) << "back in the list";
        pressTelling(told, [&] {
            QTest::mouseClick(w.TxtFields(8), Qt::LeftButton);
            QTest::keyClick(w.TxtFields(8), Qt::Key_5);
        });
        pressTelling(told, [&] { QTest::mouseClick(label1, Qt::LeftButton); });
        EXPECT_TRUE(w.inInserimento());
        EXPECT_EQ(tables(), before) << "nothing saved";

        escCloses(w);
        EXPECT_EQ(tables(), before);
    }

    FrmRicette &w = apri();
    auto *label1 = child<QLabel>(w, QStringLiteral("Label1"));
    QTest::mouseClick(label1, Qt::LeftButton);
    type(child<QComboBox>(w, QStringLiteral("Combo2")), QStringLiteral("Zzz /Kcal 96"));
    QTest::mouseClick(w.TxtFields(8), Qt::LeftButton);
    QTest::keyClicks(w.TxtFields(8), QStringLiteral("50"));
    QTest::mouseClick(label1, Qt::LeftButton);
    settle();
    EXPECT_FALSE(w.inInserimento());
    EXPECT_EQ(witness->query("SELECT Piatto, KC100gr, quantita, Totale1 FROM Piatti WHERE Alimento = 'Zzz'"),
              QList<QVariantList>({{"Agnello al forno con patate", 96.0, 50.0, 48.0}}));
    escCloses(w);
}

// Grams dragged from another program and dropped into a "Dose" box reach the
// row while the ingredient list keeps the focus: with the list naming kcal no
// row may hold, the grams bring the list's refusal, one box, the focus stays
// in the list, and nothing is saved.
TEST_F(FrmRicetteKcal, gramsDroppedIntoDoseWhileTheListNamesRefusedKcal_areToldTheListsRefusal)
{
    const auto before = tables();
    FrmRicette &w = apri();
    auto *label1 = child<QLabel>(w, QStringLiteral("Label1"));
    auto *list = child<QComboBox>(w, QStringLiteral("Combo2"));
    QTest::mouseClick(label1, Qt::LeftButton);
    type(list, QStringLiteral("Zzz /Kcal -5"));
    ASSERT_TRUE(list->lineEdit()->hasFocus());
    t.dialogs.expectMessageBox(
        Answer::Ok, {QString(), QStringLiteral("Valore non ammesso\rKcal 100 gr./ml: \"-5\" non può essere negativa.")});

    QMimeData grams;
    grams.setText(QStringLiteral("50"));
    QLineEdit *dose = w.TxtFields(8);
    const QPointF where = QRectF(dose->rect()).center();
    QDragEnterEvent enter(where.toPoint(), Qt::CopyAction, &grams, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(dose, &enter);
    QDropEvent drop(where, Qt::CopyAction, &grams, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(dose, &drop);
    settle();

    EXPECT_EQ(dose->text(), QStringLiteral("50")) << "the grams reached the box";
    EXPECT_EQ(t.dialogs.pendingAnswers(), 0);
    EXPECT_EQ(t.dialogs.records().size(), 1u) << "one box";
    EXPECT_TRUE(list->lineEdit()->hasFocus()) << "the list keeps the focus";
    EXPECT_TRUE(w.inInserimento());
    EXPECT_EQ(tables(), before) << "nothing saved";
    escCloses(w);
    EXPECT_EQ(tables(), before);
}

// A row an earlier version stored with kcal below 0 lists them in the
// ingredient list: chosen there, they are told at once, and "Salva" saves
// nothing.
TEST_F(FrmRicetteKcal, kcalBelowZeroChosenFromTheIngredientList_areToldAndNeverSaved)
{
    ctx.Nome2.clear();
    ctx.KcalGiornaliere2.clear();
    riga(QStringLiteral("Insalata"), QStringLiteral("Zzz"), -5, 100, QVariant());
    const auto before = tables();
    FrmRicette &w = apri();
    auto *label1 = child<QLabel>(w, QStringLiteral("Label1"));
    QTest::mouseClick(label1, Qt::LeftButton);
    auto *list = child<QComboBox>(w, QStringLiteral("Combo2"));
    const int item = list->findText(QStringLiteral("Zzz /Kcal -5"));
    ASSERT_GE(item, 0);
    const QString told = QStringLiteral("Valore non ammesso\rKcal 100 gr./ml: \"-5\" non può essere negativa.");
    t.dialogs.expectMessageBox(Answer::Ok, {QString(), told});
    list->showPopup();
    settle();
    QAbstractItemView *view = list->view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(item, 0)).center());
    settle();
    EXPECT_EQ(t.dialogs.pendingAnswers(), 0);
    EXPECT_EQ(list->currentText(), QStringLiteral("Zzz /Kcal -5"));
    t.dialogs.expectMessageBox(Answer::Ok, {QString(), told});
    QTest::mouseClick(label1, Qt::LeftButton);
    settle();
    EXPECT_EQ(t.dialogs.pendingAnswers(), 0);
    EXPECT_TRUE(w.inInserimento());
    EXPECT_EQ(tables(), before) << "nothing saved";
    escCloses(w);
}

} // namespace
} // namespace orvia::testing
