/*
 * Keeps a single-selection list of the file names in one folder that match one or more wildcards.
 * setPath() and setPattern() store their value, rebuild the list through refresh() and only then
 * emit their signal, so listeners already see the new entries. refresh() carries the selection
 * across the rebuild by the file's name, not its row.
 */
#include "widgets/FileList.h"

#include <QDir>
#include <QFileInfo>

namespace orvia::widgets {

FileList::FileList(QWidget *parent)
    : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void FileList::setPath(const QString &folder)
{
    // An empty folder stays empty, and refresh() then lists nothing; any other path is made
    // absolute and cleaned, so "a/../b" is stored as the working folder's "b".
    m_path = folder.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    refresh();
    emit pathChanged(m_path);
}

void FileList::setPattern(const QString &pattern)
{
    m_pattern = pattern;
    refresh();
    emit patternChanged(m_pattern);
}

void FileList::refresh()
{
    const int selected = selectedRow();
    // The name is read before clear() empties the list, because a row number would point at
    // another file once entries are added or removed.
    const QString kept = selected >= 0 ? fileName(selected) : QString();
    clear();
    if (m_path.isEmpty())
        return;
    QDir dir(m_path);
    // Without QDir::CaseSensitive the name filters ignore letter case.
    QStringList patterns;
    // "*.db; ;*.sqlite" gives the filters "*.db" and "*.sqlite": SkipEmptyParts drops the empty
    // pieces, and the trimmed check drops the blank one.
    for (const QString &pattern : m_pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!pattern.trimmed().isEmpty())
            patterns << pattern.trimmed();
    dir.setNameFilters(patterns);
    dir.setFilter(QDir::Files);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    addItems(dir.entryList());
    // If the kept name is gone from the folder, no row is selected after the rebuild.
    const int again = kept.isEmpty() ? -1 : indexOf(kept);
    if (again >= 0)
        setCurrentRow(again);
}

QString FileList::fileName(int row) const
{
    const QListWidgetItem *entry = item(row);
    return entry ? entry->text() : QString();
}

int FileList::indexOf(const QString &name) const
{
    for (int row = 0; row < count(); ++row)
        if (item(row)->text() == name)
            return row;
    return -1;
}

int FileList::selectedRow() const
{
    for (int row = 0; row < count(); ++row)
        if (item(row)->isSelected())
            return row;
    return -1;
}

} // namespace orvia::widgets
