#pragma once

#include <QString>
#include <QStringList>

namespace orvia::db {
class Connection;
}

namespace orvia {

struct RigaScheda;

// The food list of the food substitution: one item per category and trimmed
// food name, category 999 left out, the lowest kcal of each, by name; each
// item the name, " / " and the kcal per 100 g.
QStringList elencoAlimenti(db::Connection &connection);

// The daily kcal targets stored as nominal kcal in a new ingredient row.
struct NominaliAlimento
{
    QString kcal1; // KcalGiornaliere1
    QString kcal2; // KcalGiornaliere2
};

// Puts the food of a list item into the sheet row, with the grams of the
// first ingredient row of that food in any dish and the kcal of those grams
// by the kcal rule; when no dish has the food yet, a zero-gram ingredient
// row of it is first added to the row's dish. The name is what stands before
// the last " / ", the kcal what follows it. All or none, everything read
// under the write lock. Answers false, writing nothing, for an item without
// " / " or whose kcal the kcal rule refuses (kc100TestoRifiutate: below 0,
// or no number); throws QuantitaNegativa, writing nothing, when that
// ingredient row's grams are negative, and db::Error (RowChanged), writing
// nothing, when another program has deleted the sheet row or changed what
// it shows (richiediRiga), or deleted whole the dish the food would join.
bool sostituisciAlimento(db::Connection &connection, const RigaScheda &riga, const QString &voce,
                         const NominaliAlimento &nominali);

} // namespace orvia
