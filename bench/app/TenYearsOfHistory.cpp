/*
 * Builds, at the first call only, one shared benchmark database: the starter foods plus ten years
 * of diet sheets and weekly weighings, returned by reference to every benchmark that asks.
 */
#include "TenYearsOfHistory.h"

#include "db/Connection.h"
#include "fixtures/FixtureDb.h"
#include "support/Database.h"

#include <QDate>

namespace orvia {

const FixtureDb &tenYearsOfHistory()
{
    // A function-local static, so later calls reuse the filled file and skip the inserts.
    static const auto database = bench::databaseWithStarterFoods([](db::Connection &cn) {
        const QString meals[] = {QStringLiteral("Colazione"), QStringLiteral("Pranzo"), QStringLiteral("Spuntino"),
                                 QStringLiteral("Cena")};
        const QDate first(2015, 1, 1);
        // 3653 days from 1 January 2015 end on 31 December 2024, since 2016, 2020 and 2024 are
        // leap years: 43,836 sheet rows.
        for (int day = 0; day < 3653; ++day) {
            const QDate date = first.addDays(day);
            // Sheets store dates as dd/MM/yyyy, while weighings below store ISO dates.
            const QString text = date.toString(QStringLiteral("dd/MM/yyyy"));
            for (int row = 0; row < 12; ++row) {
                // Grams cycle through 40 to 199; for example, day 0, row 3 gives 43.
                const double grams = 40 + (day + row) % 160;
                const double kc100 = 30 + (row * 37) % 350;
                cn.execute(QStringLiteral("INSERT INTO SchedaPranzo (dataInserimento, PranzoCenaSpuntino, Piatto, "
                                          "Alimento, KC100gr, quantita, KcNominale, Totale1, quantita2, KcNominale2, "
                                          "Totale2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           {text, meals[row % 4], QStringLiteral("Piatto %1").arg(row % 40),
                            QStringLiteral("Alimento %1").arg(row), kc100, grams, 1800, kc100 * grams / 100,
                            grams * 1.2, 2200, kc100 * grams * 1.2 / 100});
            }
            // Days 0, 7, … 3647 give 522 weeks, so 1,044 weighings, each between 70.0 and 74.9.
            if (day % 7 == 0) {
                for (const QString &name : {QStringLiteral("Anna"), QStringLiteral("Bruno")})
                    cn.execute(QStringLiteral("INSERT INTO Pesi (Nome, Giorno, Peso) VALUES (?, ?, ?)"),
                               {name, date.toString(Qt::ISODate), 70.0 + (day % 50) / 10.0});
            }
        }
    });
    return *database;
}

} // namespace orvia
