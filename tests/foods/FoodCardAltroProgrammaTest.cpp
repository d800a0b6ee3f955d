// Another program (a second Orvia on the shared database, here a second
// connection on the file) changes the food the card shows, then the user
// types into it and saves: the column it changed is never overwritten
// unseen, one box says so and the card shows the food as the file holds it;
// a column it left alone takes the user's value beside the other program's.
#include "FoodCardFixture.h"

#include "platform/testing/Typing.h"

#include <QApplication>
#include <QTest>

namespace orvia::testing {
namespace {

class FoodCardAltroProgramma : public FoodCardFixture
{
protected:
    // Food 1 as stored: its name and kcal.
    static QStringList cibo1(db::Connection &connection)
    {
        QStringList food;
        for (const QVariant &value :
             connection.query(QStringLiteral("SELECT Alimento, Kcal FROM Categorie WHERE ID = 1")).value(0))
            food << value.toString();
        return food;
    }
};

TEST_F(FoodCardAltroProgramma, aColumnAnotherProgramChanged_isNotOverwritten_anotherTakesBothChanges)
{
    const struct
    {
        const char *name;
        const char *altroScrive;
        bool refused;
        QStringList file;  // food 1's name and kcal in the file afterwards
        QStringList shown; // the card's name and kcal boxes, opened again
    } cases[] = {
        {"the kcal typed, changed by the other program", "UPDATE Categorie SET Kcal = 55 WHERE ID = 1", true,
         {"Cibo 1", "55"}, {"Cibo 1", "55"}},
        {"the kcal typed, the name changed by the other program",
         "UPDATE Categorie SET Alimento = 'Mela' WHERE ID = 1", false, {"Mela", "77"}, {"Mela", "77"}},
    };
    seedFoods(3);
    ctx.LivelloUtente = 3;
    ctx.DataAvvio = QStringLiteral("15/03/2024");
    const auto altro = m_db->openConnection();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        altro->execute(QStringLiteral("UPDATE Categorie SET Alimento = 'Cibo 1', Kcal = 10 WHERE ID = 1"));
        FrmCategorie &form = openActive();
        ASSERT_EQ(form.TxtFields(2)->text(), QStringLiteral("Cibo 1"));
        altro->execute(QString::fromLatin1(c.altroScrive));

        form.TxtFields(4)->setFocus();
        form.TxtFields(4)->selectAll();
        platform::testing::typeText(form.TxtFields(4), QStringLiteral("77"));
        const size_t boxes = t.dialogs.records().size();
        if (c.refused)
            t.dialogs.expectMessageBox(platform::Answer::Ok, {QStringLiteral("Errore Generico")});
        clickNext(form);

        ASSERT_EQ(t.dialogs.records().size(), boxes + (c.refused ? 1 : 0));
        if (c.refused) {
            EXPECT_TRUE(t.dialogs.last().text.contains(QStringLiteral("Un altro programma ha modificato la riga")))
                << t.dialogs.last().text.toStdString();
            // A store refused at a move closes the card, as every refusal
            // the database makes there does.
            EXPECT_FALSE(form.isFormLoaded());
        }
        EXPECT_EQ(cibo1(*altro), c.file);
        if (form.isFormLoaded())
            QTest::keyClick(form.TxtFields(4), Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_FALSE(form.isFormLoaded());
        EXPECT_EQ(t.dialogs.records().size(), boxes + (c.refused ? 1 : 0)) << "no other box";

        FrmCategorie &again = openActive();
        EXPECT_EQ((QStringList{again.TxtFields(2)->text(), again.TxtFields(4)->text()}), c.shown);
        QTest::keyClick(again.TxtFields(4), Qt::Key_Escape);
        EXPECT_FALSE(again.isFormLoaded());
        EXPECT_EQ(cibo1(*altro), c.file);
    }
}

} // namespace
} // namespace orvia::testing
