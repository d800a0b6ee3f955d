/*
 * Builds a record menu bar from a nested item spec and checks that items with the separator
 * caption become real Qt separators: named, without text, and optionally hidden and disabled.
 * Grabbed images show that a separator without text draws differently from one carrying the dash,
 * and that the built menu draws like the plain one. The menu dump still writes those separators
 * with the dash. A shortcut appears after a tab in an item's text.
 */
#include "recordform/MenuDump.h"
#include "recordform/MenuSpec.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <gtest/gtest.h>

namespace orvia {
namespace {

// A record menu with separators between its items and inside a submenu.
std::vector<MenuItemSpec> recordMenu()
{
    // The two false flags on mnuBar2 make it hidden and disabled, as the first test checks; the
    // other items keep their defaults.
    return {
        {QStringLiteral("MnuView"), QStringLiteral("&Record"), {}, true, true,
         {
             {QStringLiteral("MnuDelete"), QStringLiteral("C&ancella Gruppo"), QStringLiteral("F3")},
             {QStringLiteral("mnuBar1"), SeparatorCaption},
             {QStringLiteral("MnuStampa"), QStringLiteral("Stampa Pagina"), QStringLiteral("F8")},
             {QStringLiteral("mnuUtility"), QStringLiteral("Utility"), {}, true, true,
              {
                  {QStringLiteral("mnuGriglia"), QStringLiteral("Griglia")},
                  {QStringLiteral("mnuBar2"), SeparatorCaption, {}, false, false},
                  {QStringLiteral("MnuHelp"), QStringLiteral("?"), QStringLiteral("F1")},
              }},
         }},
    };
}

// The menu as the user sees it when it opens.
QImage drawn(QMenu &menu)
{
    // Popping the menu up lays it out so grab renders its items; hiding it afterwards leaves no
    // menu open for the next step.
    menu.popup(QPoint(0, 0));
    const QImage image = menu.grab().toImage();
    menu.hide();
    return image;
}

TEST(MenuSpec, separatorsAreNamedPlainSeparatorsWithoutText)
{
    QWidget window;
    QMenuBar *bar = buildMenuBar(recordMenu(), &window);
    for (const char *name : {"mnuBar1", "mnuBar2"}) {
        SCOPED_TRACE(name);
        QAction *separator = findMenuAction(bar, QString::fromLatin1(name));
        ASSERT_NE(separator, nullptr);
        EXPECT_TRUE(separator->isSeparator());
        EXPECT_TRUE(separator->text().isEmpty());
    }
    QAction *hidden = findMenuAction(bar, QStringLiteral("mnuBar2"));
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_FALSE(hidden->isEnabled());
    EXPECT_EQ(findMenuAction(bar, QStringLiteral("MnuStampa"))->text(), QStringLiteral("Stampa Pagina\tF8"));
}

TEST(MenuSpec, separatorIsDrawnAsAPlainLineAndAStrayDashWouldShow)
{
    QWidget window;
    QMenuBar *bar = buildMenuBar(recordMenu(), &window);
    QMenu *built = findMenuAction(bar, QStringLiteral("MnuView"))->menu();
    ASSERT_NE(built, nullptr);
    // The same two items around a separator: as Qt draws a bare separator,
    // and with the text "-" the window once kept on it.
    const auto copy = [&](bool dash) {
        // Each copy rebuilds the built menu's items by text, giving submenu items an empty submenu
        // so their arrow is drawn too. The two copies differ only in whether separators carry the
        // dash.
        auto *menu = new QMenu(&window);
        for (QAction *action : built->actions()) {
            if (!action->isSeparator()) {
                QAction *item = menu->addAction(action->text());
                if (action->menu())
                    item->setMenu(new QMenu(menu));
                continue;
            }
            QAction *separator = menu->addSeparator();
            if (dash)
                separator->setText(SeparatorCaption);
        }
        return menu;
    };
    const QImage plain = drawn(*copy(false));
    const QImage dashed = drawn(*copy(true));
    // If both images match, the style ignores separator text and the final comparison proves
    // nothing, so this guard fails first.
    EXPECT_NE(plain, dashed) << "the style no longer draws text on separators; this check shows nothing";
    // The built menu must draw exactly like the copy with bare separators, so no separator text
    // shows.
    EXPECT_EQ(drawn(*built), plain);
}

TEST(MenuSpec, menuDumpStillWritesTheSeparatorsAsDesigned)
{
    QWidget window;
    const QStringList lines = menuDumpLines(buildMenuBar(recordMenu(), &window));
    // The dump writes each separator as "-" and item text without the tab-and-shortcut suffix, as
    // with MnuStampa here.
    EXPECT_EQ(lines, QStringList({"MnuView=&Record", "MnuDelete=C&ancella Gruppo", "mnuBar1=-", "MnuStampa=Stampa Pagina",
                                  "mnuUtility=Utility", "mnuGriglia=Griglia", "mnuBar2=-", "MnuHelp=?"}));
}

} // namespace
} // namespace orvia
