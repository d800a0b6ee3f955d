#pragma once

#include "daysheet/RigheReport.h"

#include <QStringList>

namespace orvia {

// The lines of the day text report: fixed-width boxes, member 1 on the left
// and member 2 on the right, or member 1 alone when Nome2 is blank. Each line
// begins with five blanks; a meal without rows writes nothing.
QStringList righeTestoGiorno(const DatiReport &dati);

} // namespace orvia
