#pragma once

#include "daysheet/RigheReport.h"

#include <QStringList>

namespace orvia {

// The lines of the day HTML page: a table with one column per member, or
// one column with alternately shaded food rows when Nome2 is blank. A meal
// without rows writes nothing. Names and foods are escaped for HTML and
// written beyond ASCII as numeric references: the lines are plain ASCII,
// true to the UTF-8 their head declares.
QStringList righeHtmlGiorno(const DatiReport &dati);

} // namespace orvia
