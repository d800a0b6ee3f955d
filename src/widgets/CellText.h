#pragma once

#include <QString>
#include <QVariant>

namespace orvia::widgets {

// A field's value as the bound widgets show it: Null as empty, numbers with
// a decimal comma, dates as dd/MM/yyyy (with the time when there is one),
// yes/no as "Vero"/"Falso". adoType names the column's type, so that a SINGLE
// shows the digits it holds rather than those of its double copy.
QString cellText(const QVariant &value, int adoType = 0);

} // namespace orvia::widgets
