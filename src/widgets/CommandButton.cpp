/*
 * Makes a named push button with autoDefault off, so Enter in its dialog does not press it.
 */
#include "widgets/CommandButton.h"

#include <QPushButton>

namespace orvia::widgets {

QPushButton *commandButton(const QString &name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

} // namespace orvia::widgets
