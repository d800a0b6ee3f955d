#pragma once

#include "db/TextList.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

namespace orvia::db {
class Connection;
class Recordset;
} // namespace orvia::db

namespace orvia {

// The two day totals: the sums of the stored Totale1 and Totale2 of a day's
// rows (Null when the day has no value to sum).
struct TotaliGiorno
{
    std::optional<double> somma1;
    std::optional<double> somma2;

    // The text the day-total boxes show: the sum with a decimal comma, or
    // "0" when there is none.
    QString testo1() const;
    QString testo2() const;
};

// One meal of a day for the per-meal panel: its name as written in the
// day's first row of that meal, and each member's kcal recomputed from the
// rows' kcal per 100 g and grams (nullopt when no row gives a value).
struct PastoGiorno
{
    QString pasto;
    std::optional<double> donna; // member 1
    std::optional<double> uomo;  // member 2

    std::optional<double> kcal(int member) const { return member == 2 ? uomo : donna; }
};

// What loading a day gives the diet sheet.
struct GiornoScheda
{
    QString giorno;
    // Every column of the day's rows, by ascending ID; updatable.
    std::shared_ptr<db::Recordset> righe;
    TotaliGiorno totali;
    // Every meal of the day in the order of its first row; the panel shows
    // the first four.
    QList<PastoGiorno> pasti;
};

// The rows, the totals and the meals of one day (the day text exactly as
// stored: 7/3/2021 is not 07/03/2021), read as one state of the file, in one
// read transaction: they always agree, and the file is locked and checked
// once for the three.
GiornoScheda CercaSchedaPranzo(const std::shared_ptr<db::Connection> &connection, const QString &day);
// The same day as a member's view shows it, in one read transaction: its rows
// as righeMembro reads them and its meals. The totals are not read: the view
// keeps those the sheet shows.
GiornoScheda vistaMembroGiorno(const std::shared_ptr<db::Connection> &connection, const QString &day, int member);

// The day's rows with every column, ordered by ID. Here and in a member
// view, each member's kcal are stored as the file works them out from the
// grams and kcal per 100 g it holds at the store (kcalDalFile).
std::shared_ptr<db::Recordset> righeGiorno(const std::shared_ptr<db::Connection> &connection, const QString &day);

// The day's rows as a member view shows them: PranzoCenaSpuntino, the
// member's nominal kcal, Piatto, Alimento, KC100gr, the member's grams, the
// member's kcal, then ID and dataInserimento (which keep the rows
// updatable and the row boxes of the day and ID filled), and the other
// member's grams and kcal (which follow a change of KC100gr in the same
// store); ordered by ID.
std::shared_ptr<db::Recordset> righeMembro(const std::shared_ptr<db::Connection> &connection, const QString &day,
                                           int member);

// The member's grams, nominal kcal and kcal columns.
QString colonnaQuantita(int member);
QString colonnaKcNominale(int member);
QString colonnaTotale(int member);

TotaliGiorno Totali(db::Connection &connection, const QString &day);

QList<PastoGiorno> pastiGiorno(db::Connection &connection, const QString &day);

// The days of the sheet from the view MydataDB, newest first.
db::TextList giorniScheda(db::Connection &connection);

// A panel or total value as text: the number with a decimal comma, or
// `seNullo` when there is none.
QString testoKcal(const std::optional<double> &value, const QString &seNullo = {});

} // namespace orvia
