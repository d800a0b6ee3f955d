/*
 * Tests MenuCalendar's range delete, its span of stored menu days, and its review and all-days
 * queries. The Menu table holds one day for each date of January 2024, inserted from the 31st down
 * to the 1st. A query can therefore only come out in date order if it sorts by date itself. Each
 * day's breakfast is "C" followed by its day number, which lets a check tell the rows apart.
 */
#include "MenuDb.h"

#include "db/Connection.h"
#include "db/Recordset.h"
#include "menugen/MenuCalendar.h"

#include <gtest/gtest.h>

namespace orvia {
namespace {

class MenuCalendarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Added out of date order, so the table's own order is not the dates'.
        for (int day = 31; day >= 1; --day)
            db.addMenuDay(QDate(2024, 1, day), {QStringLiteral("C%1").arg(day)});
    }

    // std::get throws when parse yields the other alternative of its variant, so the tests pass
    // only texts that parse as dates.
    DateRange range(const char *from, const char *to)
    {
        return std::get<DateRange>(DateRange::parse(QString::fromLatin1(from), QString::fromLatin1(to)));
    }

    MenuDb db;
};

// The cases run in turn on the same table, and each sees what the earlier ones left. 15 to 22
// January deletes 8 days. The reversed range deletes none. The unpadded 1/1 to 3/1 deletes 3,
// moving the span's start to 4 January. 25 January to 10 February deletes the 7 days up to the
// 31st, moving the end to the 24th. That leaves 31 − 18 = 13 days.
TEST_F(MenuCalendarTest, deleteRange_removesTheDaysOfTheRangeBothEndsIncluded)
{
    struct Case
    {
        const char *from;
        const char *to;
        int deleted;
        QDate first;
        QDate last;
    } const cases[] = {
        {"15/01/2024", "22/01/2024", 8, QDate(2024, 1, 1), QDate(2024, 1, 31)},
        {"22/01/2024", "15/01/2024", 0, QDate(2024, 1, 1), QDate(2024, 1, 31)},
        {"1/1/2024", "3/1/2024", 3, QDate(2024, 1, 4), QDate(2024, 1, 31)},
        {"25/01/2024", "10/02/2024", 7, QDate(2024, 1, 4), QDate(2024, 1, 24)},
    };
    int left = 31;
    for (const Case &c : cases) {
        EXPECT_EQ(MenuCalendar::deleteRange(db.connection(), range(c.from, c.to)), c.deleted) << c.from;
        left -= c.deleted;
        EXPECT_EQ(db.count("Menu"), left);
        EXPECT_EQ(MenuCalendar::span(db.connection()), std::make_pair(c.first, c.last)) << c.from;
    }
}

TEST_F(MenuCalendarTest, emptiedTable_hasNoSpan)
{
    // Deleting all 31 days leaves no first or last date, so span returns an empty optional.
    EXPECT_EQ(MenuCalendar::deleteRange(db.connection(), range("01/01/2024", "31/01/2024")), 31);
    EXPECT_FALSE(MenuCalendar::span(db.connection()).has_value());
}

TEST_F(MenuCalendarTest, reviewQuery_showsTheRangeByDateWithoutBreadColumns)
{
    // The range's params feed the review SQL, which selects 15 to 22 January in date order.
    const auto rows =
        db::Recordset::open(db.shared(), MenuCalendar::reviewSql(), range("15/01/2024", "22/01/2024").params());
    ASSERT_EQ(rows->RecordCount(), 8);
    QStringList columns;
    for (int i = 0; i < rows->fieldCount(); ++i)
        columns << rows->field(i).Name();
    EXPECT_EQ(columns, QStringList({"DataMenu", "Colazione", "Spuntino1", "Pranzo", "Contorno1", "Spuntino2", "Cena",
                                    "Contorno2", "Spuntino3", "dataInserimento"}));
    // Row 0 holds C15 and row 7 holds C22, although those days were inserted in the opposite
    // order.
    EXPECT_EQ(rows->valueAt(0, 1).toString(), "C15");
    EXPECT_EQ(rows->valueAt(7, 1).toString(), "C22");

    // All 31 days come back with C1 first, so this query also sorts by date.
    const auto all = db::Recordset::open(db.shared(), MenuCalendar::allDaysSql());
    EXPECT_EQ(all->RecordCount(), 31);
    EXPECT_EQ(all->valueAt(0, 1).toString(), "C1");
}

} // namespace
} // namespace orvia
