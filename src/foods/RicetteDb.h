#pragma once

#include "db/TextAsRead.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

namespace orvia::db {
class Connection;
class Recordset;
}

namespace orvia {

// The reads and writes of the dish tables that the dish editor and the
// substitute chooser make; every name passes as a query parameter, a dish
// read from the file as the file holds it (db::TextAsRead::held), so that a
// name another program wrote in Latin-1 meets its own rows.
namespace RicetteDb {

// The distinct dish names of the compositions, in name order.
std::shared_ptr<db::Recordset> elencoPiatti(const std::shared_ptr<db::Connection> &connection);

// Every column of a dish's ingredient rows, ordered by food; updatable, each
// member's kcal stored as the file works them out (kcalDalFile).
std::shared_ptr<db::Recordset> ingredienti(const std::shared_ptr<db::Connection> &connection,
                                           const QVariant &piatto);

// Menu type and category of the first dish record of a dish.
struct SchedaPiatto
{
    QString tipo;
    QString categoria;
};
std::optional<SchedaPiatto> schedaPiatto(db::Connection &connection, const QVariant &piatto);

// A dish's kcal per member: the sums of Totale1 and Totale2 over its rows,
// Null when every total of that member is empty; nullopt without rows.
struct TotaliPiatto
{
    QVariant SommaDiTotale1;
    QVariant SommaDiTotale2;
};
std::optional<TotaliPiatto> totaliPiatto(db::Connection &connection, const QVariant &piatto);

// True when some dish already has a row with this food (as the file holds
// it, see db::TextAsRead::held).
bool alimentoUsato(db::Connection &connection, const QVariant &alimento);

// A food brought into a dish with zero grams and zero kcal; the nominal
// kcal are the members' daily targets (Null when not set). Dish and food as
// the file holds them where they were read from it.
struct AlimentoVuoto
{
    QVariant piatto;
    QVariant alimento;
    QVariant kc100gr;
    QVariant kcNominale;
    QVariant kcNominale2;
};
void aggiungiAlimentoVuoto(db::Connection &connection, const AlimentoVuoto &riga);

// Deletes a dish whole, in one transaction: its ingredient rows, its dish
// records and every alternative pair that names it on either side.
void cancellaPiatto(db::Connection &connection, const QVariant &piatto);

// "Cancella Piatto" of the dish as the editor shows it, its ingredient rows
// those with the IDs shown: in one transaction that reads the dish under the
// write lock, refused with db::Error (RowChanged) when another program has
// deleted it whole (richiediPiatto), or added, deleted or moved one of its
// ingredient rows since it was shown. Nothing is then deleted.
void cancellaPiattoMostrato(db::Connection &connection, const db::TextAsRead &piatto, const QList<qint64> &righe);

// For a store that needs the dish, inside its transaction: throws
// db::rowGone naming the dish when another program has deleted it whole since
// it was shown (no ingredient row nor dish record of it is left), so that
// nothing brings it back; with `description` in place of that text when the
// dish may have gone before it was shown.
void richiediPiatto(db::Connection &connection, const db::TextAsRead &piatto, const QString &description = {});

} // namespace RicetteDb

} // namespace orvia
