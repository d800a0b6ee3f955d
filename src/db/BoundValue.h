#pragma once

#include <QVariant>

#include <optional>

namespace orvia::db {

// What the engine is given for a value bound to a statement: Statement::bind
// binds dates and booleans as they are stored (see storageValue), whole
// numbers as integers, floating-point numbers as reals, bytes as a blob, a
// Null as Null, a RawText as a text of its very bytes and anything else as
// its text.
enum class BoundKind { Null, Integer, Real, Text, Blob };

// The kind a value in its stored form binds as.
BoundKind boundKind(const QVariant &stored);

// Whether two lists of values bind alike: the engine is given the same
// values of the same kinds (reals to the bit), and so answers the same.
// Values that Qt finds equal (2, 2.0, "2" and true) need not be.
bool bindAlike(const QVariantList &one, const QVariantList &other);

// The text the engine is given for the value, for a text or a blob (whose
// bytes the engine's text functions read as text); nothing otherwise.
std::optional<QString> boundText(const QVariant &value);

} // namespace orvia::db
