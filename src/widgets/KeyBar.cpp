/*
 * Builds a status bar of sunken label panels and keeps them, together with a visibility flag for
 * each, in two lists indexed alike that addPanel() appends to together. The bar filters each
 * label's events itself, so a left-button release inside a panel emits panelClicked whether or not
 * the label is enabled. Methods taking an index ignore, or answer empty for, one outside the list.
 */
#include "widgets/KeyBar.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace orvia::widgets {

KeyBar::KeyBar(QWidget *parent)
    : QStatusBar(parent)
{
    setSizeGripEnabled(false);
}

int KeyBar::addPanel(const QString &text, const QString &toolTip, const QString &objectName)
{
    // The new panel's index is the count before it is appended, so indexes run 0, 1, 2 in the
    // order panels are added.
    const int index = count();
    auto *label = new QLabel(text, this);
    label->setObjectName(objectName.isEmpty() ? QStringLiteral("Panel(%1)").arg(index) : objectName);
    label->setToolTip(toolTip);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMargin(2);
    // Disabled widgets swallow mouse events before their own handlers see
    // them; a filter still does, which keeps disabled panels clickable.
    label->installEventFilter(this);
    // A stretch of 1 makes the panels share the bar's width, and as permanent widgets they are not
    // covered by temporary messages.
    addPermanentWidget(label, 1);
    m_panels.append(label);
    m_visible.append(true);
    return index;
}

QLabel *KeyBar::panel(int index) const
{
    // value() gives null for an index out of range, which makes the accessors below answer empty,
    // false or nothing.
    return m_panels.value(index);
}

QString KeyBar::text(int index) const
{
    const QLabel *label = panel(index);
    return label ? label->text() : QString();
}

int KeyBar::indexOf(const QString &text) const
{
    for (int i = 0; i < count(); ++i)
        if (m_panels[i]->text() == text)
            return i;
    return -1;
}

void KeyBar::setPanelEnabled(int index, bool enabled)
{
    if (QLabel *label = panel(index))
        label->setEnabled(enabled);
}

bool KeyBar::isPanelEnabled(int index) const
{
    const QLabel *label = panel(index);
    return label && label->isEnabled();
}

void KeyBar::setPanelVisible(int index, bool visible)
{
    if (QLabel *label = panel(index)) {
        // The flag is set only for an index with a label, so an index out of range leaves both
        // lists unchanged.
        m_visible[index] = visible;
        label->setVisible(visible);
    }
}

bool KeyBar::isPanelVisible(int index) const
{
    // The flag, not isVisible(): a panel counts as shown while the bar itself
    // is hidden, as the window's design says.
    return index >= 0 && index < count() && m_visible[index];
}

bool KeyBar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        // A watched object that is not a panel gives -1, and its event goes on to the base filter.
        const int index = int(m_panels.indexOf(qobject_cast<QLabel *>(watched)));
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // The release must fall inside the label: pressing on a panel and releasing outside it is
        // no click.
        if (index >= 0 && mouse->button() == Qt::LeftButton
            && m_panels[index]->rect().contains(mouse->position().toPoint())) {
            emit panelClicked(index, m_panels[index]->text());
            // Returning true keeps the release from reaching the label.
            return true;
        }
    }
    return QStatusBar::eventFilter(watched, event);
}

} // namespace orvia::widgets
