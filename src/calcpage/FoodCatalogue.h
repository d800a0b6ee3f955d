#pragma once

#include <QList>
#include <QString>

namespace orvia {

// One food of the catalogue: its name and its 29-character food code
// "hNN.NpNN.NfNN.NsNN.NfNN.NkNNN" (water, proteins, fats, carbohydrates,
// fibre per 100 g, then kcal per 100 g).
struct Food {
    QString name;
    QString code;
};

// A named group of foods, in catalogue order.
struct FoodGroup {
    QString name;
    QList<Food> foods;
};

// The fixed food catalogue compiled into the program: 176 foods in 16 groups,
// the one source of the calorie page's meal lists and of the starter database.
class FoodCatalogue
{
public:
    static const FoodCatalogue &instance();

    // The groups in catalogue order.
    const QList<FoodGroup> &groups() const;
    // The group or food with this exact name; throws std::out_of_range for a
    // name the catalogue does not hold.
    const FoodGroup &group(const QString &name) const;
    const Food &food(const QString &name) const;
    // Every food in catalogue order.
    QList<Food> foods() const;

    // The values of a food's code, per 100 g.
    static double water(const Food &food);
    static double proteins(const Food &food);
    static double fats(const Food &food);
    static double carbohydrates(const Food &food);
    static double fibre(const Food &food);
    static int kcal(const Food &food);

private:
    FoodCatalogue();

    QList<FoodGroup> m_groups;
};

} // namespace orvia
