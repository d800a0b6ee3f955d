#pragma once

#include <QListWidget>

namespace orvia::widgets {

// The file list of the set-up window: the files of one folder whose names
// match the pattern, without regard to letter case ("*.db" lists
// "ORVIA.DB"). Changing the folder or the pattern from code emits the same
// signals as any other change.
class FileList : public QListWidget
{
    Q_OBJECT

public:
    explicit FileList(QWidget *parent = nullptr);

    QString path() const { return m_path; }
    // Shows the files of a folder; a folder that does not exist shows none.
    void setPath(const QString &folder);

    QString pattern() const { return m_pattern; }
    // One or more wildcard patterns separated by ";" ("*.db;*.sqlite").
    void setPattern(const QString &pattern);

    // Reads the folder again; the selected name stays selected when present.
    void refresh();

    QString fileName(int row) const;
    // The row of the first entry equal to the name, or -1.
    int indexOf(const QString &name) const;
    // The first selected row from the top, or -1.
    int selectedRow() const;

signals:
    void pathChanged(const QString &path);
    void patternChanged(const QString &pattern);

private:
    QString m_path;
    QString m_pattern = QStringLiteral("*");
};

} // namespace orvia::widgets
