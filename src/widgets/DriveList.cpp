#include "widgets/DriveList.h"

#include <QFileInfo>
#include <QStorageInfo>

namespace orvia::widgets {

DriveList::DriveList(QWidget *parent)
    : QComboBox(parent)
{
    refresh();
    connect(this, &QComboBox::currentIndexChanged, this, &DriveList::announce);
}

QString DriveList::drive() const
{
    return currentData().toString();
}

bool DriveList::setDrive(const QString &path)
{
    if (!QFileInfo::exists(path))
        return false;
    const QStorageInfo volume(path);
    int index = findData(volume.rootPath());
    if (index < 0)
        index = addVolume(volume.rootPath(), volume.name());
    setCurrentIndex(index);
    return true;
}

void DriveList::refresh()
{
    const QString chosen = drive();
    {
        const QSignalBlocker quiet(this);
        clear();
        for (const QStorageInfo &volume : QStorageInfo::mountedVolumes())
            if (volume.isValid() && volume.isReady())
                addVolume(volume.rootPath(), volume.name());
        const int index = findData(chosen);
        setCurrentIndex(index >= 0 ? index : (count() > 0 ? 0 : -1));
    }
    announce();
}

void DriveList::announce()
{
    // Inserting items shifts indexes without choosing another volume: only a
    // change of the chosen root is news to the listeners.
    if (drive() == m_announced)
        return;
    m_announced = drive();
    emit driveChanged(m_announced);
}

int DriveList::addVolume(const QString &root, const QString &name)
{
    const QString text = name.isEmpty() || name == root ? root : QStringLiteral("%1 [%2]").arg(root, name);
    // Kept in order of the root folder, as a drive list is.
    int at = 0;
    while (at < count() && itemData(at).toString().compare(root) < 0)
        ++at;
    insertItem(at, text, root);
    return at;
}

} // namespace orvia::widgets
