/*
 * Makes a word-wrapping label with an object name and no parent; the caller owns it until it is
 * given a parent or layout.
 */
#include "widgets/WrappedLabel.h"

#include <QLabel>

namespace orvia::widgets {

QLabel *wrappedLabel(const QString &name, const QString &text)
{
    auto *label = new QLabel(text);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

} // namespace orvia::widgets
