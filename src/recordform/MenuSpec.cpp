/*
 * Builds a QMenuBar from trees of MenuItemSpec and finds actions in it by object name. addItem
 * recurses into submenus, creating each QMenu as a child of its container. Every action gets the
 * spec's name, visibility and enabled state. find searches depth first.
 */
#include "recordform/MenuSpec.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace orvia {

namespace {

QAction *addItem(QWidget *container, const MenuItemSpec &boxSpec)
{
    QAction *action = nullptr;
    // An item with children always becomes a submenu, whatever its caption; its shortcut text is
    // not used.
    if (!boxSpec.items.empty()) {
        auto *menu = new QMenu(boxSpec.caption, container);
        menu->setObjectName(boxSpec.name);
        for (const MenuItemSpec &item : boxSpec.items)
            addItem(menu, item);
        action = menu->menuAction();
    } else if (boxSpec.caption == SeparatorCaption) {
        // A separator with a text is drawn with that text on its line.
        action = new QAction(container);
        action->setSeparator(true);
    } else {
        QString text = boxSpec.caption;
        if (!boxSpec.shortcut.isEmpty())
            text += QLatin1Char('\t') + boxSpec.shortcut;
        action = new QAction(text, container);
    }
    // For a submenu this names the menu's own action too, so the QMenu and its action carry the
    // same name.
    action->setObjectName(boxSpec.name);
    action->setVisible(boxSpec.visible);
    action->setEnabled(boxSpec.enabled);
    container->addAction(action);
    return action;
}

QAction *find(const QList<QAction *> &actions, const QString &name)
{
    for (QAction *action : actions) {
        // A submenu's action matches before its items are searched; with duplicate names the first
        // in depth-first order wins.
        if (action->objectName() == name)
            return action;
        if (action->menu()) {
            if (QAction *found = find(action->menu()->actions(), name))
                return found;
        }
    }
    return nullptr;
}

} // namespace

QMenuBar *buildMenuBar(const std::vector<MenuItemSpec> &items, QWidget *parent)
{
    auto *bar = new QMenuBar(parent);
    bar->setObjectName(QStringLiteral("MenuBar"));
    for (const MenuItemSpec &item : items)
        addItem(bar, item);
    return bar;
}

QAction *findMenuAction(const QMenuBar *menuBar, const QString &name)
{
    return find(menuBar->actions(), name);
}

} // namespace orvia
