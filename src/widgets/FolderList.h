#pragma once

#include <QListWidget>

namespace orvia::widgets {

// The folder list of the set-up window: the chosen folder under its parent
// folders, then its subfolders. Opening an entry (double click or Enter)
// makes it the chosen folder; setPath() does the same from code, and both
// emit pathChanged.
class FolderList : public QListWidget
{
    Q_OBJECT

public:
    explicit FolderList(QWidget *parent = nullptr);

    // The chosen folder, absolute and without a trailing "/" (but "/").
    QString path() const { return m_path; }
    // Chooses an existing folder; false, with nothing changed, for a path
    // that names no folder or one that cannot be read.
    bool setPath(const QString &folder);
    // Reads the subfolders again.
    void refresh();

    // The folder an entry stands for.
    QString folderAt(int row) const;

signals:
    void pathChanged(const QString &path);

private:
    QString m_path;
};

} // namespace orvia::widgets
