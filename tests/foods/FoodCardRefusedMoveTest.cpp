// A change the database refuses to store when the card moves on (another
// program holds the write lock past the wait) is tried once: the fitting that
// follows the refused move gives up with the database's reason instead of
// storing the same change again, which would keep the user waiting as long
// once more for the same refusal.
#include "FoodCardFixture.h"

#include "fixtures/StatementsBegun.h"
#include "platform/testing/Typing.h"

namespace orvia::testing {
namespace {

using FoodCardRefusedMove = FoodCardFixture;

TEST_F(FoodCardRefusedMove, movingOnWhileAnotherProgramHoldsTheLock_triesTheStoreOnce)
{
    seedFoods(3);
    FrmCategorie &form = open();
    form.TxtFields(4)->selectAll();
    platform::testing::typeText(form.TxtFields(4), QStringLiteral("77"));
    auto other = m_db->openConnection();
    other->execute(QStringLiteral("BEGIN IMMEDIATE"));
    t.dialogs.expectMessageBox(platform::Answer::Ok, {QStringLiteral("Errore Generico")});
    {
        const StatementsBegun begun(database());
        clickNext(form);
        EXPECT_EQ(begun.writes().size(), 1) << begun.writes().join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_TRUE(t.dialogs.last().text.contains(QStringLiteral("è in uso da un altro programma, che lo sta modificando: riprovare tra qualche istante")))
        << t.dialogs.last().text.toStdString();
    EXPECT_FALSE(form.isFormLoaded()) << "the fitting's give-up closes the card";

    other->execute(QStringLiteral("ROLLBACK"));
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("Kcal"), 1).toDouble(), 10) << "nothing of the change is stored later";
}

} // namespace
} // namespace orvia::testing
