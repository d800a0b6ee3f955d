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

} // namespace orvia
