#pragma once

#include "db/Error.h"

#include <QString>
#include <QVariantList>

namespace orvia::db {

class Connection;

// What a store is refused with when the row it writes is gone: another
// program deleted it since it was shown, and nothing of the store was kept.
inline const QString RowGoneText = QStringLiteral(
    "La riga non c'è più: un altro programma l'ha cancellata dopo che era stata mostrata. Nulla è stato salvato.");

// Error::RowChanged with that description: a window tells it as it tells
// a row the record set found changed or deleted, and shows the file again.
Error rowGone(const QString &description = RowGoneText);

// Runs a statement that writes rows named by their key as they were read
// and shown (an UPDATE ... WHERE ID = ?, or the DELETE of the rows an action
// replaces). A statement that changes no row found its rows gone: it throws
// rowGone(description), and the transaction the caller runs the action in,
// rolled back, keeps nothing else of it either. Answers the rows changed.
int updateByKey(Connection &connection, const QString &sql, const QVariantList &params,
                const QString &description = RowGoneText);

} // namespace orvia::db
