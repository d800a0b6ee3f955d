#pragma once

#include <QString>

class QPushButton;
class QWidget;

namespace orvia::widgets {

// A push button named for the tests that the Enter key never presses on its
// own: only a click or its own key runs it.
QPushButton *commandButton(const QString &name, const QString &caption, QWidget *parent = nullptr);

} // namespace orvia::widgets
