#include "platform/LauncherNotice.h"

#include "platform/Dialogs.h"
#include "platform/Launcher.h"

#include <QDir>
#include <QFileInfo>

namespace orvia::platform {

QString notOpenedText(const QString &path)
{
    const QFileInfo file(path);
    return QStringLiteral("Nessun programma ha potuto aprire il file \"%1\".\nIl file resta nella cartella:\n%2")
        .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath()));
}

bool openOrTell(Launcher &launcher, Dialogs &dialogs, const QString &path, OpenAs kind, QWidget *parent)
{
    const bool opened = kind == OpenAs::Text ? launcher.openText(path) : launcher.openDocument(path);
    if (!opened) {
        MessageBoxSpec box;
        box.text = notOpenedText(path);
        box.title = QStringLiteral("File non aperto");
        box.icon = Icon::Exclamation;
        box.parent = parent;
        dialogs.messageBox(box);
    }
    return opened;
}

} // namespace orvia::platform
