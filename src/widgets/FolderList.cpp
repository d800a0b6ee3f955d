/*
 * Shows a folder as a list: its parent folders from the root down, indented two spaces per level,
 * then its subfolders one level deeper. Each entry keeps its absolute path under FolderRole.
 * Activating an entry passes that path to setPath(), which checks it, stores it cleaned and
 * rebuilds the list through refresh() before emitting pathChanged.
 */
#include "widgets/FolderList.h"

#include <QDir>
#include <QFileInfo>

namespace orvia::widgets {

namespace {
constexpr int FolderRole = Qt::UserRole;
}

FolderList::FolderList(QWidget *parent)
    : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Activating the chosen folder's own row changes nothing, because setPath() returns early for
    // the same path.
    connect(this, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { setPath(item->data(FolderRole).toString()); });
}

bool FolderList::setPath(const QString &folder)
{
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir() || !info.isReadable())
        return false;
    const QString chosen = QDir::cleanPath(info.absoluteFilePath());
    // The same folder answers true without a rebuild or a signal.
    if (chosen == m_path)
        return true;
    m_path = chosen;
    refresh();
    emit pathChanged(m_path);
    return true;
}

void FolderList::refresh()
{
    clear();
    if (m_path.isEmpty())
        return;
    // The chain of parents from the root down to the chosen folder.
    QStringList chain;
    // cdUp() fails at the root, which ends the loop; for "/a/b" the chain is "/", "/a", "/a/b".
    for (QDir dir(m_path);; ) {
        chain.prepend(dir.absolutePath());
        if (!dir.cdUp())
            break;
    }
    int depth = 0;
    for (const QString &folder : chain) {
        // The root shows its full path, since its file name is empty.
        const QString name = depth == 0 ? folder : QFileInfo(folder).fileName();
        auto *item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + name, this);
        item->setData(FolderRole, folder);
        ++depth;
    }
    // The chosen folder is the last of the parent rows, so it becomes the current row.
    setCurrentRow(count() - 1);
    const QDir dir(m_path);
    const auto subfolders = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &sub : subfolders) {
        auto *item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + sub.fileName(), this);
        item->setData(FolderRole, QDir::cleanPath(sub.absoluteFilePath()));
    }
}

QString FolderList::folderAt(int row) const
{
    const QListWidgetItem *entry = item(row);
    return entry ? entry->data(FolderRole).toString() : QString();
}

} // namespace orvia::widgets
