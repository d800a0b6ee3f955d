#pragma once

#include <QIcon>
#include <QStyle>

class QWidget;

namespace orvia::widgets {

// The widget's style's picture for a standard action, made from the one
// pixmap the style draws it at: the style's own icon reads every size of the
// picture from its files at each call, and a window asks for several of them
// as it is made.
QIcon styleIcon(const QWidget &widget, QStyle::StandardPixmap which);

} // namespace orvia::widgets
