#pragma once

#include <QString>

class QWidget;

namespace orvia {

struct AppContext;
namespace db {
class Error;
}

// Tells the user that a read or write of the database failed: what was
// being done, the error's number and description; critical icon, title
// "Errore Database". Restores the default pointer first.
void avvisoDatabase(AppContext &ctx, QWidget *parent, const QString &what, const db::Error &error);

// Tells the user, in the same box, that a store failed and why; when the
// database refuses it whatever the values (a file that may only be read,
// another program's lock past the wait), the box also says that nothing was
// stored, for the window drops the change.
void avvisoScrittura(AppContext &ctx, QWidget *parent, const QString &what, const db::Error &error);

} // namespace orvia
