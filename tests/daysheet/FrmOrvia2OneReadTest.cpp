// A day the diet sheet shows, chosen in the date box or seen through a
// member's view, is read in one read transaction: the file is locked and its
// path checked once for its rows, its totals and its meals. Counted through
// the engine's calls to the file system, on a real file.
#include "FrmOrvia2Fixture.h"

#include "fixtures/EngineFileCalls.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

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

} // namespace
} // namespace orvia::testing
