#include "widgets/LeavingFocus.h"

#include <QFocusEvent>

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
        return true;
    }
}

} // namespace orvia::widgets
