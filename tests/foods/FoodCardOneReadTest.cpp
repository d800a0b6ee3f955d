// The food card's opening reads the foods and their categories in one read
// transaction: the file is locked and its path checked once for both, and
// the foods read are kept, so the next opening on an unchanged table copies
// them instead of reading them. Counted through the engine's calls to the
// file system, on a real file.
#include "FoodCardFixture.h"

#include "fixtures/EngineFileCalls.h"

namespace orvia::testing {
namespace {

using FoodCardOneRead = FoodCardFixture;

TEST_F(FoodCardOneRead, anOpeningReadsTheFoodsAndCategoriesOnce_andTheNextCopiesTheFoods)
{
    // Enough foods for their rows to be kept between openings.
    seedFoods(300);
    const EngineFileCalls calls;
    ctx.CnAzienda = m_db->openConnection();
    const QString foods = QStringLiteral("SELECT * FROM Categorie");
    // The first opening prepares the statements, as any opening after it
    // finds them.
    open().MnuClose_Click();
    ASSERT_TRUE(ctx.CnAzienda->readMemo().holds(foods, {}));

    std::shared_ptr<db::Recordset> shown;
    const EngineFileCalls::Counts counts = calls.of([&] {
        FrmCategorie &form = open();
        shown = form.Datprimaryrs;
        EXPECT_EQ(form.TxtFields(2)->text(), QStringLiteral("Cibo 1"));
        EXPECT_EQ(form.DataCombo1()->currentText(), QStringLiteral("Verdura"));
        form.MnuClose_Click();
    });
    EXPECT_EQ(counts.sharedLocks, 1) << counts;
    EXPECT_EQ(counts.pathChecks, 1) << counts;
    EXPECT_FALSE(ctx.CnAzienda->inTransaction());

    FrmCategorie &again = open();
    EXPECT_EQ(again.Datprimaryrs->field(QStringLiteral("Alimento")).Value().toString().constData(),
              shown->field(QStringLiteral("Alimento")).Value().toString().constData())
        << "the rows read in the read transaction are copied, not read again";
    again.MnuClose_Click();
}

} // namespace
} // namespace orvia::testing
