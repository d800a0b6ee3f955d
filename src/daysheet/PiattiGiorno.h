#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace orvia::db {
class Connection;
}

namespace orvia {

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
    QString alimento; // trimmed
    QVariant kc100;
    QVariant quantita;
    QVariant kcNominale;
    QVariant totale1;
    QVariant quantita2;
    QVariant kcNominale2;
    QVariant totale2;
};

// The ingredient rows of a dish, by food name.
QList<IngredientePiatto> ingredientiPiatto(db::Connection &connection, const QString &piatto);

// Throws QuantitaNegativa when an ingredient row has grams no sheet row may
// take, so that nothing is asked about a dish that cannot be inserted.
void verificaGrammi(const QString &piatto, const QList<IngredientePiatto> &ingredienti);

// The question asked before a dish is inserted: "Saranno inseriti n. " ...
QString domandaInserimento(const QList<IngredientePiatto> &ingredienti);

// Adds one sheet row per ingredient for the day and meal, in the given
// order, all or none: the grams as composed, the kcal by the kcal rule.
// Throws QuantitaNegativa, writing nothing, for negative grams.
void inserisciPiatto(db::Connection &connection, const QString &giorno, const QString &pasto,
                     const QString &piatto, const QList<IngredientePiatto> &ingredienti);

// Replaces the rows of a dish in one meal of a day with the ingredient rows
// of the substitute as inserisciPiatto adds them, all or none; answers the
// rows added. Throws db::rowGone, writing nothing, when another program has
// taken the dish out of that meal, or deleted the substitute.
int sostituisciPiatto(db::Connection &connection, const QString &giorno, const QString &pasto,
                      const QString &vecchio, const QString &nuovo);

} // namespace orvia
