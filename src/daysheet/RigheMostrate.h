#pragma once

#include "db/TextAsRead.h"

#include <QList>
#include <QString>

namespace orvia::db {
class Connection;
class Recordset;
}

namespace orvia {

// A sheet row as the sheet shows it: what a command that changes or deletes
// it names in its question. Its texts are kept as the file holds them too,
// for the statements that find the row and its group by them: a name
// another program wrote in Latin-1 meets its own rows.
struct RigaScheda
{
    qint64 id = 0;
    db::TextAsRead giorno;
    db::TextAsRead pasto;
    db::TextAsRead piatto;
    db::TextAsRead alimento;
};

// The rows of one dish in one meal of a day, as the sheet shows them: what
// "Cancella Gruppo" deletes and "Sostituisci Piatto" replaces.
struct GruppoScheda
{
    db::TextAsRead giorno;
    db::TextAsRead pasto;
    db::TextAsRead piatto;
    QList<qint64> id; // the rows of the group among the rows shown
};

// The SQL condition on SchedaPranzo of a dish's rows in a meal of a day,
// ?1 the day, ?2 the meal, ?3 the dish, texts compared as the database
// compares them, a meal or dish that is empty standing also for none, as the
// sheet shows both alike.
extern const QString CondizioneGruppo;
// Its values for the group, as the file holds them.
QVariantList valoriGruppo(const GruppoScheda &gruppo);

// The group of the row among the rows shown.
GruppoScheda gruppoMostrato(const db::Recordset &righe, const RigaScheda &riga);
// The rows shown of a day.
QList<qint64> righeMostrate(const db::Recordset &righe, const QString &giorno);

// For a command on the row, inside its transaction: throws
// db::Error::rowDeletedElsewhere when another program deleted the row since
// it was shown, and db::Error::rowChangedElsewhere when it gave it another
// day, meal, dish or food, so nothing the question did not name is changed.
void richiediRiga(db::Connection &connection, const RigaScheda &riga);

// For a command on the group, inside its transaction: throws db::Error
// (RowChanged) when another program took the dish out of the meal, or
// added, deleted or moved one of its rows, since it was shown.
void richiediGruppo(db::Connection &connection, const GruppoScheda &gruppo);

} // namespace orvia
