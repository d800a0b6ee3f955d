#pragma once

#include <QString>

class QWidget;

namespace orvia::platform {
class Dialogs;
}

namespace orvia {

// A failure told to the user: a box titled "KO" with the critical icon and
// an OK button.
void avvisoKO(platform::Dialogs &dialogs, const QString &text, QWidget *parent = nullptr);

} // namespace orvia
