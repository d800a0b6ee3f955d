/*
 * Writes a window's menu controls as name=caption lines into a file in the INI folder. collect
 * walks the menu bar's actions depth first, adding a menu's line before the lines of its items.
 * menuCaption gives the text each line shows.
 */
#include "recordform/MenuDump.h"

#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"
#include "recordform/MenuSpec.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace orvia {

namespace {

void collect(const QList<QAction *> &actions, QStringList &lines)
{
    for (const QAction *action : actions) {
        // For a submenu the name is read from its QMenu rather than from the action.
        const QString name = action->menu() ? action->menu()->objectName() : action->objectName();
        if (name.startsWith(QLatin1String("mnu"), Qt::CaseInsensitive))
            lines << name + QLatin1Char('=') + menuCaption(action);
        // The walk descends even when the submenu's own name is not listed, so its "mnu" items
        // still appear.
        if (action->menu())
            collect(action->menu()->actions(), lines);
    }
}

} // namespace

QString menuCaption(const QAction *action)
{
    if (action->menu())
        return action->menu()->title();
    if (action->isSeparator())
        return SeparatorCaption;
    // Keeps only the text before the first tab: "Salva\tF12" gives "Salva", and text without a tab
    // is returned whole.
    return action->text().section(QLatin1Char('\t'), 0, 0);
}

QStringList menuDumpLines(const QMenuBar *menuBar)
{
    QStringList lines;
    collect(menuBar->actions(), lines);
    return lines;
}

void writeMenuDump(const platform::ProgramFolder &folder, const QString &windowName, const QMenuBar *menuBar)
{
    const QString relative = platform::ProgramFolder::Ini + QLatin1Char('/') + windowName + QStringLiteral(".mnu");
    // An existing dump is never overwritten, so the first dump written for the window stays.
    if (folder.exists(relative))
        return;
    folder.ensureFolder(platform::ProgramFolder::Ini);
    platform::TextFile::writeLines(folder.path(relative), menuDumpLines(menuBar));
}

} // namespace orvia
