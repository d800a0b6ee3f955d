#include "recordform/MenuSpec.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace orvia {

namespace {

QAction *addItem(QWidget *container, const MenuItemSpec &spec)
{
    QAction *action = nullptr;
    if (!spec.items.empty()) {
        auto *menu = new QMenu(spec.caption, container);
        menu->setObjectName(spec.name);
        for (const MenuItemSpec &item : spec.items)
            addItem(menu, item);
        action = menu->menuAction();
    } else {
        QString text = spec.caption;
        if (!spec.shortcut.isEmpty())
            text += QLatin1Char('\t') + spec.shortcut;
        action = new QAction(text, container);
        action->setSeparator(spec.caption == QLatin1String("-"));
    }
    action->setObjectName(spec.name);
    action->setVisible(spec.visible);
    action->setEnabled(spec.enabled);
    container->addAction(action);
    return action;
}

QAction *find(const QList<QAction *> &actions, const QString &name)
{
    for (QAction *action : actions) {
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
