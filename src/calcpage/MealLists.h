#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace orvia {

// Which foods of one catalogue group a meal list offers, and in what order.
struct ListBlock
{
    enum class Pick {
        Whole,       // the whole group, in catalogue order
        Without,     // the group less the named foods
        Only,        // exactly the named foods, in the order named
        Leading,     // the named foods first (one may come from another group), then the rest of the group
        StartingAt,  // the group from the named food to its end, then its foods before it
    };
    enum class Marker { Flush, Indented }; // the group marker line with or without one leading blank

    QString group;
    Pick pick = Pick::Whole;
    QStringList foods;
    Marker marker = Marker::Flush;
};

// One drop-down list of the meal diary, named by its meal letter and row ("A1").
struct MealList
{
    QString name;
    QList<ListBlock> blocks;
};

// The 22 meal lists in page order: A1-A4 breakfast, B1-B7 lunch, C1-C4
// snack, D1-D7 dinner.
const QList<MealList> &mealLists();
const MealList &mealList(const QString &name);

// The lines of a list between its opening "<select>" line and its closing
// "&nbsp;": per block a group marker line ("// Dolci") and one option line per
// food, whose value is the food code and whose text is the food name. Throws
// std::logic_error for a food the block's group does not hold.
QStringList mealListLines(const MealList &list);

} // namespace orvia
