#include "platform/MenuBarKeys.h"

#include <QAction>
#include <QActionEvent>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace orvia::platform {

void MenuBarKeys::install(QMenuBar *bar)
{
    if (!bar->findChild<MenuBarKeys *>(QString(), Qt::FindDirectChildrenOnly))
        new MenuBarKeys(bar);
}

MenuBarKeys::MenuBarKeys(QMenuBar *bar) : QObject(bar), m_bar(bar)
{
    bar->installEventFilter(this);
    for (const QAction *title : bar->actions())
        watch(title);
    if (QWidget *control = bar->window()->focusWidget(); control != bar)
        m_control = control;
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && now != m_bar && now->window() == m_bar->window())
            m_control = now;
    });
}

void MenuBarKeys::watch(const QAction *title)
{
    if (QMenu *menu = title->menu())
        menu->installEventFilter(this);
}

QWidget *MenuBarKeys::giveKeysBack()
{
    QWidget *control = m_control && m_control->isVisible() && m_control->isEnabled() ? m_control.data()
                                                                                     : m_bar->window();
    control->setFocus(Qt::MenuBarFocusReason);
    return control;
}

bool MenuBarKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_bar && event->type() == QEvent::ActionAdded)
        watch(static_cast<QActionEvent *>(event)->action());
    // The bar given the keys again with no title highlighted (the window
    // active again after a box that a title's command showed): nothing takes
    // them from it, and they go back at once.
    if (watched == m_bar && event->type() == QEvent::FocusIn && !m_bar->activeAction()
        && static_cast<QFocusEvent *>(event)->reason() != Qt::MenuBarFocusReason
        && !QApplication::activePopupWidget()) {
        giveKeysBack();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Escape)
        return false;
    if (watched == m_bar) {
        if (m_bar->activeAction())
            return false;
        QKeyEvent esc(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
        QCoreApplication::sendEvent(giveKeysBack(), &esc);
        return true;
    }
    // Qt would close the menu and hand the keys to the bar, a title
    // highlighted.
    static_cast<QMenu *>(watched)->hide();
    if (m_bar->window()->focusWidget() == m_bar)
        giveKeysBack();
    return true;
}

} // namespace orvia::platform
