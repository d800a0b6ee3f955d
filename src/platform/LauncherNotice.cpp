/*
 * Opens a file the program has written through a Launcher and, once the outcome says nothing
 * opened it, shows a warning box through Dialogs naming the file and its folder. The outcome may
 * run long after openOrTell has returned, so it holds the parent only through a QPointer.
 */
#include "platform/LauncherNotice.h"

#include "platform/Dialogs.h"
#include "platform/Launcher.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QWidget>

namespace orvia::platform {

QString notOpenedText(const QString &path)
{
    const QFileInfo file(path);
    // The folder is the absolute one, in the platform's separators, so the user can find it by
    // hand even when the path given was relative.
    return QStringLiteral("Nessun programma ha potuto aprire il file \"%1\".\nIl file resta nella cartella:\n%2")
        .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath()));
}

void openOrTell(Launcher &launcher, Dialogs &dialogs, const QString &path, OpenAs kind, QWidget *parent)
{
    // dialogs is captured by reference, so it must outlive every opening still running.
    Launcher::Outcome tell = [&dialogs, path, owner = QPointer<QWidget>(parent)](bool opened) {
        if (opened)
            return;
        MessageBoxSpec box;
        box.text = notOpenedText(path);
        box.title = QStringLiteral("File non aperto");
        box.icon = Icon::Exclamation;
        // A window closed since goes unnamed: the box then goes over the
        // window the user is in.
        box.parent = owner && owner->isVisible() ? owner.data() : nullptr;
        dialogs.messageBox(box);
    };
    if (kind == OpenAs::Text)
        launcher.openText(path, std::move(tell));
    else
        launcher.openDocument(path, std::move(tell));
}

} // namespace orvia::platform
