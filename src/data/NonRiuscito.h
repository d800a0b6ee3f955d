#pragma once

#include <QString>

namespace orvia {

// The lead of a box that tells a failure: the name of what failed followed
// by "non riuscito", which agrees with its noun, the first word ("Salvataggio
// dell'alimento non riuscito", "Lettura dei piatti non riuscita").
QString nonRiuscito(const QString &azione);

} // namespace orvia
