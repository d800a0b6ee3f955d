#pragma once

#include "FamigliaFixture.h"
#include "SchedaDb.h"

#include <QFile>
#include <utility>

namespace orvia::testing {

// A household and a day of every meal in the database.
class ReportFixture : public FamigliaFixture
{
protected:
    static constexpr const char *Giorno = "07/03/2021";

    // Breakfast of two foods, four snacks, lunch of two dishes whose names
    // differ in case only and one long dish name, dinner of one dish; an
    // accented food, fractional grams and kcal, a row of another day.
    void giornataCompleta()
    {
        db::Connection &cn = *db.connection();
        aggiungi(cn, Giorno, {"Colazione", "Colazione 1", "Latte parzialmente scremato", 46.0, 200.0, 250.0});
        aggiungi(cn, Giorno, {"Colazione", "Colazione 1", "Fette biscottate", 410.0, 30.0, 40.5});
        aggiungi(cn, Giorno, {"Spuntino", "Spuntino 1", "Mela", 45.0, 150.0, 200.0});
        aggiungi(cn, Giorno, {"Spuntino", "Spuntino 2", "Yogurt bianco intero con frutti di bosco", 66.0, 125.0, 125.0});
        aggiungi(cn, Giorno, {"Spuntino", "Spuntino 3", "Caffè", 2.0, 50.0, 50.0});
        aggiungi(cn, Giorno, {"Spuntino", "Spuntino 4", "Noci", 650.0, 20.0, 30.0});
        aggiungi(cn, Giorno, {"Pranzo", "pasta al pomodoro", "Pomodoro", 20.0, 100.0, 120.0});
        aggiungi(cn, Giorno, {"Pranzo", "Pasta al pomodoro", "Pasta di semola", 353.0, 80.0, 110.0});
        aggiungi(cn, Giorno, {"Pranzo", "Pasta al pomodoro", "Olio extravergine di oliva", 899.0, 10.0, 12.5});
        aggiungi(cn, Giorno,
                 {"Pranzo", "Insalata mista di stagione con carote, finocchi e rucola", "Lattuga", 15.0, 80.0, 100.0});
        aggiungi(cn, Giorno, {"Cena", "Orata al forno", "Orata", 121.0, 150.0, 200.0});
        aggiungi(cn, Giorno, {"Cena", "Orata al forno", "Limone", 11.0, 10.0, 10.0});
        aggiungi(cn, "08/03/2021", {"Cena", "Orata al forno", "Orata", 121.0, 500.0, 500.0});
    }

    static constexpr const char *GiornoCompilato = "12/04/2021";

    // A day as the compiler makes it: breakfast of two foods, three snack
    // dishes of seven foods in all, lunch of two dishes and no dinner; a
    // snack food too long for its column after the blank label, and a snack
    // row of another day.
    void giornataCompilata()
    {
        db::Connection &cn = *db.connection();
        const QString day = GiornoCompilato;
        aggiungi(cn, day, {"Colazione", "Colazione 2", "Latte parzialmente scremato", 46.0, 200.0, 250.0});
        aggiungi(cn, day, {"Colazione", "Colazione 2", "Fette biscottate", 410.0, 30.0, 40.0});
        aggiungi(cn, day, {"Spuntino", "Spuntino 1", "Mela", 45.0, 150.0, 200.0});
        aggiungi(cn, day, {"Spuntino", "Spuntino 1", "Noci", 650.0, 10.0, 15.0});
        aggiungi(cn, day, {"Spuntino", "Spuntino 3", "Yogurt bianco intero con frutti di bosco", 66.0, 125.0, 125.0});
        aggiungi(cn, day, {"Spuntino", "Spuntino 3", "Miele", 304.0, 10.0, 15.0});
        aggiungi(cn, day, {"Spuntino", "Spuntino 3", "Caffè", 2.0, 50.0, 50.0});
        aggiungi(cn, day, {"Spuntino", "Spuntino 6", "Arancia", 34.0, 200.0, 250.0});
        aggiungi(cn, day, {"Spuntino", "Spuntino 6", "Mandorle dolci sgusciate e tostate senza sale", 603.0, 15.0, 20.0});
        aggiungi(cn, day, {"Pranzo", "Pasta al pomodoro", "Pasta di semola", 353.0, 80.0, 110.0});
        aggiungi(cn, day, {"Pranzo", "Pasta al pomodoro", "Pomodoro", 20.0, 100.0, 120.0});
        aggiungi(cn, day, {"Pranzo", "Pasta al pomodoro", "Olio extravergine di oliva", 899.0, 10.0, 12.5});
        aggiungi(cn, day, {"Pranzo", "Insalata mista", "Lattuga", 15.0, 80.0, 100.0});
        aggiungi(cn, day, {"Pranzo", "Insalata mista", "Carote", 41.0, 50.0, 50.0});
        aggiungi(cn, "13/04/2021", {"Spuntino", "Spuntino 1", "Mela", 45.0, 500.0, 500.0});
    }

    // The kcal of the day's rows of member 1 and member 2, as the sheet sums them.
    std::pair<double, double> sommeGiorno(const QString &day)
    {
        const QList<QVariantList> rows = db.connection()->query(
            "SELECT SUM(Totale1), SUM(Totale2) FROM SchedaPranzo WHERE dataInserimento = ?", {day});
        return {rows.value(0).value(0).toDouble(), rows.value(0).value(1).toDouble()};
    }

    QString documenti(const QString &name) const { return t.folder.path("Documenti/" + name); }

    static QByteArray leggi(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static QString golden(const QString &name)
    {
        return qEnvironmentVariable("ORVIA_SOURCE_DIR") + "/tests/daysheet/golden/" + name;
    }
};

} // namespace orvia::testing
