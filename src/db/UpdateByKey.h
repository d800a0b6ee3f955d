#pragma once

#include "db/Error.h"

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

} // namespace orvia::db
