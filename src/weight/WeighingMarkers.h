#pragma once

#include <QDate>

namespace orvia {

// The markers a weighing carries so the chart can group by weeks or months.
struct WeighingMarkers
{
    bool week = false;  // `settimana`
    bool month = false; // `Mese`
};

// Day 1 of a month marks both the month and the week; days 8, 15 and 23 mark
// the week only (23, not 22: the diary has always split the month that way).
WeighingMarkers markersFor(const QDate &day);

} // namespace orvia
