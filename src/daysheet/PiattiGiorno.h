#pragma once

#include "db/ReadMemo.h"
#include "db/TextAsRead.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace orvia::db {
class Connection;
}

namespace orvia {

struct GruppoScheda;

// The query of the diet sheet's dish list at its opening: the standard
// breakfasts "colazione 1" to "colazione 7" that have ingredient rows.
QString queryPiattiIniziali();

// The query of the dish list for a meal type as typed in the meal box:
// breakfasts for "colazione" in any letter case, snacks for "Spuntino",
// side dishes for "Contorno", the other menu dishes for "Pranzo", "Cena"
// and "Menu"; placeholders left out, by name. Any other text gives a query
// of no rows, so the list stays usable while a meal is being typed.
QString queryPiattiPerTipo(const QString &tipo);

// One ingredient row of a dish as the sheet copies it.
struct IngredientePiatto
{
    // Without its leading and trailing blanks, as the file holds it: a food
    // another program wrote in Latin-1 is copied as its bytes, and one
    // changed to other bytes that show alike is another food.
    db::TextAsRead alimento;
    QVariant kc100;
    QVariant quantita;
    QVariant kcNominale;
    QVariant totale1;
    QVariant quantita2;
    QVariant kcNominale2;
    QVariant totale2;

    bool operator==(const IngredientePiatto &) const = default;
};

// The ingredient rows of a dish, by food name.
QList<IngredientePiatto> ingredientiPiatto(db::Connection &connection, const db::TextAsRead &piatto);

// Throws QuantitaNegativa when an ingredient row has grams no sheet row may
// take, so that nothing is asked about a dish that cannot be inserted.
void verificaGrammi(const QString &piatto, const QList<IngredientePiatto> &ingredienti);

// The question asked before a dish is inserted: "Saranno inseriti n. " ...
QString domandaInserimento(const QList<IngredientePiatto> &ingredienti);

// What an insertion of a dish into a meal of a day is decided from, read
// before its question: the dish's ingredient rows, which the question
// lists, and the rows of that dish already in that meal.
struct PiattoDaInserire
{
    QString giorno;
    QString pasto;
    db::TextAsRead piatto;
    QList<IngredientePiatto> ingredienti;
    QList<qint64> giaNelPasto;
    db::ReadMemo::Stamp letto;
};
PiattoDaInserire piattoDaInserire(db::Connection &connection, const QString &giorno, const QString &pasto,
                                  const db::TextAsRead &piatto);

// Adds one sheet row per ingredient for the day and meal, by food name,
// all or none: the grams as composed, the kcal by the kcal rule. When
// another program changed the file since the read, the dish and the meal are
// read again under the write lock, and a dish it deleted (db::rowGone),
// changed, or put into that meal or out of it meanwhile is refused with
// db::Error (RowChanged): nothing is written that the question did not
// list, and no dish goes twice into a meal by two programs' insertions.
// Throws QuantitaNegativa, writing nothing, for negative grams.
void inserisciPiatto(db::Connection &connection, const PiattoDaInserire &daInserire);

// Replaces the rows of a dish in one meal of a day, those shown, with the
// ingredient rows of the substitute as inserisciPiatto adds them, all or
// none; answers the rows added. Throws db::Error (RowChanged), writing
// nothing, when another program has changed the group since it was shown
// (see richiediGruppo), or deleted the substitute.
int sostituisciPiatto(db::Connection &connection, const GruppoScheda &vecchio, const db::TextAsRead &nuovo);

} // namespace orvia
