#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace orvia {

namespace db {
class Connection;
}

// One food of a starter dish with its grams for each member.
struct StarterIngredient
{
    QString food; // exactly a catalogue food name
    double grams1 = 0;
    double grams2 = 0;
};

// One dish of the starter table: its name, classification and composition.
struct StarterDish
{
    QString name;
    QString tipo;
    QString categoria;
    bool favourite = false;
    QList<StarterIngredient> ingredients;
};

// A line of the dish table that cannot be read: the message names the line.
class StarterDishesError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The household a new user starts from: breakfasts, snacks, lunch and dinner
// courses made of catalogue foods, their groups of alternatives and the
// favourites (resources/foods/StarterDishes.inc).
class StarterDishes
{
public:
    // The daily kcal targets the grams were made for: member 1, member 2.
    static constexpr double Target1 = 1500;
    static constexpr double Target2 = 2100;

    // The table compiled into the builder.
    static const StarterDishes &instance();

    // Reads a dish table (format in StarterDishes.inc). Every food must be a
    // catalogue food, every gram figure above 0, every dish name new (names
    // compared without regard to case, as the database compares them), and
    // every group made of two or more known dishes not in another group.
    // Throws StarterDishesError naming the first line that breaks a rule.
    static StarterDishes parse(const QString &text);

    const QList<StarterDish> &dishes() const { return m_dishes; }
    // Each group's dish names, as written.
    const QList<QStringList> &groups() const { return m_groups; }

private:
    QList<StarterDish> m_dishes;
    QList<QStringList> m_groups;
};

// Writes the dishes into a main database holding the catalogue foods: their
// ingredient rows in `Piatti` (kcal per 100 g from the catalogue, each
// member's kcal by the kcal rule, the targets as nominal kcal), one record
// each in `Sostituisci` with the dish's kcal per member, and every ordered
// pair of each group in `GruppoPiattiSostituiti`. One transaction: on a
// failure nothing is written and the db::Error propagates.
void writeStarterDishes(db::Connection &connection, const StarterDishes &dishes = StarterDishes::instance());

} // namespace orvia
