/*
 * Parses the catalogue text compiled into the program into groups of foods once, on the first call
 * to instance, and answers every lookup from that single shared copy. The value readers slice
 * fixed positions of a food's code, so they rely on every code keeping the same 29-character
 * layout.
 */
#include "calcpage/FoodCatalogue.h"

#include <QStringList>

#include <stdexcept>

namespace orvia {

namespace {

const char catalogueText[] =
#include "../../resources/foods/FoodCatalogue.inc"
    ;

constexpr qsizetype foodCodeLength = 29;

double codeField(const Food &food, qsizetype position)
{
    return food.code.mid(position, 4).toDouble();
}

} // namespace

FoodCatalogue::FoodCatalogue()
{
    const QStringList lines = QString::fromUtf8(catalogueText).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QString text = line.trimmed();
        if (text.isEmpty())
            continue;
        // A line starting with # opens a new group named by the rest of the line; each food line
        // after it joins that group until the next #.
        if (text.startsWith(QLatin1Char('#'))) {
            m_groups.append(FoodGroup{text.mid(1).trimmed(), {}});
            continue;
        }
        // A food line needs a group before it and more than 29 characters, a name ahead of its
        // code; otherwise the constructor throws, and with it the first call to instance.
        if (m_groups.isEmpty() || text.size() <= foodCodeLength)
            throw std::logic_error("malformed food catalogue line: " + text.toStdString());
        m_groups.last().foods.append(
            Food{text.left(text.size() - foodCodeLength).trimmed(), text.right(foodCodeLength)});
    }
}

const FoodCatalogue &FoodCatalogue::instance()
{
    static const FoodCatalogue catalogue;
    return catalogue;
}

const QList<FoodGroup> &FoodCatalogue::groups() const
{
    return m_groups;
}

const FoodGroup &FoodCatalogue::group(const QString &name) const
{
    for (const FoodGroup &group : m_groups) {
        if (group.name == name)
            return group;
    }
    throw std::out_of_range("no food group named " + name.toStdString());
}

const Food &FoodCatalogue::food(const QString &name) const
{
    for (const FoodGroup &group : m_groups) {
        for (const Food &food : group.foods) {
            if (food.name == name)
                return food;
        }
    }
    throw std::out_of_range("no food named " + name.toStdString());
}

QList<Food> FoodCatalogue::foods() const
{
    QList<Food> all;
    for (const FoodGroup &group : m_groups)
        all.append(group.foods);
    return all;
}

double FoodCatalogue::water(const Food &food)
{
    return codeField(food, 1);
}

double FoodCatalogue::proteins(const Food &food)
{
    return codeField(food, 6);
}

double FoodCatalogue::fats(const Food &food)
{
    return codeField(food, 11);
}

double FoodCatalogue::carbohydrates(const Food &food)
{
    return codeField(food, 16);
}

double FoodCatalogue::fibre(const Food &food)
{
    return codeField(food, 21);
}

int FoodCatalogue::kcal(const Food &food)
{
    return food.code.mid(26, 3).toInt();
}

} // namespace orvia
