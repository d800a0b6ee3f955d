#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace orvia::db {
class Connection;
}

namespace orvia {

// The two food choice lists of the dish editor: the foods already used in
// dishes ("Mela /Kcal 45") and the foods of the food table ("Mela / 45").
namespace ListeAlimenti {

// Separators between a food's name and its kcal in each list.
inline const QString SeparatoreIngredienti = QStringLiteral(" /Kcal ");
inline const QString SeparatoreTabella = QStringLiteral(" / ");

// A food chosen from a list: its name and its kcal as the item shows them.
struct Voce
{
    QString alimento;
    QString kcal;
};

// One item per distinct trimmed food name and kcal among the ingredient
// rows of every dish, in name order; a food used with two kcal values gives
// two items.
QStringList vociIngredienti(db::Connection &connection);

// One item per category and trimmed food name of the food table, with the
// lowest kcal of those foods; category 999 and foods without a category are
// left out; in name order.
QStringList vociTabella(db::Connection &connection);

// The parts of an ingredient list item: the name before " /Kcal " and up
// to 20 characters after "/Kcal" (the blank that follows it included);
// nullopt for a text that is no such item.
std::optional<Voce> leggiVoceIngredienti(const QString &text);

// The parts of a food-table item: the trimmed name before " / " and what
// follows "/" to the end; nullopt when the text has no " / ".
std::optional<Voce> leggiVoceTabella(const QString &text);

} // namespace ListeAlimenti

} // namespace orvia
