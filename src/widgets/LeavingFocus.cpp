#include "widgets/LeavingFocus.h"

#include <QApplication>
#include <QFocusEvent>
#include <QWidget>

namespace orvia::widgets {

bool leavesForAnotherControl(const QEvent *event)
{
    if (event->type() != QEvent::FocusOut)
        return false;
    switch (static_cast<const QFocusEvent *>(event)->reason()) {
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
    case Qt::ActiveWindowFocusReason:
        return false;
    default:
        break;
    }
    // A combo's own list takes the focus once it has opened as a popup.
    const QWidget *now = QApplication::focusWidget();
    return !(now && now->window()->windowType() == Qt::Popup);
}

} // namespace orvia::widgets
