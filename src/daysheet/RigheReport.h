#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace orvia::db {
class Connection;
}

namespace orvia {

// One sheet row as the day reports write it.
struct RigaReport
{
    QString piatto;
    QString alimento;
    std::optional<double> quantita;
    std::optional<double> quantita2;
    std::optional<double> totale1;
    std::optional<double> totale2;

    // Food name, a blank, the member's grams and " gr./ml."; missing grams
    // leave the number out.
    QString testoMembro(int member) const;
    // The row's kcal for the member; a missing value counts as 0.
    double kcal(int member) const;
};

// What both day reports show: the household, the date of printing and each
// meal's rows, ordered by meal, dish and food.
struct DatiReport
{
    QString giorno;
    QString nome1;
    QString nome2;
    QString kcal1; // KcalGiornaliere1 as typed
    QString kcal2; // KcalGiornaliere2 as typed
    QString dataStampa;
    QString contattoTesto;
    QString contattoIndirizzo;
    QList<RigaReport> colazione;
    QList<RigaReport> spuntino;
    QList<RigaReport> pranzo;
    QList<RigaReport> cena;

    // One member when Nome2 is empty or blank.
    bool unMembro() const { return nome2.trimmed().isEmpty(); }
};

// The rows of one meal of a day: the meal compared without regard to case,
// ordered by PranzoCenaSpuntino, Piatto, Alimento.
QList<RigaReport> righePasto(db::Connection &connection, const QString &day, const QString &pasto);

// Fills the four meals of the report from the day's rows.
void leggiPasti(db::Connection &connection, DatiReport &dati);

// The label before the food of the snack row at the index: the hours of the
// first three, then blanks of the same width, so that every snack row is
// written and its columns line up with the others.
QString etichettaSpuntino(int index);

// Consecutive rows with the same dish (exact comparison, letter case
// included) in the order given.
QList<QList<RigaReport>> gruppiPiatto(const QList<RigaReport> &righe);

} // namespace orvia
