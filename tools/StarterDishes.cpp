/*
 * Reads the compiled-in dish table into a StarterDishes value and writes it to the database. parse
 * walks the text line by line, keeping the current section (tipo, categoria) as state. An
 * unindented line is a section (#), a group (=) or a dish, and an indented line adds an ingredient
 * to the last dish. instance parses once and keeps the result. writeStarterDishes turns each
 * ingredient into kcal per member, sums them per dish and expands groups into pairs, all in one
 * transaction.
 */
#include "StarterDishes.h"

#include "calcpage/FoodCatalogue.h"
#include "db/Connection.h"
#include "db/Transaction.h"

#include <QHash>
#include <QRegularExpression>

#include <cmath>

namespace orvia {

namespace {

// The include must expand to string literals, which the semicolon below ends.
const char dishTableText[] =
#include "../resources/foods/StarterDishes.inc"
    ;

// A dish line ending in this is stored without it and marked favourite.
const QString FavouriteMark = QStringLiteral(" *");

// Every parse error passes through here, so each message starts with its 1-based line number.
[[noreturn]] void refuse(int line, const QString &what)
{
    throw StarterDishesError(QStringLiteral("dish table, line %1: %2").arg(line).arg(what).toStdString());
}

// The parts of a "|"-separated line after its leading mark, trimmed; none
// may be empty.
QStringList fields(const QString &text, int line)
{
    QStringList parts = text.split(QLatin1Char('|'));
    for (QString &part : parts) {
        part = part.trimmed();
        if (part.isEmpty())
            refuse(line, QStringLiteral("an empty name in \"%1\"").arg(text));
    }
    return parts;
}

// Zero and negatives are refused too: "0" and "-5" both fail.
double grams(const QString &text, int line)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    // "inf" and "nan" read as numbers, but no dish weighs them.
    if (!ok || !std::isfinite(value) || !(value > 0))
        refuse(line, QStringLiteral("\"%1\" is not a number of grams above 0").arg(text));
    return value;
}

// Kcal per 100 g of a food. parse has already checked each ingredient's food against the
// catalogue.
double kcal100(const QString &food)
{
    return FoodCatalogue::kcal(FoodCatalogue::instance().food(food));
}

} // namespace

const StarterDishes &StarterDishes::instance()
{
    // Parsed on the first call. If parsing throws, the error leaves that call and a later call
    // parses again.
    static const StarterDishes table = parse(QString::fromUtf8(dishTableText));
    return table;
}

StarterDishes StarterDishes::parse(const QString &text)
{
    // Leading space, then a food name taken lazily up to the last two tokens, which are the grams.
    // "  Rice boiled 80 110" gives "Rice boiled", "80", "110".
    static const QRegularExpression ingredientLine(QStringLiteral("^\\s+(\\S.*?)\\s+(\\S+)\\s+(\\S+)\\s*$"));
    StarterDishes table;
    QString tipo;
    QString categoria;
    // Dish names folded to lower case: the database compares them so.
    QHash<QString, qsizetype> dishIndex;
    // Used only to refuse a dish named in two groups.
    QHash<QString, int> groupOf;
    // Line of the latest dish, so an empty dish is reported where it was named.
    int dishLine = 0;

    // Runs before each unindented line and once at the end, so the last dish must have an
    // ingredient by then.
    auto closeDish = [&] {
        if (!table.m_dishes.isEmpty() && table.m_dishes.last().ingredients.isEmpty())
            refuse(dishLine, QStringLiteral("the dish \"%1\" has no ingredient").arg(table.m_dishes.last().name));
    };

    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const int line = i + 1;
        const QString &raw = lines[i];
        const QString trimmed = raw.trimmed();
        if (trimmed.isEmpty())
            continue;

        // Indentation alone marks an ingredient. Blank lines were skipped above, so raw is not
        // empty here.
        if (raw.front().isSpace()) {
            if (table.m_dishes.isEmpty())
                refuse(line, QStringLiteral("an ingredient before any dish"));
            const QRegularExpressionMatch match = ingredientLine.match(raw);
            if (!match.hasMatch())
                refuse(line, QStringLiteral("an ingredient needs a food and the grams of both members"));
            const QString food = match.captured(1);
            // An unknown name raises std::out_of_range, which becomes a line-numbered error.
            try {
                FoodCatalogue::instance().food(food);
            } catch (const std::out_of_range &) {
                refuse(line, QStringLiteral("\"%1\" is not a food of the catalogue").arg(food));
            }
            table.m_dishes.last().ingredients.append(
                StarterIngredient{food, grams(match.captured(2), line), grams(match.captured(3), line)});
            continue;
        }

        // Any section, group or dish line ends the previous dish, so that dish is checked first.
        closeDish();
        if (trimmed.startsWith(QLatin1Char('#'))) {
            const QStringList parts = fields(trimmed.mid(1), line);
            if (parts.size() != 2)
                refuse(line, QStringLiteral("a section names a menu type and a category: \"# tipo | Categoria\""));
            tipo = parts[0];
            categoria = parts[1];
        } else if (trimmed.startsWith(QLatin1Char('='))) {
            const QStringList names = fields(trimmed.mid(1), line);
            if (names.size() < 2)
                refuse(line, QStringLiteral("a group needs two dishes or more"));
            QStringList group;
            for (const QString &name : names) {
                const QString key = name.toLower();
                if (!dishIndex.contains(key))
                    refuse(line, QStringLiteral("the group names \"%1\", which is no dish above").arg(name));
                if (groupOf.contains(key))
                    refuse(line, QStringLiteral("\"%1\" is already in a group").arg(name));
                // The value is the group's index: the second "=" line records 1.
                groupOf.insert(key, int(table.m_groups.size()));
                // Takes the name as the dish line spelled it, so a group written in other case
                // still stores the declared name.
                group << table.m_dishes[dishIndex.value(key)].name;
            }
            table.m_groups.append(group);
        } else {
            if (tipo.isEmpty())
                refuse(line, QStringLiteral("a dish before any section"));
            // Once a group exists no dish may follow, so groups can only name dishes above them.
            if (!table.m_groups.isEmpty())
                refuse(line, QStringLiteral("a dish after the groups"));
            StarterDish dish{trimmed, tipo, categoria, false, {}};
            // "Soup  *" is chopped to "Soup " and trimmed to "Soup".
            if (dish.name.endsWith(FavouriteMark)) {
                dish.favourite = true;
                dish.name.chop(FavouriteMark.size());
                dish.name = dish.name.trimmed();
            }
            const QString key = dish.name.toLower();
            if (dishIndex.contains(key))
                refuse(line, QStringLiteral("the dish \"%1\" is named twice").arg(dish.name));
            // Taken before the append, so it equals the new dish's position.
            dishIndex.insert(key, table.m_dishes.size());
            table.m_dishes.append(dish);
            dishLine = line;
        }
    }
    closeDish();
    return table;
}

void writeStarterDishes(db::Connection &connection, const StarterDishes &dishes)
{
    const QString insertRow = QStringLiteral(
        "INSERT INTO Piatti (Piatto, Alimento, KC100gr, quantita, KcNominale, quantita2, KcNominale2, Totale1, "
        "Totale2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const QString insertDish = QStringLiteral(
        "INSERT INTO Sostituisci (Piatto, KCalSelvira, KCalTobrin, tipo, Categoria, Preferito) "
        "VALUES (?, ?, ?, ?, ?, ?)");
    const QString insertPair =
        QStringLiteral("INSERT INTO GruppoPiattiSostituiti (alimento, sostituisci) VALUES (?, ?)");

    db::Transaction transaction(connection);
    for (const StarterDish &dish : dishes.dishes()) {
        double kcal1 = 0;
        double kcal2 = 0;
        for (const StarterIngredient &ingredient : dish.ingredients) {
            const double kc100 = kcal100(ingredient.food);
            // A food of 350 kcal per 100 g at 80 g gives 3.5 × 80 = 280 kcal for member 1.
            const double totale1 = kc100 / 100 * ingredient.grams1;
            const double totale2 = kc100 / 100 * ingredient.grams2;
            connection.execute(insertRow, {dish.name, ingredient.food, kc100, ingredient.grams1,
                                           StarterDishes::Target1, ingredient.grams2, StarterDishes::Target2,
                                           totale1, totale2});
            kcal1 += totale1;
            kcal2 += totale2;
        }
        // The dish record carries the summed kcal of its rows, with the favourite flag written as
        // 1 or 0.
        connection.execute(insertDish, {dish.name, kcal1, kcal2, dish.tipo, dish.categoria, dish.favourite ? 1 : 0});
    }
    // Writes every ordered pair: a group of 3 dishes gives 6 rows, and no dish is paired with
    // itself, since parse refuses a name twice.
    for (const QStringList &group : dishes.groups()) {
        for (const QString &dish : group) {
            for (const QString &alternative : group) {
                if (alternative != dish)
                    connection.execute(insertPair, {dish, alternative});
            }
        }
    }
    transaction.commit();
}

} // namespace orvia
