/*
 * Turns the recipe and dish-list data into files and rows of the developer tables.
 * ScriviListaSostituti writes each dish's two alternative lists to the list file, one list after
 * the other around a separator. ImportaAlimenti reads that two-part layout back into Alimenti, and
 * AccoppiaAlimenti then joins Alimenti rows in pairs into alimenti2. PozzoDati writes the
 * normalised recipes to a file, strips its blank lines and copies each ingredient's grams into the
 * matching Piatticopia row, logging the lines it cannot match. Each tool does its work inside
 * esegui and opens a file or shows a notice only when esegui returns true.
 */
#include "foods/DataTools.h"

#include "db/Connection.h"
#include "db/ColumnType.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"
#include "platform/Val.h"

namespace orvia {

namespace {

// Recipe titles that differ from the dish names of the compositions.
QString nomeCorretto(const QString &nome)
{
    // Matches are exact and case-sensitive; a name not in the list comes back unchanged.
    static const QList<std::pair<QString, QString>> correzioni = {
        {QStringLiteral("Fagioli e cipolla"), QStringLiteral("Fagioli e Cipolle")},
        {QStringLiteral("Cipolle e finocchio in insalata"), QStringLiteral("Cipolle e finocchi in insalata")},
        {QStringLiteral("Ceci, Patate e Carote"), QStringLiteral("Ceci Patate e Carote")},
        {QStringLiteral("Dadini di pollo con verdure  al cartoccio"),
         QStringLiteral("Dadini di pollo con verdure (al cartoccio)")},
    };
    for (const auto &[da, a] : correzioni)
        if (nome == da)
            return a;
    return nome;
}

// True only for a non-null value whose text equals b without regard to case; a null column never
// matches, even against an empty name.
bool stessoTesto(const QVariant &a, const QString &b)
{
    return !db::isNullValue(a) && a.toString().compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

bool DataTools::ScriviListaSostituti()
{
    QString file;
    // The path is set inside the work and read after it, so the report opens the file only when
    // esegui returns true.
    const bool fatto = esegui(QStringLiteral("ScriviListaSostituti"), {QStringLiteral("Sostituisci")}, [&] {
        const QList<QVariantList> piatti = m_connection.query(
            QStringLiteral("SELECT sostituisci1100, sostituisci1500 FROM Sostituisci ORDER BY Piatto"));
        QStringList lines;
        for (const QVariantList &piatto : piatti)
            lines << righe(piatto.at(0));
        // All 1100 lists come first, then the separator, then all 1500 lists in the same dish
        // order; ImportaAlimenti relies on this layout to tell the two halves apart.
        lines << Separatore;
        for (const QVariantList &piatto : piatti)
            lines << righe(piatto.at(1));
        file = percorso(FileListaPiatti);
        platform::TextFile::writeLines(file, lines);
    });
    if (fatto)
        m_resoconto.apri(file);
    return fatto;
}

bool DataTools::PozzoDati()
{
    QString ricette;
    QString errori;
    const bool fatto = esegui(QStringLiteral("Crea Piatti.log"),
                              {QStringLiteral("PozzoDati"), QStringLiteral("Piatticopia")}, [&] {
        // The recipes, normalised: "#" and the title, then the recipe text
        // whose last line ends with ";".
        QStringList scritte;
        const QList<QVariantList> pozzo =
            m_connection.query(QStringLiteral("SELECT Titolo, piattisostitutivi FROM PozzoDati ORDER BY Titolo"));
        for (const QVariantList &ricetta : pozzo) {
            const QString titoloRicetta = db::isNullValue(ricetta.at(0)) ? QString() : ricetta.at(0).toString();
            if (senzaBlank(titoloRicetta).isEmpty())
                continue;
            // Apostrophes become blanks before the substitutions, so neither titles nor texts are
            // written with them.
            scritte << QStringLiteral("#") + DataToolsSostituisci(QString(titoloRicetta).replace(QLatin1Char('\''), QLatin1Char(' ')));
            // A row with a null text still contributes its title line.
            if (db::isNullValue(ricetta.at(1)))
                continue;
            const QString testo = ricetta.at(1).toString().replace(QLatin1Char('\''), QLatin1Char(' '));
            if (!senzaBlank(testo).isEmpty())
                scritte << righe(DataToolsSostituisci(testo) + QLatin1Char(';'));
        }
        ricette = percorso(FileRicette);
        platform::TextFile::writeLines(ricette, scritte);

        // The same file without its blank lines, through its copy.
        QStringList piene;
        for (const QString &riga : platform::TextFile::readLines(ricette))
            if (!senzaBlank(riga).isEmpty())
                piene << riga;
        platform::TextFile::writeLines(percorso(FileRicetteCopia), piene);
        // The file is rewritten from the copy, so both files hold the same lines with no blank
        // ones.
        platform::TextFile::writeLines(ricette, platform::TextFile::readLines(percorso(FileRicetteCopia)));
        m_resoconto.apri(ricette);

        // The grams of each ingredient line into the matching row of Piatticopia.
        const QList<QVariantList> copia = m_connection.query(
            QStringLiteral("SELECT ID, Piatto, Alimento FROM Piatticopia ORDER BY Piatto, Alimento"));
        QStringList nonTrovate;
        QString piatto;
        QString quantita;
        int conta = 0;
        // Lines are read in order and piatto carries over: each dish-name line sets the dish for
        // the ingredient lines that follow, until the next name.
        for (QString riga : platform::TextFile::readLines(ricette)) {
            if (riga.startsWith(QLatin1Char('#')))
                continue;
            if (!riga.startsWith(QLatin1Char('-'))) {
                piatto = nomeCorretto(riga);
                continue;
            }
            // This removes every "- " in the line, not only the leading one.
            riga.remove(QStringLiteral("- "));
            QString alimento = riga;
            const qsizetype separatore = riga.indexOf(QLatin1Char(';'));
            // The split is at the first ";". With "riso ; 80;" the food is "riso" and the quantity
            // is "80;", whose trailing ";" is dropped at the update.
            if (separatore >= 0) {
                quantita = senzaBlank(riga.mid(separatore + 1));
                alimento = senzaBlank(riga.left(separatore));
            } else if (riga == QStringLiteral("pinoli (6 n?°)")) {
                alimento = QStringLiteral("pinoli");
                quantita = QStringLiteral("6");
            } else if (riga == QStringLiteral("uova (1 n?°)") || riga == QStringLiteral("uova di gallina (1 n?°)")) {
                alimento = QStringLiteral("uova di gallina");
                quantita = QStringLiteral("1");
            }
            // This is a linear search over rows sorted by dish and food; the first row that
            // matches both, without regard to case, is the one updated.
            const auto trovata = std::find_if(copia.begin(), copia.end(), [&](const QVariantList &row) {
                return stessoTesto(row.at(1), piatto) && stessoTesto(row.at(2), alimento);
            });
            if (trovata == copia.end()) {
                // The report title gets the count before it is incremented and the logged line
                // gets it after, so the first unmatched line is titled 0 and logged as 1.
                m_resoconto.titolo(QString::number(conta));
                ++conta;
                nonTrovate << QString::number(conta) + QStringLiteral("; ") + piatto + QStringLiteral("; ") + alimento
                                  + QStringLiteral("; ") + quantita;
                continue;
            }
            // KcNominale3 is set to 1400 for every matched row, whatever the recipe.
            m_connection.execute(QStringLiteral("UPDATE Piatticopia SET KcNominale3 = 1400, quantita3 = ? WHERE ID = ?"),
                                 {platform::Val(QString(quantita).remove(QLatin1Char(';'))), trovata->at(0)});
        }
        // Unmatched lines are written as "number; dish; food; quantity", and the file is opened
        // only on success.
        errori = percorso(FileErroriRicette);
        platform::TextFile::writeLines(errori, nonTrovate);
    });
    if (fatto)
        m_resoconto.apri(errori);
    return fatto;
}

bool DataTools::ImportaAlimenti(const QString &kcalGiornaliere1, const QString &kcalGiornaliere2)
{
    const bool fatto = esegui(QStringLiteral("ImportaAlimenti"), {QStringLiteral("Alimenti")}, [&] {
        const QStringList lines = platform::TextFile::readLines(m_folder.path(FileListaPiatti));
        // All previous rows are deleted, so each run rebuilds the table from the file alone.
        m_connection.execute(QStringLiteral("DELETE FROM Alimenti"));
        bool secondaParte = false;
        QString piatto;
        for (QString riga : lines) {
            // Only the first separator line switches halves; a later identical line is read as a
            // dish name.
            if (!secondaParte && riga == Separatore) {
                secondaParte = true;
                continue;
            }
            riga.replace(QLatin1Char('\''), QLatin1Char(' '));
            // A blank line ends a dish, so ingredient lines after it get an empty dish until a new
            // name appears.
            if (riga.isEmpty()) {
                piatto.clear();
                continue;
            }
            // An ingredient line begins with "-"; any other line names a dish,
            // also one whose name holds a hyphen.
            if (!riga.startsWith(QLatin1Char('-'))) {
                piatto = riga;
                continue;
            }
            const qsizetype parentesi = riga.indexOf(QLatin1Char('('));
            // The food is the text between the leading "-" and the "(", and the quantity is the
            // rest, parentheses included. "-riso (80 g)" gives "riso " and "(80 g)"; without a "("
            // the quantity is empty.
            const QString alimento = parentesi < 0 ? riga.mid(1) : riga.mid(1, parentesi - 1);
            const QString quantita = parentesi < 0 ? QString() : riga.mid(parentesi);
            if (!secondaParte) {
                m_connection.execute(
                    QStringLiteral("INSERT INTO Alimenti (Piatto, Alimento, Quantita, Kcnominale) VALUES (?, ?, ?, ?)"),
                    {piatto, alimento, quantita, platform::Val(kcalGiornaliere1)});
            } else {
                // Second-half lines only update rows that the first half inserted. The untrimmed
                // food stored there, such as "riso ", is matched through trim and without regard
                // to case. A line with no matching row changes nothing.
                m_connection.execute(
                    QStringLiteral("UPDATE Alimenti SET quantita2 = ?, KcNominale2 = ? "
                                   "WHERE trim(Piatto) = ? COLLATE NOCASE AND trim(Alimento) = ? COLLATE NOCASE"),
                    {quantita, platform::Val(kcalGiornaliere2), senzaBlank(piatto), senzaBlank(alimento)});
            }
        }
    });
    if (fatto)
        m_resoconto.avviso(QStringLiteral("terminato"));
    return fatto;
}

bool DataTools::AccoppiaAlimenti()
{
    return esegui(QStringLiteral("AccoppiaAlimenti"), {QStringLiteral("Alimenti"), QStringLiteral("alimenti2")}, [this] {
        // Copied as the file holds them.
        const QList<QVariantList> righeAlimenti = m_connection.queryAsHeld(
            QStringLiteral("SELECT DISTINCT Piatto, Alimento, Quantita, Kcnominale FROM Alimenti "
                           "ORDER BY Piatto, Kcnominale"));
        // Rows two by two; a last row without a partner keeps its first half.
        for (qsizetype i = 0; i < righeAlimenti.size(); i += 2) {
            // Pairs are taken by position in the sorted result, and nothing checks that the two
            // rows share dish and food. With five rows, three rows are inserted, and the third has
            // null quantita2 and Kcnominale2.
            const QVariantList &prima = righeAlimenti.at(i);
            const bool coppia = i + 1 < righeAlimenti.size();
            m_connection.execute(QStringLiteral("INSERT INTO alimenti2 (Piatto, Alimento, quantita1, Kcnominale1, "
                                                "quantita2, Kcnominale2) VALUES (?, ?, ?, ?, ?, ?)"),
                                 {prima.at(0), prima.at(1), prima.at(2), prima.at(3),
                                  coppia ? righeAlimenti.at(i + 1).at(2) : QVariant(),
                                  coppia ? righeAlimenti.at(i + 1).at(3) : QVariant()});
        }
    });
}

} // namespace orvia
