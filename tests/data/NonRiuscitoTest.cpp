#include "data/NonRiuscito.h"

#include <gtest/gtest.h>

namespace orvia {
namespace {

// The leads the program tells its failures with: "non riuscito" after a
// masculine noun, "non riuscita" after a feminine one, whatever follows the
// noun.
TEST(NonRiuscito, theLeadAgreesWithItsNoun)
{
    const struct
    {
        const char *azione;
        const char *lead;
    } cases[] = {
        {"Salvataggio dell'alimento", "Salvataggio dell'alimento non riuscito"},
        {"Inserimento del peso", "Inserimento del peso non riuscito"},
        {"Conteggio dei preferiti", "Conteggio dei preferiti non riuscito"},
        {"Calcolo del peso perso", "Calcolo del peso perso non riuscito"},
        {"Grafico del peso", "Grafico del peso non riuscito"},
        {"Spostamento sulla riga", "Spostamento sulla riga non riuscito"},
        {"Lettura delle alternative", "Lettura delle alternative non riuscita"},
        {"Modifica della riga", "Modifica della riga non riuscita"},
        {"Scelta dell'alimento", "Scelta dell'alimento non riuscita"},
        {"Cancellazione del piatto", "Cancellazione del piatto non riuscita"},
        {"Registrazione del nuovo piatto", "Registrazione del nuovo piatto non riuscita"},
        {"Correzione del totale", "Correzione del totale non riuscita"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(nonRiuscito(QString::fromUtf8(c.azione)).toStdString(), c.lead);
}

} // namespace
} // namespace orvia
