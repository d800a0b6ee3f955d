// The whole-table grid shown from the sheet's menu takes the keys: the boxes
// it covers are hidden under it, and the focus they held goes to the grid,
// not to the next control on show. Chosen by keys and by clicks, from a row
// box and from the day's grid.
#include "FrmOrvia2Fixture.h"

#include <QApplication>
#include <QMenu>
#include <QTest>

#include <functional>

namespace orvia::testing {
namespace {

// "Record" opened by its letter, then "Utility" > "Griglia" by the arrow
// keys and Return.
void grigliaDaiTasti(FrmOrvia2 &form)
{
    QTest::keyClick(&form, Qt::Key_R, Qt::AltModifier);
    auto *record = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(record, nullptr) << "Alt+R opens the menu";
    QAction *utility = form.menuItem(QStringLiteral("mnuUtility"));
    for (int presses = 0; record->activeAction() != utility && presses < record->actions().size(); ++presses)
        QTest::keyClick(record, Qt::Key_Up);
    ASSERT_EQ(record->activeAction(), utility);
    QTest::keyClick(record, Qt::Key_Right);
    auto *submenu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(submenu, record) << "Right opens \"Utility\"";
    ASSERT_EQ(submenu->activeAction(), form.menuItem(QStringLiteral("mnuGriglia")));
    QTest::keyClick(submenu, Qt::Key_Return);
}

// "Record" opened by its letter, then "Utility" and "Griglia" clicked.
void grigliaDaiClic(FrmOrvia2 &form)
{
    QTest::keyClick(&form, Qt::Key_R, Qt::AltModifier);
    auto *record = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(record, nullptr) << "Alt+R opens the menu";
    QTest::mouseClick(record, Qt::LeftButton, {},
                      record->actionGeometry(form.menuItem(QStringLiteral("mnuUtility"))).center());
    // A submenu opens after the menu's own short delay, as for a user.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() != record; }))
        << "the click opens \"Utility\"";
    auto *submenu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QTest::mouseClick(submenu, Qt::LeftButton, {},
                      submenu->actionGeometry(form.menuItem(QStringLiteral("mnuGriglia"))).center());
}

class FrmOrvia2WholeGridFocus : public FrmOrvia2Fixture
{
};

TEST_F(FrmOrvia2WholeGridFocus, theGridShownFromTheMenuTakesTheFocusTheCoveredBoxesHeld)
{
    giornata();
    const struct
    {
        const char *name;
        std::function<QWidget *(FrmOrvia2 &)> focus;
        std::function<void(FrmOrvia2 &)> choose;
    } cases[] = {
        {"keys, from a grams box", [](FrmOrvia2 &f) -> QWidget * { return f.TxtFields(8); }, grigliaDaiTasti},
        {"clicks, from the day's grid", [](FrmOrvia2 &f) -> QWidget * { return f.TDBGrid2(); }, grigliaDaiClic},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FrmOrvia2 &form = apri();
        scegli(form, Giorno);
        attiva(form, c.focus(form));
        ASSERT_EQ(QApplication::focusWidget(), c.focus(form));
        c.choose(form);
        QCoreApplication::processEvents();
        ASSERT_TRUE(form.MyGriglia()->isVisible());
        EXPECT_FALSE(c.focus(form)->isVisible()) << "covered";
        // The window's own: the offscreen platform does not make the window
        // active again once the menu has closed, as a desktop does.
        QWidget *focus = form.focusWidget();
        EXPECT_EQ(focus, form.MyGriglia()) << "the focus is on " << (focus ? focus->objectName().toStdString() : "none");
        form.close();
    }
}

} // namespace
} // namespace orvia::testing
