#pragma once

#include "db/Error.h"

#include <QList>
#include <QString>
#include <QVariantList>

namespace orvia::db {

class Connection;

// Error::RowChanged with that description (Error::rowDeletedElsewhere's
// when none is given): a window tells it as it tells a row the record set
// found changed or deleted, and shows the file again.
Error rowGone(const QString &description = {});

// Runs a statement that writes rows named by their key as they were read
// and shown (an UPDATE ... WHERE ID = ?, or the DELETE of the rows an action
// replaces). A statement that changes no row found its rows gone: it throws
// rowGone(description), and the transaction the caller runs the action in,
// rolled back, keeps nothing else of it either. Answers the rows changed.
int updateByKey(Connection &connection, const QString &sql, const QVariantList &params,
                const QString &description = {});

// For an action that deletes or replaces every row a condition selects (a
// day's rows, a dish's), run inside its transaction before it writes: the
// keys selectKeys reads now must be those of the rows shown. Throws
// rowGone(gone) when the file holds none of them any more, and
// Error::RowChanged with `changed` when it holds others (another program
// added one, deleted one, or moved one in or out), so that the action never
// takes with it a row the user was not shown. Nothing shown and nothing
// held is no refusal.
void requireRowsAsShown(Connection &connection, const QString &selectKeys, const QVariantList &params,
                        QList<qint64> shown, const QString &gone, const QString &changed);

} // namespace orvia::db
