// Another program (a second Orvia on the shared database, here a second
// connection on the file) deletes rows the sheet shows, then the user changes
// them: grams typed, a food or a dish substituted. Each brings one box that
// names the refusal, nothing is stored, and the sheet then shows the day as
// the file holds it: its rows, the day totals and the meals' kcal.
#include "FrmOrvia2Fixture.h"

#include "data/ScriptedModals.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "platform/testing/Typing.h"
#include "widgets/DataCombo.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>

namespace orvia::testing {
namespace {

namespace Answer = platform::Answer;
using platform::testing::BoxMatch;

// The other program writes through the witness connection.
class FrmOrvia2RigaCancellata : public FrmOrvia2FileFixture
{
protected:
    FrmOrvia2RigaCancellata() { giornata(); }

    const std::shared_ptr<db::Connection> &altro = witness;
};

TEST_F(FrmOrvia2RigaCancellata, gramsTypedIntoARowAnotherProgramDeleted_oneBox_thenTheDayAsTheFileHoldsIt)
{
    for (int member : {1, 2}) {
        SCOPED_TRACE(::testing::Message() << "member " << member << "'s view");
        altro->execute("DELETE FROM SchedaPranzo");
        giornata();
        FrmOrvia2 &form = apriSecondaRiga(member);
        const QString id = riga(2).id;
        altro->execute("DELETE FROM SchedaPranzo WHERE ID = ?", {id});
        const auto before = tabelle();

        QLineEdit *box = form.TxtFields(8);
        box->setFocus();
        box->selectAll();
        platform::testing::typeText(box, "90");
        const size_t boxes = t.dialogs.records().size();
        t.dialogs.expectMessageBox(Answer::Ok, BoxMatch{QString("Orvia"), RigaCambiata});
        QTest::keyClick(box, Qt::Key_Tab);
        QCoreApplication::processEvents();

        EXPECT_EQ(t.dialogs.records().size(), boxes + 1) << "one box";
        EXPECT_EQ(tabelle(), before) << "nothing stored";
        EXPECT_EQ(schermo(form), file(member)) << "the day as the file holds it";
        EXPECT_EQ(form.Datsecondaryrs->RecordCount(), 4);

        chiudiConEsc(form);
        EXPECT_FALSE(form.isFormLoaded());
        EXPECT_EQ(t.dialogs.records().size(), boxes + 1) << "no box at the closing";
        EXPECT_EQ(tabelle(), before);
    }
}

// The food substitution of a row another program deleted: today's list item
// Carota is in no dish, so it would have added an ingredient row to the dish.
TEST_F(FrmOrvia2RigaCancellata, foodSubstitutedInARowAnotherProgramDeleted_oneBox_nothingStored)
{
    FrmOrvia2 &form = apriSecondaRiga(1);
    altro->execute("DELETE FROM SchedaPranzo WHERE ID = ?", {riga(2).id});
    const auto before = tabelle();

    dalMenuRecord(form, "mnuSostituisci");
    ASSERT_TRUE(form.Frame2()->isVisible());
    const int carota = form.Combo2()->findText("Carota", Qt::MatchStartsWith);
    ASSERT_GE(carota, 0);
    form.Combo2()->setCurrentIndex(carota);
    const size_t boxes = t.dialogs.records().size();
    t.dialogs.expectMessageBox(Answer::Ok, BoxMatch{QString("Orvia"), RigaCambiata});
    QTest::mouseClick(form.Command3(), Qt::LeftButton);
    QCoreApplication::processEvents();

    EXPECT_EQ(t.dialogs.records().size(), boxes + 1) << "one box";
    EXPECT_EQ(t.dialogs.last().icon, platform::Icon::Critical);
    EXPECT_EQ(tabelle(), before) << "no sheet row changed, no ingredient row added to the dish";
    EXPECT_EQ(schermo(form), file(1)) << "the day as the file holds it";
}

// The dish substitution of a meal's dish another program took out of the
// day, and of a substitute it deleted whole since the choice.
TEST_F(FrmOrvia2RigaCancellata, dishSubstitutedWhenTheDishOrTheSubstituteIsGone_oneBox_nothingStored)
{
    const struct
    {
        const char *name;
        const char *altroScrive;
    } cases[] = {
        {"the dish taken out of the day",
         "DELETE FROM SchedaPranzo WHERE Piatto = 'Pasta al pomodoro' AND PranzoCenaSpuntino = 'Pranzo'"},
        {"the substitute deleted whole",
         "DELETE FROM Piatti WHERE Piatto = 'Riso in bianco'; DELETE FROM Sostituisci WHERE Piatto = 'Riso in "
         "bianco'"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        altro->execute("DELETE FROM SchedaPranzo");
        giornata();
        FrmOrvia2 &form = apriSecondaRiga(1);
        ScriptedModals modals;
        modals.install(ctx);
        std::vector<std::vector<std::string>> before;
        modals.expect(QStringLiteral("Sostituti"), [&](platform::Form &window) {
            ctx.PiattoSostituto = "Riso in bianco";
            for (const QString &statement : QString::fromLatin1(c.altroScrive).split("; "))
                altro->execute(statement);
            before = tabelle();
            window.done(QDialog::Accepted);
        });
        const size_t boxes = t.dialogs.records().size();
        t.dialogs.expectMessageBox(Answer::Ok, BoxMatch{QString("Orvia"), RigaCambiata});
        dalMenuRecord(form, "mnuPiatto");

        EXPECT_EQ(t.dialogs.records().size(), boxes + 1) << "one box";
        EXPECT_EQ(tabelle(), before) << "nothing stored";
        EXPECT_EQ(schermo(form), file(1)) << "the day as the file holds it";
        chiudiConEsc(form);
        EXPECT_FALSE(form.isFormLoaded());
    }
}

// A dish another program deleted from the catalogue since the sheet's list
// showed it: inserting it brings one box saying it is gone, and nothing is
// stored; a dish with no foods inserts nothing, as always, without a box.
TEST_F(FrmOrvia2RigaCancellata, aDishInsertedThatAnotherProgramDeleted_oneBox_nothingStored)
{
    FrmOrvia2 &form = apri();
    scegli(form, Giorno);
    attiva(form, form.TxtFields(3));
    scriviInserimento(form, "Cena", Giorno);

    altro->execute("DELETE FROM Sostituisci WHERE Piatto = 'Riso in bianco'");
    altro->execute("DELETE FROM Piatti WHERE Piatto = 'Riso in bianco'");
    const auto before = tabelle();
    sceltoPiatto(form, "Riso in bianco");
    t.dialogs.expectMessageBox(Answer::Ok, BoxMatch{QString("Orvia"), QString()});
    QTest::mouseClick(form.Command1(), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(t.dialogs.records().size(), 1u) << "one box";
    EXPECT_TRUE(t.dialogs.last().text.contains("Il piatto \"Riso in bianco\" non c'è più"))
        << t.dialogs.last().text.toStdString();
    EXPECT_EQ(tabelle(), before) << "nothing stored";
    EXPECT_EQ(schermo(form), file(1));

    // A catalogue dish without foods: nothing to insert, nothing to tell.
    sceltoPiatto(form, "Insalata");
    QTest::mouseClick(form.Command1(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(t.dialogs.records().size(), 1u);
    EXPECT_EQ(tabelle(), before);
}

} // namespace
} // namespace orvia::testing
