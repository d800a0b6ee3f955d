// The diet sheet's table of days on ten years of history (3,653 days of
// fifteen rows): what reading the day list costs, and what keeping the table
// costs the sheet's writes. The ratios to watch:
//  - BM_DayListOnTenYears: the day list as the program reads it against the
//    plainest program listing the same days, grouping the sheet through the
//    engine's own interface (well below 1: the table of days pays off);
//  - BM_AYearOfSheetRowsKeepingTheTableOfDays: a year of new days written as
//    the menu compilation writes them (each day's rows by one statement, all
//    in one transaction) against a raw prepared insert of the same rows into
//    a copy of the file whose sheet has no triggers: the sheet's own columns,
//    collations and indexes, and its ten years of rows already in it.
// The raw connections are opened as the program opens its own.
#include "db/Connection.h"
#include "db/Transaction.h"
#include "fixtures/FixtureDb.h"
#include "support/RawDatabase.h"
#include "support/SideBySide.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

namespace orvia {
namespace {

constexpr int rowsPerDay = 15;
const QString sheetColumns = QStringLiteral("(dataInserimento, PranzoCenaSpuntino, Piatto, Alimento, KC100gr, "
                                            "quantita, KcNominale, Totale1, quantita2, KcNominale2, Totale2)");
constexpr int valuesPerRow = 11;

QString dayText(const QDate &date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

// A day's rows, their values one after the other.
QVariantList dayRows(const QDate &date)
{
    static const char *meals[] = {"Colazione", "Spuntino", "Pranzo", "Pranzo", "Cena"};
    QVariantList values;
    for (int row = 0; row < rowsPerDay; ++row) {
        const double kc100 = 30 + (row * 37 + date.day()) % 350;
        const double grams = 40 + (date.dayOfYear() + row * 11) % 160;
        values << dayText(date) << QString::fromLatin1(meals[row % 5]) << QStringLiteral("Piatto %1").arg(row / 3)
               << QStringLiteral("Alimento %1").arg(row) << kc100 << grams << 1800.0 << kc100 * grams / 100
               << grams * 1.2 << 2200.0 << kc100 * grams * 1.2 / 100;
    }
    return values;
}

QString insertDay(const QString &table)
{
    QStringList places;
    for (int i = 0; i < valuesPerRow; ++i)
        places << QStringLiteral("?");
    QStringList rows;
    for (int row = 0; row < rowsPerDay; ++row)
        rows << QLatin1Char('(') + places.join(QStringLiteral(", ")) + QLatin1Char(')');
    return QStringLiteral("INSERT INTO ") + table + QLatin1Char(' ') + sheetColumns + QStringLiteral(" VALUES ")
           + rows.join(QStringLiteral(", "));
}

// Ten years of sheet days.
const FixtureDb &tenYears()
{
    static const auto database = [] {
        auto fixture = std::make_unique<FixtureDb>();
        auto connection = fixture->openConnection();
        db::Transaction transaction(*connection);
        const QString insert = insertDay(QStringLiteral("SchedaPranzo"));
        for (QDate date(2015, 1, 1); date.year() < 2025; date = date.addDays(1))
            connection->execute(insert, dayRows(date));
        transaction.commit();
        return fixture;
    }();
    return *database;
}

void BM_DayListOnTenYears(benchmark::State &state)
{
    const FixtureDb &database = tenYears();
    auto connection = database.openConnection();
    sqlite3 *raw = bench::openAsTheProgram(database.path());
    sqlite3_stmt *grouped = nullptr;
    sqlite3_prepare_v2(raw, "SELECT dataInserimento FROM SchedaPranzo GROUP BY dataInserimento", -1, &grouped,
                       nullptr);
    int days = 0;
    bench::timeSideBySide(
        state,
        [&] {
            const bench::Stopwatch watch;
            days = int(connection->queryTexts(QStringLiteral("SELECT datainserimento FROM MydataDB")).size());
            return watch.seconds();
        },
        [&] {
            const bench::Stopwatch watch;
            QStringList list;
            while (sqlite3_step(grouped) == SQLITE_ROW)
                list << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(grouped, 0)));
            sqlite3_reset(grouped);
            return watch.seconds();
        });
    sqlite3_finalize(grouped);
    sqlite3_close(raw);
    if (days != 3653)
        state.SkipWithError("the day list does not list the ten years");
}
BENCHMARK(BM_DayListOnTenYears)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_AYearOfSheetRowsKeepingTheTableOfDays(benchmark::State &state)
{
    const FixtureDb &database = tenYears();
    auto connection = database.openConnection();
    QTemporaryDir copyFolder;
    const QString copyPath = QDir(copyFolder.path()).filePath(QStringLiteral("SenzaTrigger.db"));
    bench::copyWithoutSheetTriggers(database.path(), copyPath);
    sqlite3 *raw = bench::openAsTheProgram(copyPath);
    const QString insert = insertDay(QStringLiteral("SchedaPranzo"));
    // Prepared once, as the program's connection keeps its statement.
    const QByteArray rawInsert = insert.toUtf8();
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(raw, rawInsert.constData(), int(rawInsert.size()), &statement, nullptr);
    std::vector<QVariantList> year;
    for (QDate date(2025, 1, 1); date.year() == 2025; date = date.addDays(1))
        year.push_back(dayRows(date));
    bool rawRefused = false;
    bench::timeSideBySide(
        state,
        [&] {
            // Rolled back, so that every run writes the same new year.
            db::Transaction transaction(*connection);
            const bench::Stopwatch watch;
            for (const QVariantList &day : year)
                connection->execute(insert, day);
            return watch.seconds();
        },
        [&] {
            sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            const bench::Stopwatch watch;
            for (const QVariantList &day : year) {
                for (int i = 0; i < int(day.size()); ++i) {
                    const QVariant &value = day.at(i);
                    if (value.typeId() == QMetaType::QString) {
                        const QByteArray text = value.toString().toUtf8();
                        sqlite3_bind_text(statement, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
                    } else {
                        sqlite3_bind_double(statement, i + 1, value.toDouble());
                    }
                }
                rawRefused |= sqlite3_step(statement) != SQLITE_DONE;
                sqlite3_reset(statement);
            }
            const double seconds = watch.seconds();
            sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
            return seconds;
        });
    sqlite3_finalize(statement);
    sqlite3_close(raw);
    if (rawRefused)
        state.SkipWithError("the copy refused the raw insert");
    state.SetItemsProcessed(state.iterations() * int64_t(year.size()) * rowsPerDay);
}
BENCHMARK(BM_AYearOfSheetRowsKeepingTheTableOfDays)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace orvia
