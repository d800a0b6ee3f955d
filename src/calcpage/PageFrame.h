#pragma once

#include "calcpage/PageText.h"

#include <QStringList>

namespace orvia {

// The start of the body, from "<body >" to the table above the daily-need
// form: on the full page an outside link and the introduction table, on the
// short page only the heading "Calcola le tue Kcal per la orvia". The
// centring opened here is never closed: the whole page stays centred.
QStringList bodyStartLines(PageForm form);

// What follows the daily-need form on the short page: a heading that asks
// for the computed need to be entered in the program, and the page's end.
QStringList shortPageEndLines();

} // namespace orvia
