/*
 * Builds what the data form's search hands to Find: the typed text upper-cased and then passed
 * through ConvertiAccenti, and a BeginsWith criterion on the given column.
 */
#include "recordform/SearchCriterion.h"

#include "data/ModNetServer.h"

namespace orvia {

QString searchText(const QString &typed)
{
    return ConvertiAccenti(typed.toUpper());
}

db::Criterion searchCriterion(const QString &column, const QString &text)
{
    return db::Criterion{column, db::Criterion::Op::BeginsWith, text};
}

} // namespace orvia
