#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace orvia {

// One column of the reference table: its name as the database gives it, its
// two-letter type code and its defined size.
struct FieldRow
{
    QString name;
    QString typeCode;
    qint32 definedSize = 0;
};

// The columns the field fitting and the length limits match text boxes to.
class FieldTable
{
public:
    void add(FieldRow row) { m_rows.push_back(std::move(row)); }
    const std::vector<FieldRow> &rows() const { return m_rows; }
    bool isEmpty() const { return m_rows.empty(); }

    // The first row whose name equals the data field exactly, letter case
    // included; nullptr when none does.
    const FieldRow *find(const QString &dataField) const;

private:
    std::vector<FieldRow> m_rows;
};

// The reference table's check: the lines of the columns it lacks among ID,
// DATAINSERIMENTO and PREDEFINITO (names compared in upper case), in that
// order; empty when all three are there.
QStringList missingRequiredColumns(const QStringList &columnNames);

// The text of the "Tabella non conforme!!" box for a table lacking columns.
QString tableCheckText(const QString &tableName, const QStringList &missingLines);

} // namespace orvia
