/*
 * Declares the 22 meal lists of the calorie page as blocks drawn from catalogue groups, and turns
 * a list into the page's option lines. Each block names a group, a way of picking from it and a
 * marker form. blockFoods resolves the pick against FoodCatalogue only when a list's lines are
 * made, not when the lists are declared, so a wrong group or food name throws only when that
 * list's lines are asked for.
 */
#include "calcpage/MealLists.h"

#include "calcpage/FoodCatalogue.h"

#include <stdexcept>

namespace orvia {

namespace {

using Pick = ListBlock::Pick;
using Marker = ListBlock::Marker;

// These names must match the catalogue's group headings exactly, since FoodCatalogue::group throws
// std::out_of_range for any other.
const QString dolci = QStringLiteral("Dolci");
const QString verdura = QStringLiteral("Verdura fresca");
const QString legumiFreschi = QStringLiteral("Legumi freschi");
const QString legumiSecchi = QStringLiteral("Legumi secchi");
const QString cereali = QStringLiteral("Cereali e derivati");
const QString fruttaFresca = QStringLiteral("Frutta fresca");
const QString fruttaSecca = QStringLiteral("Frutta secca");
const QString carniFresche = QStringLiteral("Carni fresche");
const QString frattaglie = QStringLiteral("Frattaglie");
const QString carniConservate = QStringLiteral("Carni trasformate e conservate");
const QString latte = QStringLiteral("Latte");
const QString formaggi = QStringLiteral("Formaggi");
const QString uova = QStringLiteral("Uova");
const QString condimenti = QStringLiteral("Condimenti");
const QString pescato = QStringLiteral("Pescato");
const QString bevande = QStringLiteral("Bevande");

// The cereal foods that make a meal of their own, and the breads.
const QStringList pastaAndPizza = {
    QStringLiteral("Pasta all'uovo"), QStringLiteral("Pizza bianca"),
    QStringLiteral("Pizza pomodoro e mozzarella"), QStringLiteral("Riso brillato"),
    QStringLiteral("Tortellini freschi"),
};
const QStringList breads = {
    QStringLiteral("Pane tipo 0"), QStringLiteral("Pane tipo 00"), QStringLiteral("Pane integrale"),
};
// The order matters: C1 excludes first(3) of this list, so reordering it changes which foods the
// snack list keeps.
const QStringList breakfastCereals = {
    QStringLiteral("Biscotti I colazione"), QStringLiteral("Biscotti Wafers"), QStringLiteral("Cornflakes"),
    QStringLiteral("Fette biscottate"), QStringLiteral("Grissini"), QStringLiteral("Mais"),
};
// Preserved meats kept off the breakfast lists.
const QStringList cookedMeats = {
    QStringLiteral("Bovino lessato in scatola"), QStringLiteral("Cotechino"),
    QStringLiteral("Salsiccia di fegato"), QStringLiteral("Wurstel"),
};

// The marker argument of these helpers survives only where a list is built with braces; list
// overwrites it.
ListBlock whole(const QString &group, Marker marker = Marker::Flush)
{
    return {group, Pick::Whole, {}, marker};
}

ListBlock without(const QString &group, const QStringList &foods, Marker marker = Marker::Flush)
{
    return {group, Pick::Without, foods, marker};
}

ListBlock only(const QString &group, const QStringList &foods, Marker marker = Marker::Flush)
{
    return {group, Pick::Only, foods, marker};
}

ListBlock leading(const QString &group, const QStringList &foods, Marker marker = Marker::Flush)
{
    return {group, Pick::Leading, foods, marker};
}

ListBlock startingAt(const QString &group, const QString &food, Marker marker = Marker::Flush)
{
    return {group, Pick::StartingAt, {food}, marker};
}

// Every block of the list with the same marker form.
MealList list(const QString &name, Marker marker, QList<ListBlock> blocks)
{
    // Overwrites every block's own marker, which is why the lists mixing both forms, A3, B7 and
    // D6, are written with braces instead.
    for (ListBlock &block : blocks)
        block.marker = marker;
    return {name, std::move(blocks)};
}

QList<MealList> buildMealLists()
{
    const Marker flush = Marker::Flush;
    const Marker indented = Marker::Indented;
    // Blocks are written out in the order given, so this order is the order of the groups inside
    // each list's options; in B7 only the Verdura fresca block is indented.
    return {
        list(QStringLiteral("A1"), flush,
             {without(cereali, pastaAndPizza), whole(dolci), whole(fruttaFresca), whole(fruttaSecca),
              without(carniConservate, cookedMeats)}),
        list(QStringLiteral("A2"), indented,
             {whole(fruttaFresca), whole(fruttaSecca), without(carniConservate, cookedMeats), whole(formaggi),
              whole(uova)}),
        {QStringLiteral("A3"),
         {whole(latte, indented), whole(dolci, indented), whole(formaggi, flush), whole(uova, indented)}},
        list(QStringLiteral("A4"), flush, {whole(condimenti)}),
        list(QStringLiteral("B1"), flush, {whole(fruttaFresca)}),
        list(QStringLiteral("B2"), flush, {only(cereali, pastaAndPizza)}),
        list(QStringLiteral("B3"), indented,
             {whole(verdura), whole(legumiFreschi), whole(legumiSecchi), without(cereali, breakfastCereals),
              whole(carniFresche), whole(frattaglie), whole(carniConservate), whole(formaggi), whole(uova),
              whole(pescato)}),
        list(QStringLiteral("B4"), flush,
             {whole(carniFresche), whole(frattaglie), whole(carniConservate), whole(formaggi), whole(uova),
              whole(condimenti), whole(pescato)}),
        list(QStringLiteral("B5"), indented,
             {only(cereali, breads), whole(fruttaFresca), whole(fruttaSecca), whole(formaggi), whole(condimenti)}),
        list(QStringLiteral("B6"), flush, {whole(bevande)}),
        {QStringLiteral("B7"),
         {whole(dolci), whole(verdura, indented), whole(legumiFreschi), whole(legumiSecchi), whole(cereali),
          whole(fruttaFresca), whole(fruttaSecca), whole(carniFresche), whole(frattaglie), whole(carniConservate),
          whole(latte), whole(formaggi), whole(uova), whole(condimenti), whole(pescato), whole(bevande)}},
        list(QStringLiteral("C1"), flush,
             // the snack keeps the rusks, breadsticks, maize and breads
             {without(cereali, breakfastCereals.first(3) + pastaAndPizza), whole(dolci)}),
        list(QStringLiteral("C2"), flush,
             {whole(fruttaFresca), whole(fruttaSecca),
              without(carniConservate, {QStringLiteral("Bovino lessato in scatola")}), whole(formaggi),
              whole(uova)}),
        list(QStringLiteral("C3"), flush,
             {leading(formaggi, {QStringLiteral("Yogurth")}),
              leading(carniConservate, {QStringLiteral("Prosciutto cotto"), QStringLiteral("Prosciutto crudo")})}),
        list(QStringLiteral("C4"), flush,
             {whole(formaggi), whole(carniConservate), whole(uova), whole(condimenti)}),
        list(QStringLiteral("D1"), indented, {whole(fruttaFresca), whole(fruttaSecca), whole(latte)}),
        list(QStringLiteral("D2"), indented,
             {only(cereali, pastaAndPizza), whole(carniConservate), whole(latte), whole(formaggi), whole(uova)}),
        list(QStringLiteral("D3"), flush,
             {startingAt(pescato, QStringLiteral("Dentice")), whole(verdura), whole(legumiFreschi),
              whole(legumiSecchi), whole(carniFresche), whole(frattaglie), whole(carniConservate), whole(formaggi),
              whole(uova)}),
        list(QStringLiteral("D4"), flush,
             {only(cereali, breads), whole(carniFresche), whole(frattaglie), whole(carniConservate),
              whole(formaggi), whole(pescato)}),
        list(QStringLiteral("D5"), indented, {whole(condimenti)}),
        {QStringLiteral("D6"),
         {whole(dolci, indented), whole(fruttaFresca, flush), whole(fruttaSecca, indented),
          whole(formaggi, indented)}},
        list(QStringLiteral("D7"), flush, {whole(bevande)}),
    };
}

// Position of the first food with this name in the group; a name the group does not hold throws
// std::logic_error, so a misspelt name in a block stops the lines from being made.
qsizetype indexIn(const FoodGroup &group, const QString &name)
{
    for (qsizetype i = 0; i < group.foods.size(); ++i) {
        if (group.foods[i].name == name)
            return i;
    }
    throw std::logic_error("the food group " + group.name.toStdString() + " holds no " + name.toStdString());
}

// The foods a block offers, in the order it offers them.
QList<Food> blockFoods(const ListBlock &block)
{
    const FoodCatalogue &catalogue = FoodCatalogue::instance();
    const FoodGroup &group = catalogue.group(block.group);
    QList<Food> foods;
    switch (block.pick) {
    case Pick::Whole:
        return group.foods;
    case Pick::Without:
        // Checks every excluded name first, so a name absent from the group throws instead of
        // excluding nothing; the remaining foods keep group order.
        for (const QString &name : block.foods)
            indexIn(group, name);
        for (const Food &food : group.foods) {
            if (!block.foods.contains(food.name))
                foods << food;
        }
        return foods;
    case Pick::Only:
        // Foods come in the order the block names them, not in group order.
        for (const QString &name : block.foods)
            foods << group.foods[indexIn(group, name)];
        return foods;
    case Pick::Leading:
        // The leading names are looked up in the whole catalogue, so they may come from another
        // group; the group's own foods follow, minus any leading name they hold, so no food
        // appears twice. For C3, Yogurth comes first and then the Formaggi foods other than
        // Yogurth.
        for (const QString &name : block.foods)
            foods << catalogue.food(name);
        for (const Food &food : group.foods) {
            if (!block.foods.contains(food.name))
                foods << food;
        }
        return foods;
    case Pick::StartingAt: {
        // Rotates the group so the named food comes first and the foods before it follow at the
        // end: with foods a, b, c, d and c at index 2, mid(2) gives c, d and first(2) gives a, b,
        // so the block offers c, d, a, b.
        const qsizetype start = indexIn(group, block.foods.value(0));
        return group.foods.mid(start) + group.foods.first(start);
    }
    }
    // Reached only by a pick value outside the five cases, which gives an empty block.
    return foods;
}

} // namespace

const QList<MealList> &mealLists()
{
    // Built on the first call and shared by every later one.
    static const QList<MealList> lists = buildMealLists();
    return lists;
}

const MealList &mealList(const QString &name)
{
    // Linear search by exact name; the first list with that name wins and an unknown name throws
    // std::out_of_range.
    for (const MealList &list : mealLists()) {
        if (list.name == name)
            return list;
    }
    throw std::out_of_range("no meal list named " + name.toStdString());
}

QStringList mealListLines(const MealList &list)
{
    QStringList lines;
    for (const ListBlock &block : list.blocks) {
        // Each block starts with a marker line, "// " plus its group name, with one leading space
        // in the indented form, followed by one option per food whose value is the food code and
        // whose text is the name.
        const QString marker = QStringLiteral("// ") + block.group;
        lines << (block.marker == Marker::Indented ? QLatin1Char(' ') + marker : marker);
        for (const Food &food : blockFoods(block))
            lines << QStringLiteral("<option value=\"%1\">%2</option>").arg(food.code, food.name);
    }
    return lines;
}

} // namespace orvia
