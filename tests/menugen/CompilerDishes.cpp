/*
 * Shared data for the menu compiler tests: one day of dish names, a household with daily targets,
 * and the ingredient rows those dishes expand into.
 */
#include "CompilerDishes.h"

#include "MenuDb.h"

namespace orvia {

// The final empty string leaves the last slot without a dish.
const QStringList FullDay{"Latte e biscotti", "Frutta", "Pasta al pomodoro", "Pane comune", "Insalata", "Frutta",
                          "Pollo", "Insalata", "Pane comune", ""};
// Two members' names and their daily calorie targets, held as text.
const Household Two{"Selvira", "Tobrin", "1800", "2500"};

void seedDishes(MenuDb &db)
{
    db.addIngredient("Latte e biscotti", "Latte", 64, 200, 250);
    db.addIngredient("Latte e biscotti", "Biscotti", 450, 40, 50);
    db.addIngredient("Frutta", "Mela", 52, 150, 200);
    db.addIngredient("Pasta al pomodoro", "Pasta", 350, 80, 100);
    db.addIngredient("Pasta al pomodoro", "Pomodoro", 20, 100, 120);
    db.addIngredient("Pasta al pomodoro", "Olio", 900, 10, 15);
    // Stored out of name order: the bread slots take the first by name.
    db.addIngredient("Pane comune", "Sale", 0, 1, 1);
    // Sale, Lievito, Farina are inserted in that order, which is not the order of their names.
    db.addIngredient("Pane comune", "Lievito", 300, 2, 2);
    db.addIngredient("Pane comune", "Farina", 340, 45, 55);
    db.addIngredient("Insalata", "Lattuga", 15, 80, 100);
    db.addIngredient("Pollo", "Pollo", 110, 150, 180);
}

} // namespace orvia
