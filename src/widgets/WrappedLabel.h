#pragma once

#include <QString>

class QLabel;

namespace orvia::widgets {

// A label of running text, named for the tests, that wraps at its width.
QLabel *wrappedLabel(const QString &name, const QString &text);

} // namespace orvia::widgets
