#pragma once

#include "menugen/MenuCompiler.h"

#include <QStringList>

namespace orvia {

class MenuDb;

// A menu day with every slot but the last snack: 12 sheet rows.
extern const QStringList FullDay;
// A two-member household with its targets.
extern const Household Two;

// The dishes of FullDay with their ingredient rows, one of them "Pollo".
void seedDishes(MenuDb &db);

} // namespace orvia
