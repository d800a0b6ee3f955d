#pragma once

#include "db/TextAsRead.h"

#include <QList>
#include <QString>
#include <optional>

class QComboBox;

namespace orvia::db {
class Connection;
}

namespace orvia {

// The food choice lists: the foods already used in dishes ("Mela /Kcal 45",
// the dish editor's) and the foods of the food table ("Mela / 45", the dish
// editor's and the diet sheet's). Each item keeps its food as the file
// holds it, so that a food another program wrote in Latin-1 is found among
// the dishes' rows, and copied into a row, as its own bytes.
namespace ListeAlimenti {

// Separators between a food's name and its kcal in each list.
inline const QString SeparatoreIngredienti = QStringLiteral(" /Kcal ");
inline const QString SeparatoreTabella = QStringLiteral(" / ");

// A food chosen from a list: its name and its kcal as the item shows them,
// the name also as the file holds it when it is an item's.
struct Voce
{
    db::TextAsRead alimento;
    QString kcal;
};

// An item of a list: its text and its food as the file holds it.
struct VoceElenco
{
    QString testo;
    db::TextAsRead alimento;
};

// One item per distinct trimmed food name and kcal among the ingredient
// rows of every dish, in name order; a food used with two kcal values gives
// two items.
QList<VoceElenco> vociIngredienti(db::Connection &connection);

// One item per category and trimmed food name of the food table, with the
// lowest kcal of those foods; category 999 and foods without a category are
// left out; in name order.
QList<VoceElenco> vociTabella(db::Connection &connection);

// Adds the items to a combo, each keeping its food.
void aggiungiVoci(QComboBox &combo, const QList<VoceElenco> &voci);

// The parts of an ingredient list item: the name before " /Kcal " and up
// to 20 characters after "/Kcal" (the blank that follows it included);
// nullopt for a text that is no such item.
std::optional<Voce> leggiVoceIngredienti(const QString &text);

// The parts of a food-table item: the trimmed name before " / " and what
// follows "/" to the end; nullopt when the text has no " / ".
std::optional<Voce> leggiVoceTabella(const QString &text);

// The text a combo filled by aggiungiVoci shows, read by `leggi`: while it
// is an item's text, the food as that item keeps it; a text typed is its
// own name.
std::optional<Voce> voceMostrata(const QComboBox &combo, std::optional<Voce> (*leggi)(const QString &text));

} // namespace ListeAlimenti

} // namespace orvia
