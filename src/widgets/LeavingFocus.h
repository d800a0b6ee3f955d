#pragma once

class QEvent;

namespace orvia::widgets {

// Whether the event is a control losing the focus to another control of its
// window, as a user leaves a box: a menu or a list's popup opened (a combo's
// own list, which takes the focus once open, included), the menu bar taken
// with Alt, or another window shown (a box) keep the control the one the
// user is in.
bool leavesForAnotherControl(const QEvent *event);

} // namespace orvia::widgets
