#pragma once

#include "db/TextAsRead.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace orvia::db {
class Connection;
}

namespace orvia {

// The new-dish procedure that the alternative-group window and the dish
// editor's new-dish frame share: the dish lists offered by type and category,
// the question asked before creating, and the writes.
namespace CreaGruppoPiatto {

// The menu types and the course categories, in the order the lists offer them.
inline const QStringList Tipi = {QStringLiteral("Colazione"), QStringLiteral("Menu"), QStringLiteral("Spuntino")};
inline const QStringList Categorie = {
    QStringLiteral("Bevanda"),         QStringLiteral("Bistecca Vegetale"), QStringLiteral("Carne"),
    QStringLiteral("Cereali"),         QStringLiteral("Contorno"),          QStringLiteral("Formaggio"),
    QStringLiteral("Frutta"),          QStringLiteral("Piatto Unico"),      QStringLiteral("Panino - Pizza"),
    QStringLiteral("Pasta - Minestra"), QStringLiteral("Pesce"),             QStringLiteral("Piatto unico")};

// Which standard breakfasts and snacks ("Colazione 1" .. "Colazione 7",
// "Spuntino 1" .. "Spuntino 7") a list leaves out.
enum class Segnaposto { Tutti, SoloSpuntini };
// The SQL condition "Piatto NOT IN (...)" over the column named.
QString senzaSegnaposto(Segnaposto which, const QString &column = QStringLiteral("Piatto"));

struct Query
{
    QString sql;
    QVariantList params;
};

// What filled the type or the category box.
enum class Evento { Tipo, Categoria };

// The dish names offered for association after a type or category event:
// one row per distinct name, type and category, in name order.
Query elencoPiatti(Evento evento, const QString &tipo, const QString &categoria);

struct NuovoPiatto
{
    QString nome;      // as typed
    QString tipo;      // the text of the type box
    QString categoria; // the text of the category box
    db::TextAsRead associato; // the dish whose group the new one joins, as its list holds it
};

// The question asked before creating the dish, five lines.
QString domanda(const NuovoPiatto &piatto);

// Adds the dish record and the pairs that join the new dish to every
// alternative of the associated dish, both ways; with `ancheAssociato` (the
// dish editor's frame) also to the associated dish itself. All writes happen
// in one transaction or none do, the group read under its write lock; throws
// db::Error, and db::rowGone when another program has deleted the
// associated dish whole. Answers the pairs added.
int inserisci(db::Connection &connection, const NuovoPiatto &piatto, bool ancheAssociato);

} // namespace CreaGruppoPiatto

} // namespace orvia
