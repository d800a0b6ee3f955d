#pragma once

#include <QString>

class QWidget;

namespace orvia::platform {

class Dialogs;
class Launcher;

// What a written file opens as: a text file or a document (a page).
enum class OpenAs { Text, Document };

// Opens a file the program has written with the desktop's handler and returns
// at once. Whenever the opening fails, now or long after, a box names the
// file and the folder it lies in, where it stays for the user to open by
// hand; the box goes over the parent while that window is still shown.
void openOrTell(Launcher &launcher, Dialogs &dialogs, const QString &path, OpenAs kind, QWidget *parent = nullptr);

// The box's text for a file nothing could open.
QString notOpenedText(const QString &path);

} // namespace orvia::platform
