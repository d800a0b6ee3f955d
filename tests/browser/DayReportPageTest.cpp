/*
 * Writes one compiled day as two HTML report pages, one naming a second member and one not, then
 * loads both in a browser through BrowserHarness and reads back what it rendered with the
 * dayReport script. The fixture's SetUp must finish writing and renaming both files into Documenti
 * before the single harness run, which serves pages from that folder by their fixed names. The
 * test compares each page's title, charset, header targets, bold header cells, food rows and
 * totals against the day sums from sommeGiorno.
 */
#include "BrowserHarness.h"

#include "daysheet/ReportFixture.h"
#include "daysheet/ReportGiornaliero.h"
#include "platform/Formats.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

using orvia::browsertest::BrowserHarness;
using orvia::browsertest::Visit;
using orvia::browsertest::VisitResult;

namespace orvia {
namespace {

// Reads back what the browser made of a day page: the table's rendered size,
// the header and totals cells as text, the style the head gives the cells,
// the food rows and the encoding the page was read in.
const char *const dayReport = R"js(
var table = doc.querySelector("table");
var rows = Array.prototype.slice.call(doc.querySelectorAll("table tr"));
var cells = function (row) {
  return Array.prototype.map.call(row.querySelectorAll("td"), function (td) { return td.textContent; });
};
var box = table.getBoundingClientRect();
// The comment written just before a row names its kind; food rows of
// breakfast and snacks have none.
var comment = function (row) {
  var node = row.previousSibling;
  while (node && node.nodeType === Node.TEXT_NODE) node = node.previousSibling;
  return node && node.nodeType === Node.COMMENT_NODE ? node.data : "";
};
var foodRows = rows.filter(function (row) {
  var kind = comment(row);
  return !row.querySelector("h3") && (kind === "" || kind.indexOf("riga descrizione piatto") >= 0);
});
return {
  charset: doc.characterSet,
  title: doc.querySelector("h1").textContent,
  width: box.width,
  height: box.height,
  header: cells(rows[0]),
  totals: cells(rows[rows.length - 1]),
  headerWeight: win.getComputedStyle(rows[0].querySelector("td")).fontWeight,
  foodRows: foodRows.length,
  foods: foodRows.map(function (row) { return cells(row)[0].replace(/\u2003/g, "").trim(); })
};
)js";

// The compiled day written as both pages, one member and two, side by side in
// Documenti.
class DayReportPageBrowserTest : public testing::ReportFixture
{
protected:
    void SetUp() override
    {
        giornataCompilata();
        // Runs twice: Nome2 set to Tobrin gives the two-member page, and an empty QString gives
        // the one-member page; ctx is changed before each ReportGiornaliero is built, so the
        // writer sees that value.
        for (const auto &[nome2, page] : {std::pair{QStringLiteral("Tobrin"), Due}, std::pair{QString(), Uno}}) {
            ctx.Nome2 = nome2;
            const QString path = ReportGiornaliero(ctx).scriviHtml(GiornoCompilato);
            // An empty path means the page was not written; ASSERT ends SetUp, so the test never
            // visits a missing file.
            ASSERT_FALSE(path.isEmpty());
            // QFile::rename refuses to overwrite an existing file, so any copy left from an
            // earlier run is removed first.
            QFile::remove(documenti(page));
            ASSERT_TRUE(QFile::rename(path, documenti(page)));
        }
    }

    static inline const QString Due = QStringLiteral("12042021-due.html");
    static inline const QString Uno = QStringLiteral("12042021-uno.html");
};

TEST_F(DayReportPageBrowserTest, pagesRenderWithTheTargetsInTheHeaderAndTheDaySumsInTheTotals)
{
    const auto [somma1, somma2] = sommeGiorno(GiornoCompilato);
    const QString totale1 = "totale giornaliero KCal." + platform::Formats::number(somma1);
    // The second totals cell ends in a blank that the first lacks; the arrays are compared
    // exactly, so the blank must be kept.
    const QString totale2 = "totale giornaliero KCal." + platform::Formats::number(somma2) + " ";
    struct Case
    {
        QString page;
        QJsonArray header;
        QJsonArray totals;
    };
    // The one-member page has a single column, so only the first target and the first day sum are
    // expected.
    const std::vector<Case> cases = {
        {Due, {"Orvia per Selvira    Kcal 1500", "Orvia per Tobrin    Kcal 2000"}, {totale1, totale2}},
        {Uno, {"Orvia per Selvira    Kcal 1500"}, {totale1}},
    };
    QList<Visit> visits;
    for (const Case &c : cases)
        visits.append({c.page, QString::fromUtf8(dayReport)});
    // All pages are visited in one harness run; the loop below pairs results[i] with cases[i],
    // relying on results coming back in visit order.
    const QList<VisitResult> results = BrowserHarness::run(t.folder.path("Documenti"), visits);

    for (qsizetype i = 0; i < results.size(); ++i) {
        const VisitResult &result = results[i];
        SCOPED_TRACE(cases[i].page.toStdString());
        EXPECT_TRUE(result.driverError.isEmpty()) << result.driverError.toStdString();
        EXPECT_TRUE(result.pageErrors.isEmpty()) << result.pageErrors.join(" | ").toStdString();
        const QJsonObject report = result.value.toObject();
        EXPECT_EQ(report.value("charset").toString(), "UTF-8");
        EXPECT_EQ(report.value("title").toString(), "Orvia giornaliera del 12/04/2021");
        EXPECT_GT(report.value("width").toDouble(), 0);
        EXPECT_GT(report.value("height").toDouble(), 0);
        // The computed font weight of a bold cell reads back as 700.
        EXPECT_EQ(report.value("headerWeight").toString(), "700");
        EXPECT_EQ(report.value("header").toArray(), cases[i].header);
        EXPECT_EQ(report.value("totals").toArray(), cases[i].totals);
        // Two breakfast rows, seven snack rows and five lunch rows, the
        // accented food read back as written.
        EXPECT_EQ(report.value("foodRows").toInt(), 14);
        const QJsonArray foods = report.value("foods").toArray();
        // The script strips em spaces and trims each first cell, so the food name is matched
        // without its indent.
        EXPECT_TRUE(foods.contains(QString::fromUtf8("Spuntino delle ore 21 Caffè 50 gr./ml."))) << i;
        EXPECT_TRUE(foods.contains(QStringLiteral("Mandorle dolci sgusciate e tost"))) << i;
    }
}

} // namespace
} // namespace orvia
