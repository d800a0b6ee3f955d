// Another program (a second Orvia on the shared database, here a second
// connection on the file) deletes the food the card shows, then the user
// stores a change typed into it, or deletes it: one box that names the
// refusal, nothing stored, and the card then shows the foods as the file
// holds them, on the food now at that place.
#include "FoodCardFixture.h"

#include "db/Error.h"
#include "fixtures/TableRows.h"
#include "platform/testing/Typing.h"

#include <QTest>

#include <functional>

namespace orvia::testing {
namespace {

using FoodCardRigaCancellata = FoodCardFixture;

TEST_F(FoodCardRigaCancellata, aStoreOrADeleteOfAFoodAnotherProgramDeleted_oneBox_thenTheFoodsOfTheFile)
{
    seedFoods(3);
    ctx.LivelloUtente = 6;
    ctx.DataAvvio = QStringLiteral("15/03/2024");
    const auto other = m_db->openConnection();
    const QString refusal = QString::number(db::Error::RowChanged) + QStringLiteral(" * ");
    // The delete's notice gives the reason alone.
    const auto box = [&](bool extended) {
        if (extended)
            t.dialogs.expectExtendedBox(platform::Answer::Yes, {QStringLiteral("Errore Generico")});
        else
            t.dialogs.expectMessageBox(platform::Answer::Ok, {QStringLiteral("Errore Generico"), refusal});
    };
    const struct
    {
        const char *name;
        std::function<void(FrmCategorie &)> act; // with "77" typed into "Kcal" first unless it deletes
        bool deletes;
    } cases[] = {
        {"Nuovo", [&](FrmCategorie &f) { box(false); QTest::keyClick(f.TxtFields(4), Qt::Key_F5); }, false},
        {"Duplica Record", [&](FrmCategorie &f) { box(false); fromMenuRecord(f, QStringLiteral("mnuDuplica")); },
         false},
        {"Cancella",
         [&](FrmCategorie &f) {
             t.dialogs.expectExtendedBox(platform::Answer::Yes, {QStringLiteral("Cancellazione Record ...")});
             box(true);
             QTest::keyClick(f.TxtFields(4), Qt::Key_F3);
         },
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        other->execute(QStringLiteral("DELETE FROM Categorie"));
        other->execute(QStringLiteral("DELETE FROM CategorieMaster"));
        seedFoods(3);
        FrmCategorie &form = openActive();
        ASSERT_EQ(form.TxtFields(2)->text(), QStringLiteral("Cibo 1"));
        other->execute(QStringLiteral("DELETE FROM Categorie WHERE ID = 1"));
        const auto before = tableRows(*other, QStringLiteral("Categorie"));
        if (!c.deletes) {
            form.TxtFields(4)->selectAll();
            platform::testing::typeText(form.TxtFields(4), QStringLiteral("77"));
        }
        const size_t boxes = t.dialogs.records().size();
        c.act(form);
        QCoreApplication::processEvents();

        EXPECT_EQ(t.dialogs.pendingAnswers(), 0);
        EXPECT_EQ(t.dialogs.records().size(), boxes + (c.deletes ? 2 : 1)) << "one box of the refusal";
        EXPECT_EQ(tableRows(*other, QStringLiteral("Categorie")), before) << "nothing stored";
        ASSERT_TRUE(form.isFormLoaded());
        EXPECT_EQ(form.Datprimaryrs->RecordCount(), 2) << "the foods of the file";
        EXPECT_EQ(form.Datprimaryrs->AbsolutePosition(), 1);
        EXPECT_EQ(form.TxtFields(2)->text(), QStringLiteral("Cibo 2"));
        EXPECT_EQ(form.TxtFields(4)->text(), QStringLiteral("20"));
        QTest::keyClick(form.TxtFields(4), Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_FALSE(form.isFormLoaded());
        EXPECT_EQ(t.dialogs.records().size(), boxes + (c.deletes ? 2 : 1)) << "no box at the closing";
    }
}

// The only food, deleted by another program: after the box the card shows
// no food, takes no typing into its boxes, and still closes with Esc.
TEST_F(FoodCardRigaCancellata, theOnlyFoodAnotherProgramDeleted_leavesTheCardEmptyAndClosing)
{
    seedFoods(1);
    ctx.LivelloUtente = 6;
    ctx.DataAvvio = QStringLiteral("15/03/2024");
    FrmCategorie &form = openActive();
    ASSERT_EQ(form.TxtFields(2)->text(), QStringLiteral("Cibo 1"));
    m_db->openConnection()->execute(QStringLiteral("DELETE FROM Categorie"));
    form.TxtFields(4)->selectAll();
    platform::testing::typeText(form.TxtFields(4), QStringLiteral("77"));
    t.dialogs.expectMessageBox(platform::Answer::Ok, {QStringLiteral("Errore Generico")});
    QTest::keyClick(form.TxtFields(4), Qt::Key_F5);
    QCoreApplication::processEvents();

    EXPECT_EQ(t.dialogs.pendingAnswers(), 0);
    ASSERT_EQ(t.dialogs.records().size(), 1u) << "one box";
    ASSERT_TRUE(form.isFormLoaded());
    EXPECT_EQ(form.Datprimaryrs->RecordCount(), 0) << "the foods of the file: none";
    EXPECT_TRUE(form.TxtFields(2)->text().isEmpty());
    EXPECT_TRUE(form.TxtFields(4)->text().isEmpty());
    EXPECT_EQ(m_db->openConnection()->scalar(QStringLiteral("SELECT count(*) FROM Categorie")).toInt(), 0);
    QTest::keyClick(form.TxtFields(4), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(form.isFormLoaded());
    EXPECT_EQ(t.dialogs.records().size(), 1u) << "no box at the closing";
}

} // namespace
} // namespace orvia::testing
