// The food card on a table without foods: its boxes take no typing while no
// food is on show, so keys typed there hold up neither "Nuovo" nor the
// closing and bring no box; a new food takes typing, with the field table's
// limits, and once it is dropped the boxes take none again. On a real
// database file read through a second connection, with real keys.
#include "FoodCardFixture.h"

#include <QApplication>
#include <QTest>

#include <functional>
#include <utility>

namespace orvia::testing {
namespace {

class FoodCardEmptyTable : public FoodCardFixture
{
protected:
    FoodCardEmptyTable()
    {
        // The field table keeps "Alimento" to 50 characters, the column 255.
        redefine(QStringLiteral("Amministratori"), QStringLiteral("Alimento VARCHAR(255)"),
                 QStringLiteral("Alimento VARCHAR(50)"));
        witness = m_db->openConnection();
        ctx.LivelloUtente = 3;
        ctx.DataAvvio = QStringLiteral("15/03/2024");
    }

    // A click into the food's name and a few keys, as a user tries.
    static void typeIntoName(FrmCategorie &form, const char *text)
    {
        QLineEdit *name = form.TxtFields(2);
        QTest::mouseClick(name, Qt::LeftButton);
        QTest::keyClicks(name, text);
    }

    QStringList foods() { return witness->queryTexts(QStringLiteral("SELECT Alimento FROM Categorie")).toList(); }

    std::shared_ptr<db::Connection> witness;
};

TEST_F(FoodCardEmptyTable, keysTypedWithNoFood_areNotTaken_andANewFoodTakesTypingWithItsLimits)
{
    FrmCategorie &form = openActive();
    typeIntoName(form, "Mela");
    EXPECT_EQ(form.TxtFields(2)->text(), QString()) << "no food to type into";
    EXPECT_TRUE(form.TxtFields(2)->isReadOnly());

    QTest::keyClick(form.TxtFields(2), Qt::Key_F5);
    QCoreApplication::processEvents();
    ASSERT_EQ(form.recordMode(), QStringLiteral("I")) << "the new food starts";
    EXPECT_TRUE(t.dialogs.records().empty());
    EXPECT_FALSE(form.TxtFields(2)->isReadOnly());
    EXPECT_EQ(form.TxtFields(2)->maxLength(), 50);
    EXPECT_TRUE(form.TxtFields(0)->isReadOnly()) << "the food's number is never typed";
    typeIntoName(form, "Mela");
    QTest::keyClick(form.TxtFields(2), Qt::Key_F12);
    QCoreApplication::processEvents();
    EXPECT_TRUE(t.dialogs.records().empty());
    EXPECT_EQ(foods(), QStringList{QStringLiteral("Mela")});
    EXPECT_FALSE(form.TxtFields(2)->isReadOnly());
}

TEST_F(FoodCardEmptyTable, aNewFoodDropped_leavesBoxesThatTakeNoTypingAgain)
{
    FrmCategorie &form = openActive();
    QTest::keyClick(form.TxtFields(2), Qt::Key_F5);
    typeIntoName(form, "Pera");
    t.dialogs.expectExtendedBox(platform::Answer::Yes, {QStringLiteral("Annullo Movimento")});
    QTest::keyClick(form.TxtFields(2), Qt::Key_F10);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.recordMode(), QStringLiteral("V"));
    EXPECT_TRUE(form.fieldBinding().waitsForRecord(form.TxtFields(2)));
    typeIntoName(form, "Pera");
    EXPECT_EQ(form.TxtFields(2)->text(), QString());
    EXPECT_TRUE(foods().isEmpty());
}

TEST_F(FoodCardEmptyTable, keysTypedWithNoFood_holdUpNoClosing)
{
    const std::pair<const char *, std::function<void(FrmCategorie &)>> closings[] = {
        {"Esc", [](FrmCategorie &f) { QTest::keyClick(f.TxtFields(2), Qt::Key_Escape); }},
        {"F11", [](FrmCategorie &f) { QTest::keyClick(f.TxtFields(2), Qt::Key_F11); }},
        {"close box", [](FrmCategorie &f) { f.close(); }},
    };
    for (const auto &[name, close] : closings) {
        SCOPED_TRACE(name);
        FrmCategorie &form = openActive();
        typeIntoName(form, "Mela");
        close(form);
        QCoreApplication::processEvents();
        EXPECT_FALSE(form.isFormLoaded());
        EXPECT_TRUE(t.dialogs.records().empty()) << t.dialogs.last().text.toStdString();
        EXPECT_TRUE(foods().isEmpty());
    }
}

} // namespace
} // namespace orvia::testing
