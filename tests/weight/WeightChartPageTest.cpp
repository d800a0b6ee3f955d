/*
 * Checks two functions. weightChartPageName builds a page name from a member name and a day.
 * weightChartPageLines turns a WeightChartContent into the lines of an HTML page: a table of
 * weighings and one chart, with six links carrying Mytipo=. The tests mostly count the lines that
 * contain a marker text, and some match whole lines, so they fix the line layout, trailing spaces
 * included, without parsing the HTML.
 */
#include "weight/WeightChartPage.h"

#include <gtest/gtest.h>

namespace orvia {
namespace {

// Builds a content with n weighings on days from 1 March 2024 onward, weighing 80, 81 and so on.
// today is 15 January 2024, which gives the page name used below.
WeightChartContent content(int weighings)
{
    WeightChartContent c;
    c.name = QStringLiteral("Selvira");
    c.start = QStringLiteral("01/01/2024");
    c.max = QStringLiteral("100");
    c.lost = 20;
    c.today = QDate(2024, 1, 15);
    for (int i = 0; i < weighings; ++i)
        c.weighings.append({QDate(2024, 3, 1).addDays(i), 80.0 + i});
    return c;
}

// Counts the lines that contain the text anywhere, so a marker repeated within one line counts
// once.
qsizetype countOf(const QStringList &lines, const QString &text)
{
    return std::count_if(lines.begin(), lines.end(), [&](const QString &line) { return line.contains(text); });
}

TEST(WeightChartPageName, isNameYearMonthDayWithoutLeadingZeros)
{
    struct Case
    {
        const char *name;
        QDate day;
        const char *page;
    } const cases[] = {
        {"Selvira", QDate(2024, 1, 15), "Selvira2024115"},
        {"Selvira", QDate(2024, 11, 5), "Selvira2024115"},
        {"Tobrin", QDate(2025, 12, 31), "Tobrin20251231"},
        {"D'Angelo & Nicolò", QDate(2024, 3, 1), "D'Angelo & Nicolò202431"},
        {"a/b\\c:d*e?f\"g<h>i|j", QDate(2024, 3, 1), "a_b_c_d_e_f_g_h_i_j202431"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(weightChartPageName(QString::fromUtf8(c.name), c.day), QString::fromUtf8(c.page)) << c.name;
}

TEST(WeightChartPage, emptySelectionHasNoRowsNoChartAndNoLinks)
{
    const QStringList lines = weightChartPageLines(content(0), QStringLiteral("Selvira2024115"));
    // The line that closes the title marks where the table rows would begin; with no weighings
    // only the footer follows it, dated with today.
    const qsizetype head = lines.indexOf(QStringLiteral(" <!--      fine  TITOLO    -------->  "));
    ASSERT_GE(head, 0);
    EXPECT_EQ(lines.mid(head + 1),
              QStringList({"</table>  ", "<br>  ", "<br><br><br><br><center> ", "Elaborazione del 15/01/2024</center>  ",
                           "</body>  ", "</html>  "}));
    // With no weighings there is no chart script and no Mytipo link, yet the loss line is still
    // written.
    EXPECT_EQ(countOf(lines, "myChart"), 0);
    EXPECT_EQ(countOf(lines, "Mytipo="), 0);
    EXPECT_EQ(countOf(lines, "Hai perso 20</font>"), 1);
}

TEST(WeightChartPage, rowsAlternatePlainAndColouredUnderOneChartCell)
{
    struct Case
    {
        int weighings;
        qsizetype coloured;
        const char *rowspan;
    } const cases[] = {{1, 0, "rowspan=\"1\""}, {2, 1, "rowspan=\"2\""}, {3, 1, "rowspan=\"3\""}, {4, 2, "rowspan=\"4\""}};
    for (const Case &c : cases) {
        const QStringList lines = weightChartPageLines(content(c.weighings), QStringLiteral("Selvira2024115"));
        EXPECT_EQ(countOf(lines, "<!-- linea colorata -->"), c.coloured) << c.weighings;
        EXPECT_EQ(countOf(lines, "bgcolor=\"#C4DFDF\"  id=\"Data"), c.coloured) << c.weighings;
        EXPECT_EQ(countOf(lines, "id=\"Data"), c.weighings) << c.weighings;
        EXPECT_EQ(countOf(lines, "rowspan="), 1) << c.weighings;
        EXPECT_EQ(countOf(lines, c.rowspan), 1) << c.weighings;
        EXPECT_EQ(countOf(lines, "?Mytipo="), 6) << c.weighings;
    }
}

TEST(WeightChartPage, tableListsNewestFirstWhileChartDrawsOldestFirst)
{
    WeightChartContent c = content(0);
    c.weighings = {{QDate(2024, 3, 1), 80.0}, {QDate(2024, 3, 15), 100.0}, {QDate(2024, 4, 2), 99.5}};
    const QStringList lines = weightChartPageLines(c, QStringLiteral("Selvira2024115"));
    // The newest weighing, 2 April, is row 1 and shows its weight with a comma. The chart labels
    // are dd/MM and oldest first, and its data uses a dot.
    EXPECT_EQ(countOf(lines, "id=\"Data1\" >02/04/2024</td>"), 1);
    EXPECT_EQ(countOf(lines, "id=\"Peso1\" >99,5</td>"), 1);
    EXPECT_EQ(countOf(lines, "id=\"Data3\" >01/03/2024</td>"), 1);
    EXPECT_TRUE(lines.contains("        labels: ['01/03','15/03','02/04'],  "));
    EXPECT_TRUE(lines.contains("            data: ['80','100','99.5'],  "));
}

TEST(WeightChartPage, missingWeightLeavesAnEmptyCellAndAGapInTheChart)
{
    WeightChartContent c = content(0);
    c.weighings = {{QDate(2024, 3, 1), 80.0}, {QDate(2024, 3, 2), std::nullopt}};
    const QStringList lines = weightChartPageLines(c, QStringLiteral("Selvira2024115"));
    // A missing weight becomes null in the chart data, leaving a gap, and an empty Peso cell. Row
    // 1 holds 2 March, the newest.
    EXPECT_TRUE(lines.contains("            data: ['80',null],  "));
    EXPECT_EQ(countOf(lines, "id=\"Peso1\" ></td>"), 1);
}

TEST(WeightChartPage, nameIsEscapedForTheTextTheScriptAndTheLinks)
{
    WeightChartContent c = content(1);
    // The name carries an apostrophe, an ampersand, an accented letter and a closing script tag,
    // and start carries markup, to test the escaping of each context.
    c.name = QString::fromUtf8("D'Angelo & Nicolò </script>");
    c.start = QStringLiteral("<i>01/01</i>");
    const QString page = weightChartPageName(c.name, c.today);
    const QStringList lines = weightChartPageLines(c, page);
    EXPECT_TRUE(lines.contains(QString::fromUtf8(
        "<h1 align=\"center\" >Diario Andamento Peso di D'Angelo &amp; Nicolò &lt;/script&gt; </h1>  ")));
    EXPECT_EQ(countOf(lines, "data di Inizio &lt;i&gt;01/01&lt;/i&gt; - Peso 100<br>"), 1);
    EXPECT_TRUE(lines.contains(QString::fromUtf8(
        "            label: '  Orvia di D\\u0027Angelo \\u0026 Nicolò \\u003c/script\\u003e  ',  ")));
    EXPECT_EQ(countOf(lines, "<a href=\"D%27Angelo%20%26%20Nicol%C3%B2%20__script_2024115.HTML?Mytipo="), 6);
    // Only three lines contain </script>, so the name's own tag was escaped everywhere it appears.
    EXPECT_EQ(countOf(lines, "</script>"), 3); // the page's own three script elements only
}

} // namespace
} // namespace orvia
