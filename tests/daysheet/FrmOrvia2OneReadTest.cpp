// A day the diet sheet shows, chosen in the date box or seen through a
// member's view, is read in one read transaction: the file is locked and its
// path checked once for its rows, its totals and its meals (counted through
// the engine's calls to the file system, on a real file); a view that cannot
// be read changes nothing of the view shown. What the insertion's question
// lists is read the same way.
#include "FrmOrvia2Fixture.h"

#include "db/Recordset.h"
#include "fixtures/EngineFileCalls.h"
#include "platform/testing/Typing.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <optional>

namespace orvia::testing {
namespace {

using FrmOrvia2OneRead = FrmOrvia2Fixture;

TEST_F(FrmOrvia2OneRead, aDayChosenInTheListAndEachMembersView_readTheFileOnce)
{
    giornata();
    const EngineFileCalls calls;
    ctx.CnAzienda = db.openConnection();
    FrmOrvia2 &form = apri();
    QComboBox *dateBox = form.DataCombo2();
    const struct
    {
        const char *action;
        QWidget *from; // the control the user is in
        std::function<void()> act;
        const char *day;
        int rows;
    } actions[] = {
        {"the day clicked in the list", dateBox, [&] { clickInTheList(dateBox, QString::fromLatin1(Giorno)); },
         Giorno, 5},
        {"another day clicked in the list", dateBox,
         [&] { clickInTheList(dateBox, QStringLiteral("08/03/2021")); }, "08/03/2021", 1},
        {"member 2's view", form.TxtFields(3), [&] { QTest::mouseClick(form.Command13(), Qt::LeftButton); },
         "08/03/2021", 1},
        {"member 1's view", form.TxtFields(3), [&] { QTest::mouseClick(form.Command12(), Qt::LeftButton); },
         "08/03/2021", 1},
    };
    for (const auto &a : actions) {
        SCOPED_TRACE(a.action);
        // Leaving the date box loads the day it names: not counted here.
        attiva(form, a.from);
        QCoreApplication::processEvents();
        const EngineFileCalls::Counts counts = calls.of([&] {
            a.act();
            QCoreApplication::processEvents();
        });
        EXPECT_EQ(form.text1()->text().toStdString(), a.day);
        EXPECT_EQ(form.Datsecondaryrs->RecordCount(), a.rows);
        EXPECT_EQ(counts.sharedLocks, 1) << counts;
        EXPECT_EQ(counts.pathChecks, 1) << counts;
        EXPECT_FALSE(cn().inTransaction());
    }
}

// Another program renamed the sheet's table: the view asked for cannot be
// read, one box says so, and the view shown stays whole, its captions with
// the columns its boxes show, so grams typed next go to the member named.
TEST_F(FrmOrvia2OneRead, aMembersViewThatCannotBeRead_leavesTheViewShown)
{
    giornata();
    FrmOrvia2 &form = apri();
    scegli(form, Giorno);
    secondaRiga(form);
    auto altroProgramma = db.openConnection();
    altroProgramma->execute("ALTER TABLE SchedaPranzo RENAME TO SchedaAltrove");
    t.dialogs.expectMessageBox(platform::Answer::Ok,
                               {QStringLiteral("Orvia"), QStringLiteral("Impossibile caricare il giorno.")});
    QTest::mouseClick(form.Command13(), Qt::LeftButton);
    QCoreApplication::processEvents();
    altroProgramma->execute("ALTER TABLE SchedaAltrove RENAME TO SchedaPranzo");

    EXPECT_EQ(form.LbLabel(11)->text(), "Quantità Selvira");
    EXPECT_EQ(form.command6Tag(), "TF");
    EXPECT_EQ(form.Command6()->text(), "Sincronizza  a 1500");
    EXPECT_EQ(form.TxtFields(8)->text(), "80");
    secondaRiga(form);
    QLineEdit *grams = form.TxtFields(8);
    grams->setFocus();
    grams->selectAll();
    platform::testing::typeText(grams, "90");
    QTest::keyClick(grams, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(cn().query("SELECT quantita, quantita2 FROM SchedaPranzo WHERE Alimento = 'Pasta di semola'"),
              (QList<QVariantList>{{90.0, 110.0}}))
        << "Selvira's grams, as the box's caption says";
}

using FrmOrvia2OneReadQuestion = FrmOrvia2FileFixture;

// The dish's rows the question lists, and the rows of it already in the
// meal, are read in one transaction, ended before the question waits.
TEST_F(FrmOrvia2OneReadQuestion, theDishTheInsertionAsksAbout_isReadOnce)
{
    const EngineFileCalls calls;
    ctx.CnAzienda = db.openConnection();
    daCapo();
    FrmOrvia2 &form = apri();
    scriviInserimento(form, "Cena", Giorno);
    sceltoPiatto(form, "Riso in bianco");
    QCoreApplication::processEvents();
    std::optional<EngineFileCalls::Counts> toTheQuestion;
    const EngineFileCalls::Counts before = calls.counts();
    platform::testing::BoxMatch question{QString("Nuovo inserimento del ") + Giorno, QString("Riso"), [&] {
                                             toTheQuestion = calls.counts() - before;
                                             EXPECT_FALSE(cn().inTransaction());
                                         }};
    t.dialogs.expectMessageBox(platform::Answer::No, question);
    QTest::mouseClick(form.Command1(), Qt::LeftButton);
    QCoreApplication::processEvents();

    ASSERT_TRUE(toTheQuestion);
    EXPECT_EQ(toTheQuestion->sharedLocks, 1) << *toTheQuestion;
    EXPECT_EQ(toTheQuestion->pathChecks, 1) << *toTheQuestion;
    EXPECT_EQ(righeDelFile(Giorno), 5) << "answered No, nothing is inserted";
}

} // namespace
} // namespace orvia::testing
