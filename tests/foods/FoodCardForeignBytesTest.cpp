// A food name another tool wrote in Latin-1 shows with U+FFFD for its
// letter; the user stores other columns of the food beside it and then
// corrects the name in the card: each store goes through without a box, the
// name's bytes kept until the user types over them.
#include "FoodCardFixture.h"

#include "fixtures/OutsideConnection.h"
#include "platform/testing/Typing.h"

#include <QMenu>
#include <QTest>

namespace orvia::testing {
namespace {

class FoodCardForeignBytes : public FoodCardFixture
{
protected:
    // A box's text replaced as a user replaces it.
    static void retype(QLineEdit *box, const QString &text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        platform::testing::typeText(box, text);
    }

    static void clickPrevious(FrmCategorie &form)
    {
        QTest::mouseClick(form.picStatBox()->findChild<QWidget *>(QStringLiteral("cmdPrevious")), Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    // The food's name as the file holds its bytes (a failure prints them).
    std::string nameBytes(int id)
    {
        return database()
            .scalar(QStringLiteral("SELECT CAST(Alimento AS BLOB) FROM Categorie WHERE ID = ?"), {id})
            .toByteArray()
            .toStdString();
    }
};

TEST_F(FoodCardForeignBytes, aNameInLatin1_isCorrectedAndStoredWithoutABox)
{
    seedFoods(3);
    const QByteArray latin1("Caff\xE8");
    OutsideConnection(m_db->path()).run(QStringLiteral("UPDATE Categorie SET Alimento = ? WHERE ID = 1"), {latin1});
    ASSERT_EQ(nameBytes(1), latin1.toStdString());
    FrmCategorie &form = openActive();
    ASSERT_EQ(form.TxtFields(2)->text(), QStringLiteral(u"Caff\uFFFD"));

    // Another column first: the name stays as the other tool wrote it.
    retype(form.TxtFields(4), QStringLiteral("2"));
    clickNext(form);
    EXPECT_EQ(stored(QStringLiteral("Kcal"), 1).toDouble(), 2.0);
    EXPECT_EQ(nameBytes(1), latin1.toStdString());

    clickPrevious(form);
    retype(form.TxtFields(2), QStringLiteral(u"Caffè"));
    clickNext(form);
    EXPECT_EQ(stored(QStringLiteral("Alimento"), 1).toString(), QStringLiteral(u"Caffè"));
    EXPECT_TRUE(t.dialogs.records().empty()) << t.dialogs.last().text.toStdString();
    EXPECT_TRUE(form.isFormLoaded());
}

// "Duplica Record" copies a food named in Latin-1 as the file holds its
// name, and "Controllo Caratteri NON ammessi" blanks the apostrophes of the
// name in those bytes, keeping every other byte.
TEST_F(FoodCardForeignBytes, aNameInLatin1_isDuplicatedAndCleanedAsTheFileHoldsIt)
{
    seedFoods(2);
    OutsideConnection(m_db->path())
        .run(QStringLiteral("UPDATE Categorie SET Alimento = ? WHERE ID = 1"), {QByteArray("Caff\xE8 d'orzo")});
    ctx.LivelloUtente = 3; // one who may add foods
    FrmCategorie &form = openActive();
    fromMenuRecord(form, QStringLiteral("mnuDuplica"));
    QCoreApplication::processEvents();
    const auto named = [this](const char *bytes) {
        return database()
            .scalar(QStringLiteral("SELECT count(*) FROM Categorie WHERE CAST(Alimento AS BLOB) = ?"),
                    {QByteArray(bytes)})
            .toInt();
    };
    EXPECT_EQ(named("Caff\xE8 d'orzo"), 2) << "the copy names the food as the file does";

    // Record, Utility, the clean-up: by the arrows, as the user goes there.
    const auto arrowTo = [](QMenu *menu, QAction *item) {
        ASSERT_NE(menu, nullptr);
        for (int tries = 0; tries < 40 && menu->activeAction() != item; ++tries)
            QTest::keyClick(menu, Qt::Key_Down);
        ASSERT_EQ(menu->activeAction(), item);
    };
    // The window active again, as a desktop gives it back once a menu closed.
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(&form, Qt::Key_R, Qt::AltModifier);
    arrowTo(qobject_cast<QMenu *>(QApplication::activePopupWidget()), form.menuItem(QStringLiteral("mnuUtility")));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Right);
    arrowTo(qobject_cast<QMenu *>(QApplication::activePopupWidget()), form.menuItem(QStringLiteral("MnuContrChar")));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(named("Caff\xE8 d orzo"), 2) << "its apostrophe blanked, its own letter kept";
    EXPECT_TRUE(t.dialogs.records().empty()) << t.dialogs.last().text.toStdString();
}

} // namespace
} // namespace orvia::testing
