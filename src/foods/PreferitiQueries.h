#pragma once

#include "foods/CreaGruppoPiatto.h"

#include <QStringList>

namespace orvia::db {
class Connection;
}

namespace orvia::PreferitiQueries {

using Query = CreaGruppoPiatto::Query;

// The dish records listed for a menu type and a category as the boxes hold
// them (the case is chosen by the trimmed texts, the values compared as they
// stand), standard breakfasts and snacks left out. The records carry their
// ID, so the grid can store the favourite flag.
Query filtro(const QString &tipo, const QString &categoria);
// The whole catalogue, or only the favourites, by menu type, placeholders included.
Query tuttaLaTabella();
Query soloPreferiti();

// How many of the records of the query are favourites.
int contaPreferiti(db::Connection &connection, const Query &query);
// The categories of the dishes of a menu type, one per distinct value in the
// order the database groups them; a missing category is left out.
QStringList categorieDelTipo(db::Connection &connection, const QString &tipo);

} // namespace orvia::PreferitiQueries
