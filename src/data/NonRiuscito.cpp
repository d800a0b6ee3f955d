#include "data/NonRiuscito.h"

namespace orvia {

QString nonRiuscito(const QString &azione)
{
    // The name of an action ending in -o is masculine (salvataggio,
    // inserimento, conteggio, calcolo); the others the program names are
    // feminine (lettura, modifica, cancellazione, scelta).
    const bool maschile = azione.section(QLatin1Char(' '), 0, 0).endsWith(QLatin1Char('o'));
    return azione + (maschile ? QStringLiteral(" non riuscito") : QStringLiteral(" non riuscita"));
}

} // namespace orvia
