#pragma once

#include "platform/Dialogs.h"

namespace orvia::db {
class Connection;
}

namespace orvia {

// The verdict of the favourites check: whether the favourite dishes cover
// three distinct menu types, and the box that tells it.
struct VerdettoPreferiti
{
    bool ok = false;
    platform::MessageBoxSpec box;
};

// Counts the distinct menu types among the favourite dishes and compares the
// count with 3. Throws db::Error when the catalogue cannot be read.
VerdettoPreferiti verificaPreferiti(db::Connection &connection);

// `VerificaPreferiti`: shows the verdict and answers it; a catalogue that
// cannot be read is told as a failed check.
bool VerificaPreferiti(db::Connection &connection, platform::Dialogs &dialogs, QWidget *parent = nullptr);

} // namespace orvia
