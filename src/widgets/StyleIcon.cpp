/*
 * Turns the single pixmap the widget's style draws for a standard action into an icon.
 */
#include "widgets/StyleIcon.h"

#include <QWidget>

namespace orvia::widgets {

QIcon styleIcon(const QWidget &widget, QStyle::StandardPixmap which)
{
    return QIcon(widget.style()->standardPixmap(which, nullptr, &widget));
}

} // namespace orvia::widgets
