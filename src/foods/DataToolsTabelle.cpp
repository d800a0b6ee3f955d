#include "foods/DataToolsTabelle.h"

#include "db/Connection.h"


namespace orvia::DataToolsTabelle {

namespace {

struct Tabella
{
    const char *nome;
    const char *sql;
};

// Declared with the types of the main schema: autonumber keys, Jet-like
// column types, texts compared without regard to case.
const Tabella tabelle[] = {
    // One row per alternative named in a dish's sostituisci1100 list: TipoId
    // is the dish's Sostituisci.ID, Piatto the alternative's name.
    {"SostituisciMaster", "CREATE TABLE SostituisciMaster ("
                          "ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                          "TipoId LONG, "
                          "Piatto VARCHAR(255) COLLATE NOCASE)"},
    // Ingredient rows with the grams of the food at each daily kcal level
    // from 1100 to 2500 and the kcal at the levels computed from qt1100 and
    // qt1500.
    {"Piattinew", "CREATE TABLE Piattinew ("
                  "ID INTEGER PRIMARY KEY AUTOINCREMENT, KC100gr DOUBLE, "
                  "qt1100 DOUBLE, qt1200 DOUBLE, qt1300 DOUBLE, qt1400 DOUBLE, qt1500 DOUBLE, qt1600 DOUBLE, "
                  "qt1700 DOUBLE, qt1800 DOUBLE, qt1900 DOUBLE, qt2000 DOUBLE, qt2100 DOUBLE, qt2200 DOUBLE, "
                  "qt2300 DOUBLE, qt2400 DOUBLE, qt2500 DOUBLE, "
                  "tot1200 DOUBLE, tot1300 DOUBLE, tot1400 DOUBLE, tot1600 DOUBLE, tot1700 DOUBLE, "
                  "tot1800 DOUBLE, tot1900 DOUBLE, tot2000 DOUBLE, tot2100 DOUBLE, tot2200 DOUBLE, "
                  "tot2300 DOUBLE, tot2400 DOUBLE, tot2500 DOUBLE)"},
    // The catalogue's dishes that have no composition yet, with both their
    // lists. A composition row without a dish name must not hide every
    // dish: NOT IN over a list holding a Null is never true.
    {"Nocorrispondenza", "CREATE VIEW Nocorrispondenza AS "
                         "SELECT Piatto, sostituisci1100, sostituisci1500 FROM Sostituisci "
                         "WHERE Piatto NOT IN (SELECT Piatto FROM Piatti WHERE Piatto IS NOT NULL) "
                         "ORDER BY Piatto"},
    // Recipes: a title and the multi-line recipe text.
    {"PozzoDati", "CREATE TABLE PozzoDati ("
                  "ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                  "Titolo VARCHAR(255) COLLATE NOCASE, "
                  "piattisostitutivi LONGTEXT COLLATE NOCASE)"},
    // A working copy of dish compositions that receives the grams of the
    // recipes at the nominal 1400 kcal.
    {"Piatticopia", "CREATE TABLE Piatticopia ("
                    "ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                    "Piatto VARCHAR(255) COLLATE NOCASE, "
                    "Alimento VARCHAR(255) COLLATE NOCASE, "
                    "quantita3 DOUBLE, KcNominale3 DOUBLE, Totale3 DOUBLE)"},
    // Ingredient rows read back from the dish-list file: the quantity text
    // of the 1100 list with member 1's daily kcal, that of the 1500 list
    // with member 2's.
    {"Alimenti", "CREATE TABLE Alimenti ("
                 "ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                 "Piatto VARCHAR(255) COLLATE NOCASE, "
                 "Alimento VARCHAR(255) COLLATE NOCASE, "
                 "Quantita VARCHAR(255) COLLATE NOCASE, "
                 "Kcnominale DOUBLE, "
                 "quantita2 VARCHAR(255) COLLATE NOCASE, "
                 "KcNominale2 DOUBLE)"},
    // Consecutive rows of Alimenti joined in pairs.
    {"alimenti2", "CREATE TABLE alimenti2 ("
                  "ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                  "Piatto VARCHAR(255) COLLATE NOCASE, "
                  "Alimento VARCHAR(255) COLLATE NOCASE, "
                  "quantita1 VARCHAR(255) COLLATE NOCASE, "
                  "Kcnominale1 DOUBLE, "
                  "quantita2 VARCHAR(255) COLLATE NOCASE, "
                  "Kcnominale2 DOUBLE)"},
};

const Tabella *trova(const QString &nome)
{
    for (const Tabella &tabella : tabelle)
        if (nome.compare(QLatin1String(tabella.nome), Qt::CaseInsensitive) == 0)
            return &tabella;
    return nullptr;
}

} // namespace

QStringList nomi()
{
    QStringList result;
    for (const Tabella &tabella : tabelle)
        result << QString::fromLatin1(tabella.nome);
    return result;
}

bool diSviluppo(const QString &nome)
{
    return trova(nome) != nullptr;
}

bool esiste(db::Connection &connection, const QString &nome)
{
    return connection
               .scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type IN ('table', 'view') "
                                      "AND name = ? COLLATE NOCASE"),
                       {nome})
               .toInt()
           > 0;
}

void crea(db::Connection &connection, const QString &nome)
{
    if (const Tabella *tabella = trova(nome))
        connection.execute(QString::fromLatin1(tabella->sql));
}

} // namespace orvia::DataToolsTabelle
