#pragma once

namespace orvia {

class FixtureDb;

// A main database holding ten years of diet sheets (twelve rows over four
// meals a day) and a weighing per member every week, made at the first call.
const FixtureDb &tenYearsOfHistory();

} // namespace orvia
