#pragma once

#include <QString>

namespace orvia::platform {
class ProgramFolder;
}

namespace orvia {

// The outside values an installer may set in INI/Impostazioni.ini (an INI
// file of groups and keys). Start-up reads them once; the program never
// writes the file. A missing file, a missing or blank key, or a file that
// cannot be read as INI leaves the defaults.
struct Impostazioni
{
    static inline const QString Percorso = QStringLiteral("INI/Impostazioni.ini");
    static inline const QString ChiavePosta = QStringLiteral("Posta/Indirizzo");
    static inline const QString ChiaveCalcoloEsterno = QStringLiteral("Calcolo/IndirizzoEsterno");
    static inline const QString ChiaveCalcolatrice = QStringLiteral("Calcolatrice/Programma");

    // The outside calorie calculator page the profile window opens when
    // INI/Calorie.ini is missing.
    static inline const QString IndirizzoCalcoloEsternoPredefinito =
        QStringLiteral("https://it.wikipedia.org/wiki/Metabolismo_basale");

    // The maintainer's address(es) of the data forms' mail link, separated
    // by ";" or ","; empty opens a mail with no recipient.
    QString indirizzoPosta;
    QString indirizzoCalcoloEsterno = IndirizzoCalcoloEsternoPredefinito;
    // A program name or path; empty searches the usual calculators.
    QString programmaCalcolatrice;

    static Impostazioni leggi(const platform::ProgramFolder &folder);
};

} // namespace orvia
