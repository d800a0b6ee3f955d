#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QMenuBar;
class QWidget;

namespace orvia::platform {

// A window's menu bar that gives the keys back to the window once a menu of
// it is left, as a desktop's menus do. Esc in a menu of the bar closes it and
// the keys go back to the control of the window that had them last (the box
// the user was typing in, where typing goes on), instead of staying with the
// bar, a title highlighted, whose next Esc would only take them back: the
// next Esc is the window's own. Esc at the bar while no title is highlighted
// (the bar holds the keys only because nothing took them back from it) gives
// them back and is the window's Esc. A submenu's Esc closes that submenu
// alone, and after a lone Alt, while a title is highlighted, Esc is the
// bar's, which gives the keys back itself.
class MenuBarKeys : public QObject
{
    Q_OBJECT

public:
    // Watches the bar and the menus of its titles, those added later too;
    // once, however often it is asked.
    static void install(QMenuBar *bar);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit MenuBarKeys(QMenuBar *bar);
    void watch(const QAction *title);
    // Gives the keys to the control that had them last, else to the window;
    // answers which.
    QWidget *giveKeysBack();

    QMenuBar *m_bar;
    // The control of the bar's window that last had the keys.
    QPointer<QWidget> m_control;
};

} // namespace orvia::platform
