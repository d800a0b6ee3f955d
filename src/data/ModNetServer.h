#pragma once

#include <QString>

namespace orvia::db {
class Connection;
}

namespace orvia {

struct AppContext;

// The small shared routines that several windows call. None keeps state.

// The text cut to `width` characters or filled with blanks up to it; a
// negative width gives an empty text.
QString FissaLunghezza(const QString &text, int width);

// Vowel + apostrophe pairs become accented vowels (a' -> à, E' -> È ...), then
// every remaining apostrophe becomes the typographic one (’).
QString ConvertiAccenti(const QString &text);

// True when every character is a digit 0-9, "." or ","; true for "".
bool SoloCifre(const QString &text);

// The table's highest ID plus one; 0 when it cannot be worked out (an empty
// table, no such column, no connection). `table` is a fixed name chosen by
// the caller, never typed text.
int NuovoId(db::Connection *connection, const QString &table);

// The user-level tests of the food card's add, duplicate and delete commands.
bool LivelloOltre2(const AppContext &ctx);
bool LivelloOltre3(const AppContext &ctx);

} // namespace orvia
