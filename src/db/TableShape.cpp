#include "db/TableShape.h"

#include "db/Connection.h"
#include "db/SqlShape.h"

namespace orvia::db {

const ColumnType *TableShape::column(const QString &name) const
{
    const auto found = columns.constFind(name.toLower());
    return found == columns.constEnd() ? nullptr : &found.value();
}

TableShape TableShape::read(Connection &connection, const QString &table)
{
    TableShape shape;
    QString keyType;
    for (const QVariantList &info :
         connection.query(QStringLiteral("PRAGMA table_info(") + quotedName(table) + QLatin1Char(')'))) {
        const QString name = info.at(1).toString();
        const QString declared = info.at(2).toString();
        // An undeclared type leaves no entry, so column() answers nullptr for it.
        if (!declared.isEmpty())
            shape.columns.insert(name.toLower(), ColumnType::fromDeclared(declared));
        const QString fallback = info.at(4).toString();
        // Parenthesised so the default reads as one expression: a default of 1+1 gives "(1+1)".
        shape.defaults.insert(name.toLower(), fallback.isEmpty() ? QStringLiteral("NULL")
                                                                 : QLatin1Char('(') + fallback + QLatin1Char(')'));
        if (info.at(5).toInt() > 0) {
            shape.key << name;
            // Kept from the last key column; it matters only when the key has exactly one.
            keyType = declared;
        }
    }
    // One key column declared "integer" gives true; "INT", or a two-column key, gives false.
    shape.rowIdKey = shape.key.size() == 1 && keyType.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
    // The key was declared INTEGER here, so its column entry already exists.
    if (shape.rowIdKey)
        shape.columns[shape.key.front().toLower()].autoNumber = true;
    return shape;
}

} // namespace orvia::db
