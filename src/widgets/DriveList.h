#pragma once

#include <QComboBox>

namespace orvia::widgets {

// The drive list of the set-up window: a combo of the mounted volumes, each
// item carrying the volume's root folder. Choosing a volume, by hand or by
// setDrive(), emits driveChanged.
class DriveList : public QComboBox
{
    Q_OBJECT

public:
    explicit DriveList(QWidget *parent = nullptr);

    // Root folder of the chosen volume; empty when none is chosen.
    QString drive() const;
    // Chooses the volume that holds the path (a file or folder on it); a
    // volume missing from the list is added. False when the path names no
    // existing file or folder.
    bool setDrive(const QString &path);
    // Reads the mounted volumes again, keeping the chosen one when still there.
    void refresh();

signals:
    void driveChanged(const QString &root);

private:
    int addVolume(const QString &root, const QString &name);
    void announce();

    QString m_announced;
};

} // namespace orvia::widgets
