/*
 * Finds field table rows by exact name and builds the notice for a table that lacks the required
 * ID, DATAINSERIMENTO or PREDEFINITO columns. missingRequiredColumns lists the lines and
 * tableCheckText joins them.
 */
#include "recordform/FieldTable.h"

namespace orvia {

const FieldRow *FieldTable::find(const QString &dataField) const
{
    // The first row whose name equals the field wins, with case counting; the pointer points into
    // the table's own rows.
    for (const FieldRow &row : m_rows) {
        if (row.name == dataField)
            return &row;
    }
    return nullptr;
}

QStringList missingRequiredColumns(const QStringList &columnNames)
{
    bool id = false;
    bool dataInserimento = false;
    bool predefinito = false;
    for (const QString &name : columnNames) {
        // Names match in any case, and a duplicate only sets a flag again.
        const QString upper = name.toUpper();
        id = id || upper == QLatin1String("ID");
        dataInserimento = dataInserimento || upper == QLatin1String("DATAINSERIMENTO");
        predefinito = predefinito || upper == QLatin1String("PREDEFINITO");
    }
    QStringList missing;
    if (!id)
        missing << QStringLiteral("Manca campo ID - tipo LONG");
    if (!dataInserimento)
        missing << QStringLiteral("Manca campo  DATAINSERIMENTO - tipo DATE");
    if (!predefinito)
        missing << QStringLiteral("Manca campo  PREDEFINITO - tipo BOOLEAN");
    return missing;
}

QString tableCheckText(const QString &tableName, const QStringList &missingLines)
{
    const QString cr = QStringLiteral("\r");
    const QString rule(44, QLatin1Char('_'));
    // The ID and DATAINSERIMENTO lines end with a break of their own, the
    // PREDEFINITO line does not.
    QString list;
    for (const QString &line : missingLines) {
        list += line;
        if (!line.contains(QLatin1String("PREDEFINITO")))
            list += cr;
    }
    // Table names longer than 20 characters are cut; when all three columns are missing, the
    // PREDEFINITO line sits right before the closing break and rule.
    return QStringLiteral("La tabella  ") + tableName.left(20) + QStringLiteral(" non contiene") + cr
           + QStringLiteral("uno o più campi obligatori:") + cr + rule + cr + cr + list + cr + rule;
}

} // namespace orvia
