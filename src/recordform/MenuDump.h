#pragma once

#include <QStringList>

class QMenuBar;
class QAction;

namespace orvia {

namespace platform {
class ProgramFolder;
}

// A menu item's caption without the shortcut text shown after a tab; "-"
// for a separator, as designed.
QString menuCaption(const QAction *action);

// One "name=caption" line per menu control (a menu or menu item whose
// objectName begins with "mnu" in any letter case), menus before their
// items, in the order they stand.
QStringList menuDumpLines(const QMenuBar *menuBar);

// Writes `INI\<window>.mnu` when it does not exist yet; an existing file is
// left as it is. Throws platform::FileError when it cannot be written.
void writeMenuDump(const platform::ProgramFolder &folder, const QString &windowName, const QMenuBar *menuBar);

} // namespace orvia
