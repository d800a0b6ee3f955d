/*
 * Writes weight chart pages for two members into Documenti under a fixed clock date, then loads
 * them in a browser through BrowserHarness and runs chartReport, which reads the Chart.js object
 * the page leaves in myChart along with the page title and links. One test checks that the Mytipo
 * query value picks the chart type and that all three weighings are parsed and labelled by day and
 * month. The other checks that a name with a quote, an ampersand and an accent still gives a page
 * whose file name, title, dataset label and links work. SetUp writes both pages before any visit.
 */
#include "BrowserHarness.h"

#include "fixtures/ShareDir.h"
#include "platform/testing/TestServices.h"
#include "weight/WeightChartWriter.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

using orvia::browsertest::BrowserHarness;
using orvia::browsertest::Visit;
using orvia::browsertest::VisitResult;

namespace orvia {
namespace {

// Reads back what Chart.js made of the page: the chart type, the labels, the
// values it parsed (as numbers, whatever the chart type keeps them in), the
// title and the links.
const char *const chartReport = R"js(
var chart = win.myChart;
var links = [];
doc.querySelectorAll("a").forEach(function (a) { links.push(a.getAttribute("href")); });
if (!chart) return {chart: false, title: doc.querySelector("h1").textContent, links: links};
var parsed = chart.getDatasetMeta(0)._parsed.map(function (p) {
  if (typeof p === "number") return p;   // pie, doughnut
  return p.y !== undefined ? p.y : p.r;  // line, bar; polar area, radar
});
return {
  chart: true,
  type: chart.config.type,
  labels: chart.data.labels,
  parsed: parsed,
  label: chart.data.datasets[0].label,
  title: doc.querySelector("h1").textContent,
  links: links
};
)js";

// Writes the pages of two members into Documenti, dated 15 January 2024, with
// the delivered chart.js beside them.
class WeightChartPageBrowserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The date ends up in each file name without zero padding: 2024, 1, 15 gives the suffix
        // 2024115 seen in the visited pages.
        t.clock.setDate(QDate(2024, 1, 15));
        t.folder.ensureFolder(platform::ProgramFolder::Documenti);
        // The writer is given the folder holding the shared chart.js; SetUp then checks that a
        // copy sits in Documenti beside the pages.
        WeightChartWriter writer(t.services, QFileInfo(sharedFilePath(QStringLiteral("chart.js"))).path());
        writer.writeAndOpen(member(QStringLiteral("Selvira")));
        writer.writeAndOpen(member(QString::fromUtf8("D'Angelo & Nicolò")));
        // writeAndOpen launches each page once, so two writes give exactly two launches.
        ASSERT_EQ(t.launcher.launches().size(), 2u);
        ASSERT_TRUE(QFileInfo::exists(t.folder.path(QStringLiteral("Documenti/chart.js"))));
    }

    static WeightChartContent member(const QString &name)
    {
        WeightChartContent c;
        c.name = name;
        c.start = QStringLiteral("01/01/2024");
        c.max = QStringLiteral("100");
        c.lost = 20;
        // These three weighings give the expected parsed values 80, 100 and 99.5 and the labels
        // 01/03, 15/03 and 02/04 in every case below.
        c.weighings = {{QDate(2024, 3, 1), 80.0}, {QDate(2024, 3, 15), 100.0}, {QDate(2024, 4, 2), 99.5}};
        return c;
    }

    QList<VisitResult> visit(const QStringList &pages)
    {
        QList<Visit> visits;
        for (const QString &page : pages)
            visits.append({page, QString::fromUtf8(chartReport)});
        return BrowserHarness::run(t.folder.path(QStringLiteral("Documenti")), visits);
    }

    platform::testing::TestServices t;
};

TEST_F(WeightChartPageBrowserTest, queryPicksTheChartTypeAndEveryWeightIsParsed)
{
    struct Case
    {
        const char *page;
        const char *type;
    } const cases[] = {
        {"Selvira2024115.HTML", "line"},
        {"Selvira2024115.HTML?Mytipo=1", "bar"},
        {"Selvira2024115.HTML?Mytipo=3", "polarArea"},
        {"Selvira2024115.HTML?Mytipo=0", "pie"},
        {"Selvira2024115.HTML?Mytipo=2", "radar"},
        {"Selvira2024115.HTML?Mytipo=4", "line"},
        {"Selvira2024115.HTML?Mytipo=5", "doughnut"},
    };
    // Without a query the page draws a line chart; Mytipo 0 to 5 pick pie, bar, radar, polar area,
    // line and doughnut in turn.
    QStringList pages;
    for (const Case &c : cases)
        pages << QString::fromLatin1(c.page);
    const QList<VisitResult> results = visit(pages);

    for (qsizetype i = 0; i < results.size(); ++i) {
        const VisitResult &result = results[i];
        SCOPED_TRACE(cases[i].page);
        EXPECT_TRUE(result.driverError.isEmpty()) << result.driverError.toStdString();
        EXPECT_TRUE(result.pageErrors.isEmpty()) << result.pageErrors.join(" | ").toStdString();
        const QJsonObject report = result.value.toObject();
        ASSERT_TRUE(report.value("chart").toBool());
        EXPECT_EQ(report.value("type").toString(), QString::fromLatin1(cases[i].type));
        // The script reads y for line and bar, r for polar area and radar, and the bare number for
        // pie and doughnut, so one array fits every type.
        EXPECT_EQ(report.value("parsed").toArray(), QJsonArray({80, 100, 99.5}));
        EXPECT_EQ(report.value("labels").toArray(), QJsonArray({"01/03", "15/03", "02/04"}));
    }
}

TEST_F(WeightChartPageBrowserTest, nameWithQuoteAmpersandAndAccentGivesAWorkingPage)
{
    // The member's file name written as a URL, with the quote, blanks, ampersand and accented
    // letter percent-escaped; the page must load from it and link back to it.
    const QString encoded = QStringLiteral("D%27Angelo%20%26%20Nicol%C3%B22024115.HTML");
    const QList<VisitResult> results = visit({encoded, encoded + QStringLiteral("?Mytipo=1")});

    for (const VisitResult &result : results) {
        EXPECT_TRUE(result.driverError.isEmpty()) << result.driverError.toStdString();
        EXPECT_TRUE(result.pageErrors.isEmpty()) << result.pageErrors.join(" | ").toStdString();
        const QJsonObject report = result.value.toObject();
        ASSERT_TRUE(report.value("chart").toBool());
        // Title and label are compared exactly, trailing and padding blanks included, and the
        // ampersand must come back as plain text.
        EXPECT_EQ(report.value("title").toString(), QString::fromUtf8("Diario Andamento Peso di D'Angelo & Nicolò "));
        EXPECT_EQ(report.value("label").toString(), QString::fromUtf8("  Orvia di D'Angelo & Nicolò  "));
        EXPECT_EQ(report.value("parsed").toArray(), QJsonArray({80, 100, 99.5}));
        const QJsonArray links = report.value("links").toArray();
        // Six links, the n-th being the same encoded page with Mytipo=n, so each chart type stays
        // reachable from a name that needs escaping.
        ASSERT_EQ(links.size(), 6);
        for (int n = 0; n < links.size(); ++n)
            EXPECT_EQ(links[n].toString(), encoded + QStringLiteral("?Mytipo=%1").arg(n));
    }
    EXPECT_EQ(results[0].value.toObject().value("type").toString(), "line");
    EXPECT_EQ(results[1].value.toObject().value("type").toString(), "bar");
}

} // namespace
} // namespace orvia
