#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace orvia::db {
class Connection;
}
namespace orvia::platform {
class ProgramFolder;
}

namespace orvia {

// The developer's maintenance tools for the dish data, run from hidden
// buttons of the main window and from the maintenance command orvia-tools:
// lists of alternatives turned into rows, the kcal levels of Piattinew,
// recipe texts turned into grams. Each tool checks first that the program's
// tables it reads exist, creates the developer tables it needs when they are
// missing, does all its writes in one transaction, reports "Fatto", "fatto"
// or "terminato" when it ends and, when something fails, what and why, with
// nothing written. Its files lie in the developer folder `Sviluppo` of the
// program folder.
class DataTools
{
public:
    // Where a tool reports: the main window shows boxes and its title and
    // opens the files; the maintenance command prints.
    class Resoconto
    {
    public:
        virtual ~Resoconto() = default;
        // The dish or count being worked on.
        virtual void titolo(const QString &testo) = 0;
        // The word a tool ends with: "Fatto", "fatto", "terminato".
        virtual void avviso(const QString &testo) = 0;
        // Why the tool stopped with nothing written, its name first.
        virtual void fallito(const QString &testo) = 0;
        // A file written for the developer to read.
        virtual void apri(const QString &path) = 0;
    };

    static inline const QString Cartella = QStringLiteral("Sviluppo");
    // Files under the program folder.
    static inline const QString FileNoCorrispondenti = QStringLiteral("Sviluppo/NoCorrispondenza.txt");
    static inline const QString FileListaPiatti = QStringLiteral("Sviluppo/TESTI/Piatti.txt");
    static inline const QString FileRicette = QStringLiteral("Sviluppo/Piatti1400.txt");
    static inline const QString FileRicetteCopia = QStringLiteral("Sviluppo/Piatti14001.txt");
    static inline const QString FileErroriRicette = QStringLiteral("Sviluppo/ErroriPiatti1400.txt");
    // The separator between the 1100 and the 1500 lists of the files.
    static inline const QString Separatore = QString(99, QLatin1Char('*'));

    DataTools(db::Connection &connection, const platform::ProgramFolder &folder, Resoconto &resoconto);

    // Every tool answers true when it ran to its end.

    // `ImportaGruppiSostituti`: for each dish, one GruppoPiattiSostituiti row
    // (dish, alternative) per name of its sostituisci1100 list.
    bool ImportaGruppiSostituti();
    // "No Corrispondenti": the saved query Nocorrispondenza written with its
    // two lists to FileNoCorrispondenti, then opened.
    bool NoCorrispondenti();
    // "Sostituisci": one SostituisciMaster row (dish ID, alternative) per
    // line of each dish's sostituisci1100 list.
    bool SostituisciMaster();
    // "Totalizza totali": the grams and kcal of Piattinew at the levels 1200
    // to 2500 from qt1100 and qt1500.
    bool TotalizzaTotali();
    // `ScriviListaSostituti`: both lists of every dish to FileListaPiatti, then opened.
    bool ScriviListaSostituti();
    // "(1) Crea Piatti.log" (`PozzoDati`): the recipes of PozzoDati written,
    // normalised, to FileRicette, then their grams written into Piatticopia;
    // lines that match no row are listed in FileErroriRicette.
    bool PozzoDati();
    // `ImportaAlimenti`: Alimenti rebuilt from FileListaPiatti, with each
    // member's daily kcal target as typed in the profile.
    bool ImportaAlimenti(const QString &kcalGiornaliere1, const QString &kcalGiornaliere2);
    // `AccoppiaAlimenti`: consecutive rows of Alimenti joined in pairs into alimenti2.
    bool AccoppiaAlimenti();

    // The lines of a multi-line list text; Null gives no line.
    static QStringList righe(const QVariant &testo);
    // The text without its leading and trailing blanks; line breaks and tabs stay.
    static QString senzaBlank(const QString &testo);

private:
    // Runs a tool in one transaction: checks the program's tables it reads,
    // creates the developer tables it needs, tells a failure.
    bool esegui(const QString &strumento, const QStringList &tabelle, const std::function<void()> &lavoro);
    QString percorso(const QString &relativo) const;

    db::Connection &m_connection;
    const platform::ProgramFolder &m_folder;
    Resoconto &m_resoconto;
};

// The 115 fixed replacements that turn a recipe text's quantity marks into
// "; N" and its food names into those of the food table (`Menu.Sostituisci`).
QString DataToolsSostituisci(const QString &testo);

} // namespace orvia
