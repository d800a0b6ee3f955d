#pragma once

#include <QString>
#include <vector>

class QAction;
class QMenuBar;
class QWidget;

namespace orvia {

inline const QString SeparatorCaption = QStringLiteral("-");

// One item of a window's menu bar as designed: its control name, caption,
// the key shown beside it, its design state and, for a submenu, its items.
// A caption "-" makes a plain separator, drawn without text.
struct MenuItemSpec
{
    QString name;
    QString caption;
    QString shortcut = {};
    bool visible = true;
    bool enabled = true;
    std::vector<MenuItemSpec> items = {};
};

// The menu bar of the items. Each item is a QAction named after its control
// (a submenu's QMenu carries the name too). The key is shown after a tab and
// not registered as a shortcut: the window's key map alone handles keys.
QMenuBar *buildMenuBar(const std::vector<MenuItemSpec> &items, QWidget *parent);

// The action of the named menu control, submenus included; nullptr if none.
QAction *findMenuAction(const QMenuBar *menuBar, const QString &name);

} // namespace orvia
