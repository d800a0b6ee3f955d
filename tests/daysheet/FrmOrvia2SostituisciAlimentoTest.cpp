// The food substitution of the diet sheet with kcal per 100 g typed into its
// food list, on a real database file read back through another connection:
// kcal below 0, or that are no number, are refused with one box naming the
// list and the value, and nothing is substituted nor added to the row's dish;
// the sheet still closes at once. Kcal it takes are stored, and an item
// without kcal is taken as it always was.
#include "FrmOrvia2Fixture.h"

#include "db/Recordset.h"

#include "fixtures/KcalTyped.h"
#include "fixtures/TableRows.h"
#include "platform/testing/Typing.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>

namespace orvia::testing {
namespace {

namespace Answer = platform::Answer;
using platform::testing::BoxMatch;

class FrmOrvia2SostituisciAlimento : public FrmOrvia2Fixture, public ::testing::WithParamInterface<KcalTyped>
{
protected:
    FrmOrvia2SostituisciAlimento()
    {
        giornata();
        ctx.CnAzienda = db.openConnection();
        witness = db.openConnection();
    }

    // The three tables the substitution may write, as the file holds them.
    std::vector<std::vector<std::string>> tables()
    {
        return {tableRows(*witness, "SchedaPranzo"), tableRows(*witness, "Piatti"), tableRows(*witness, "Categorie")};
    }

    std::shared_ptr<db::Connection> witness;
};

// The day's first row, Pomodoro of the lunch's pasta, has its food
// substituted with the item typed into the list, as a user does it.
TEST_P(FrmOrvia2SostituisciAlimento, kcalTypedIntoTheList_belowZeroOrNoNumber_areRefusedAndNothingIsWritten)
{
    const KcalTyped voce = GetParam();
    const QString typed = QString::fromUtf8(voce.typed);
    FrmOrvia2 &form = apri();
    scegli(form, Giorno);
    attiva(form, form.TxtFields(3));
    const qint64 id = form.Datsecondaryrs->field("ID").Value().toLongLong();
    const auto before = tables();

    dalMenuRecord(form, "mnuSostituisci");
    ASSERT_TRUE(form.Frame2()->isVisible());
    QLineEdit *list = form.Combo2()->lineEdit();
    // The menu gone, the sheet is the active window again.
    attiva(form, list);
    QTest::mouseClick(list, Qt::LeftButton);
    list->selectAll();
    platform::testing::typeText(list, typed);
    const size_t shown = t.dialogs.records().size();
    if (*voce.refused) {
        t.dialogs.expectMessageBox(
            Answer::Ok, BoxMatch{QString("Sostituisci alimento"),
                                 "Sostituisci alimento \"" + typed + "\": nessun alimento è stato sostituito.\r"
                                 "Kcal 100 gr./ml: " + QString::fromUtf8(voce.refused)});
    }
    QTest::mouseClick(form.Command3(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(t.dialogs.pendingAnswers(), 0);

    if (*voce.refused) {
        ASSERT_EQ(t.dialogs.records().size(), shown + 1) << "one box";
        EXPECT_EQ(t.dialogs.last().icon, platform::Icon::Critical);
        EXPECT_EQ(tables(), before) << "nothing substituted, nothing added to the dish";
        EXPECT_TRUE(form.Frame2()->isVisible()) << "the item stays for the user to correct";
        EXPECT_EQ(form.TxtFields(3)->text().toStdString(), "Pomodoro");
    } else {
        EXPECT_EQ(t.dialogs.records().size(), shown) << "no box";
        const QString food = typed.section(" / ", 0, 0);
        EXPECT_EQ(witness->query("SELECT Alimento, KC100gr, quantita, Totale1 FROM SchedaPranzo WHERE ID = ?", {id}),
                  QList<QVariantList>({{food, voce.stored, 0.0, 0.0}}));
        EXPECT_EQ(witness->query("SELECT Piatto, KC100gr FROM Piatti WHERE Alimento = ?", {food}),
                  QList<QVariantList>({{"Pasta al pomodoro", voce.stored}}));
        EXPECT_EQ(form.TxtFields(3)->text().toStdString(), food.toStdString());
    }

    // The sheet closes at the first Esc, with nothing more to tell.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(form.isFormLoaded());
    EXPECT_EQ(t.dialogs.records().size(), shown + (*voce.refused ? 1 : 0));
    if (*voce.refused)
        EXPECT_EQ(tables(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Voci, FrmOrvia2SostituisciAlimento,
    ::testing::Values(KcalTyped{"Xyz / -5", "\"-5\" non può essere negativa.", {}},
                      KcalTyped{"Qwe / abc", "\"abc\" non è un numero.", {}},
                      KcalTyped{"Qwe / 4o8", "\"4o8\" non è un numero.", {}},
                      KcalTyped{"Xyz / -0,5", "\"-0,5\" non può essere negativa.", {}},
                      // A food the dishes hold: the kcal typed are refused all the same.
                      KcalTyped{"Mela / -5", "\"-5\" non può essere negativa.", {}},
                      KcalTyped{"Xyz / 96", "", 96.0},
                      KcalTyped{"Xyz / 52,5", "", 52.5},
                      // No kcal: the food comes without them, as ever.
                      KcalTyped{"Xyz / ", "", QVariant()}));

} // namespace
} // namespace orvia::testing
