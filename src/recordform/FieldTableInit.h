#pragma once

#include "recordform/FieldTable.h"

#include <QString>
#include <optional>

class QMenuBar;

namespace orvia {

struct AppContext;
class ErrorLogger;

// The table whose columns make a data window's field table.
inline const QString FieldTableSource = QStringLiteral("Amministratori");

// The initialisation of a window with a field table, once per run: reads the
// columns of `Amministratori` into the field table (with progress dots on the
// message line), shows "Tabella non conforme!!" when it lacks ID,
// DATAINSERIMENTO or PREDEFINITO, and writes the window's menu dump when it
// is missing. A failing step is logged and ends the initialisation there;
// the result then holds the rows read so far, or nothing when the table was
// never made.
std::optional<FieldTable> initialiseFieldTable(AppContext &context, ErrorLogger &logger,
                                               const QString &windowName, const QMenuBar *menuBar);

} // namespace orvia
