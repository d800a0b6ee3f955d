#pragma once

#include "foods/ListeAlimenti.h"

#include <QString>

namespace orvia::db {
class Connection;
}

namespace orvia {

struct RigaScheda;

// The daily kcal targets stored as nominal kcal in a new ingredient row.
struct NominaliAlimento
{
    QString kcal1; // KcalGiornaliere1
    QString kcal2; // KcalGiornaliere2
};

// Puts the food of an item of the food table's list into the sheet row,
// with the grams of the first ingredient row of that food in any dish and
// the kcal of those grams by the kcal rule; when no dish has the food yet, a
// zero-gram ingredient row of it, with the item's kcal, is first added to
// the row's dish. The food is found, and copied, as the file holds it (as
// that ingredient row names it). All or none, everything read under the
// write lock. Answers false, writing nothing, for an item whose kcal the
// kcal rule refuses (kc100TestoRifiutate: below 0, or no number); throws
// QuantitaNegativa, writing nothing, when that ingredient row's grams are
// negative, and db::Error (RowChanged), writing nothing, when another
// program has deleted the sheet row or changed what it shows (richiediRiga),
// or deleted whole the dish the food would join.
bool sostituisciAlimento(db::Connection &connection, const RigaScheda &riga, const ListeAlimenti::Voce &voce,
                         const NominaliAlimento &nominali);

} // namespace orvia
