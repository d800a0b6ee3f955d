#include "weight/WeighingMarkers.h"

namespace orvia {

WeighingMarkers markersFor(const QDate &day)
{
    // Only the day of the month counts. Every day other than 1, 8, 15 and 23 gets neither marker.
    switch (day.day()) {
    case 1:
        return {true, true};
    case 8:
    case 15:
    case 23:
        return {true, false};
    default:
        return {};
    }
}

} // namespace orvia
