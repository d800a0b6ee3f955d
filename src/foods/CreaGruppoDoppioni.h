#pragma once

namespace orvia::db {
class Connection;
}

namespace orvia {

// "Cancella Doppione": for every pair of dishes stored more than once in
// GruppoPiattiSostituiti (same alimento, sostituisci and dataInserimento,
// without regard to case), deletes the first of its rows, all in one
// transaction, the pairs read again under its write lock when another
// program changed the file since the first read. A pair stored k times thus
// needs k - 1 runs. Answers the rows
// deleted, 0 when there was no duplicate; throws db::Error and deletes
// nothing when a deletion is refused.
int CreaGruppoCancellaDoppioni(db::Connection &connection);

} // namespace orvia
