/*
 * Checks the daily HTML page. righeHtmlGiorno turns a DatiReport into the page's lines, and
 * ReportGiornaliero::scriviHtml writes them to a file in Documenti and opens it through the
 * launcher. The pure tests compare exact lines after the 15-line head: the two-column table for
 * two members, or the one-column table when nome2 is blank, meal labels, dish titles, food cells
 * padded with spaces, snack labels, row shading, escaping and the daily totals. The fixture tests
 * check the written file: its name from the day's digits, CRLF line ends, rewriting, and
 * byte-for-byte golden pages.
 */
#include "daysheet/HtmlGiornaliero.h"

#include "ReportFixture.h"
#include "daysheet/ReportGiornaliero.h"

#include <QDir>
#include <gtest/gtest.h>

namespace orvia {
namespace {

using platform::testing::RecordingLauncher;

// The fields are the dish, the food, then the grams and the kcal of member 1 and member 2.
RigaReport cibo(const QString &piatto, const QString &alimento, double q1, double q2, double t1, double t2)
{
    return {piatto, alimento, q1, q2, t1, t2};
}

// The member kcal targets are plain text printed as given. nome2 decides between the two-member
// page and the one-member page: in these tests spaces or an empty name give the one-member page.
DatiReport household(const QString &nome2)
{
    DatiReport d;
    d.giorno = "07/03/2021";
    d.nome1 = "Selvira";
    d.nome2 = nome2;
    d.kcal1 = "1800";
    d.kcal2 = "2500";
    d.contattoTesto = "Orvia";
    d.contattoIndirizzo = "orvia@example.org";
    return d;
}

// The lines after the head (15 lines).
QStringList corpo(const DatiReport &d)
{
    // Skips the head, so index 0 is the table's opening line.
    return righeHtmlGiorno(d).mid(15);
}

TEST(HtmlGiornaliero, headDeclaresUtf8AndTitlesTheDay)
{
    const QStringList lines = righeHtmlGiorno(household("Tobrin"));
    EXPECT_EQ(lines[0], R"(<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Transitional//EN" )"
                        R"("http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd"> )");
    EXPECT_EQ(lines[3], R"(<meta http-equiv="Content-Type" content="text/html; charset=utf-8" /> )");
    EXPECT_EQ(lines[13], R"(<p  ><h1 align="center">Orvia giornaliera del 07/03/2021</h1></p> )");
    EXPECT_EQ(lines[14], "<br /><br /> ");
}

TEST(HtmlGiornaliero, twoMemberBreakfastAndDinnerLinesInOrder)
{
    DatiReport d = household("Tobrin");
    d.colazione = {cibo("Colazione 1", "Latte", 200, 250, 92, 115)};
    // The dish name is longer than the padded cell width and must still appear whole in the title.
    d.cena = {cibo("Orata al forno con patate e rosmarino del giardino di casa", "Orata", 150, 200, 181.5, 242)};
    // Breakfast foods are centred with no dish title, while dinner has a title row and foods
    // indented by two em spaces. The totals are 92 + 181.5 = 273.5, shown as "273,5", and 115 +
    // 242 = 357. Member 2's total cell has a space before </h3>.
    const QStringList expected = {
        R"(<table align="center" width="70%" border="1"> )",
        "<tr> ",
        R"(<td align="center" width="50%" bgcolor="#94ACC9"><h3>Orvia per Selvira    Kcal 1800</h3></td> )",
        R"(<td align="center"  width="50%"  bgcolor="#94ACC9"><h3>Orvia per Tobrin    Kcal 2500</h3></td> )",
        "</tr> ",
        "<!-- riga descrizionetipo  colazione   -------------------------- --> ",
        "<tr> ",
        R"(<td colspan="2" align="center" bgcolor="#FF9900" >Colazione</td> )",
        "</tr> ",
        "<tr> ",
        R"(<td align="center" width="50%">Latte 200 gr./ml.)" + QString(36, ' ') + "</td> ",
        R"(<td align="center"  width="50%">Latte 250 gr./ml.)" + QString(37, ' ') + "</td> ",
        "</tr> ",
        "<!-- riga bianca ------------------------------------------------------------------------------- --> ",
        "<tr> ",
        R"(<td colspan="2" align="center">&nbsp;</td> )",
        "</tr> ",
        "<!-- riga descrizionetipo  cena    -------------------------- --> ",
        "<tr> ",
        R"(<td colspan="2" align="center" bgcolor="#FF9900" >Cena</td> )",
        "</tr> ",
        "<!-- titolo piatto   ------------------------------------------------------------------------------- --> ",
        "<tr> ",
        R"(<td align="left" width="50%">&emsp;Orata al forno con patate e rosmarino del giardino di casa</td> )",
        R"(<td align="left"  width="50%">&emsp;Orata al forno con patate e rosmarino del giardino di casa</td> )",
        "</tr> ",
        "<!-- riga descrizione piatto   ------------------------------------------------------------------------------- --> ",
        "<tr> ",
        R"(<td align="left" width="50%">&emsp;&emsp;Orata 150 gr./ml.)" + QString(34, ' ') + "</td> ",
        R"(<td align="left"  width="50%">&emsp;&emsp;Orata 200 gr./ml.)" + QString(35, ' ') + ".</td> ",
        "</tr> ",
        "<!-- riga bianca ------------------------------------------------------------------------------- --> ",
        "<tr> ",
        R"(<td colspan="2" align="center">&nbsp;</td> )",
        "</tr> ",
        "<tr> ",
        R"(<td align="center" width="50%" bgcolor="#94ACC9"><h3>totale giornaliero KCal.273,5</h3></td> )",
        R"(<td align="center"  width="50%"  bgcolor="#94ACC9"><h3>totale giornaliero KCal.357 </h3></td> )",
        "</tr> ",
        "</table> ",
        "<br /><br /><br /><br /><br /><br /> ",
        R"(&emsp;&emsp;&emsp;&emsp;<a href="mailto:orvia@example.org"><font size="+1">Orvia </font></a>  )",
        " </body> ",
        "</html> ",
    };
    EXPECT_EQ(corpo(d), expected);
}

TEST(HtmlGiornaliero, lunchDishCellsAreFilledToFiftyFourAndEachGroupEndsWithABlankRow)
{
    DatiReport d = household("Tobrin");
    // "Pasta" and "pasta" count as different dishes, so the three foods form two groups, each with
    // its own title and closing blank row. "Pasta" plus 49 spaces fills a title cell to 54
    // characters.
    d.pranzo = {cibo("Pasta", "Pasta di semola", 80, 100, 280, 350), cibo("Pasta", "Olio", 10, 10, 90, 90),
                cibo("pasta", "Pomodoro", 100, 100, 20, 20)};
    const QStringList lines = corpo(d);
    const QString text = lines.join('\n');
    EXPECT_EQ(lines.count(R"(<td align="left" width="50%">&emsp;Pasta)" + QString(49, ' ') + " </td> "), 1);
    EXPECT_EQ(lines.count(R"(<td align="left"  width="50%">&emsp;pasta)" + QString(49, ' ') + "</td> "), 1);
    EXPECT_EQ(text.count("<!-- titolo piatto"), 2);
    EXPECT_EQ(text.count("<!-- riga descrizione piatto"), 3);
    EXPECT_EQ(text.count("<!-- riga bianca"), 2);
    EXPECT_TRUE(text.contains(R"(&emsp;&emsp;Olio 10 gr./ml.)" + QString(36, ' ') + " </td> "));
}

TEST(HtmlGiornaliero, oneMemberPageShadesEveryOtherFoodRowAndSnacksByPosition)
{
    // A name of only spaces gives the one-member page: a 40% table, the header in the shading
    // colour, no colspan, and no member 2 target.
    DatiReport d = household("  ");
    d.colazione = {cibo("C", "Latte", 200, 0, 92, 0), cibo("C", "Pane", 50, 0, 130, 0), cibo("C", "Miele", 20, 0, 60, 0)};
    d.spuntino = {cibo("S1", "Mela", 150, 0, 70, 0), cibo("S2", "Pera", 150, 0, 80, 0)};
    d.pranzo = {cibo("Pasta", "Olio", 10, 0, 90, 0), cibo("Pasta", "Pasta di semola", 80, 0, 280, 0)};
    const QString shade = R"(  bgcolor="#BDCFD9")";
    QStringList shaded;
    QStringList plain;
    // Each food line is sorted by whether it is shaded, and keyed by the first word after the
    // cell's tag. A snack line therefore shows up as "Spuntino", its label.
    for (const QString &line : corpo(d)) {
        if (!line.contains("gr./ml."))
            continue;
        (line.contains(shade) ? shaded : plain).append(line.section('>', 1).section(' ', 0, 0).remove("&emsp;"));
    }
    // The food rows alternate shaded, plain, shaded, counting breakfast and lunch together: Latte,
    // Pane, Miele, then Olio plain and Pasta shaded. The snacks alternate separately, the first
    // shaded.
    EXPECT_EQ(shaded, QStringList({"Latte", "Miele", "Spuntino", "Pasta"}));
    EXPECT_EQ(plain, QStringList({"Pane", "Spuntino", "Olio"}));
    const QStringList lines = corpo(d);
    EXPECT_EQ(lines[0], R"(<table align="center" width="40%" border="1"> )");
    EXPECT_EQ(lines[2], R"(<td align="center" width="50%" bgcolor="#BDCFD9"><h3>Orvia per Selvira    Kcal 1800</h3></td> )");
    EXPECT_EQ(lines[6], R"(<td  align="center" bgcolor="#FF9900" >Colazione</td> )");
    EXPECT_EQ(lines[10], R"(<td  align="center">&nbsp;</td> )"); // the blank row after the meal row
    EXPECT_TRUE(lines.join('\n').contains(R"(<td align="Center" width="50%">&emsp;&emsp;Olio 10 gr./ml.)"));
    // 92 + 130 + 60 + 70 + 80 + 90 + 280 = 802, so snacks count toward the total.
    EXPECT_TRUE(lines.join('\n').contains("totale giornaliero KCal.802</h3>"));
    EXPECT_FALSE(lines.join('\n').contains("2500")); // member 2's target
}

TEST(HtmlGiornaliero, everySnackRowIsWrittenAndCountedLaterOnesUnderABlankLabel)
{
    // The first three snacks carry a "Spuntino delle ore" label in both columns, and the third
    // reads "ore 21". From the fourth on, the label is 22 spaces. Every snack enters the totals:
    // with 5 snacks, 50 and 100.
    for (int count : {1, 2, 3, 5}) {
        DatiReport d = household("Tobrin");
        for (int i = 0; i < count; ++i)
            d.spuntino.append(cibo("S", QString("Frutto%1").arg(i), 100, 100, 10, 20));
        const QString text = corpo(d).join('\n');
        EXPECT_EQ(text.count("Spuntino delle ore"), 2 * std::min(count, 3)) << count;
        EXPECT_EQ(text.contains("Spuntino delle ore 21 Frutto2"), count >= 3) << count;
        for (int i = 3; i < count; ++i)
            EXPECT_EQ(text.count(">" + QString(22, ' ') + QString("Frutto%1 100 gr./ml.").arg(i)), 2) << count;
        EXPECT_TRUE(text.contains(QString("KCal.%1</h3>").arg(10 * count))) << count;
        EXPECT_TRUE(text.contains(QString("KCal.%1 </h3>").arg(20 * count))) << count;
    }
}

TEST(HtmlGiornaliero, oneMemberSnackRowsAreShadedByTheirOwnPositionOddOnes)
{
    DatiReport d = household("");
    d.colazione = {cibo("C", "Latte", 200, 0, 92, 0)};
    // Five snacks sit between one breakfast food and one lunch food, so the shading of each run
    // can be seen.
    for (int i = 0; i < 5; ++i)
        d.spuntino.append(cibo("S", QString("Frutto%1").arg(i), 100, 0, 10, 0));
    d.pranzo = {cibo("Pasta", "Olio", 10, 0, 90, 0)};
    QStringList shaded;
    for (const QString &line : corpo(d)) {
        // Keeps the word just before the grams: the food name, even after a snack label.
        if (line.contains(R"(  bgcolor="#BDCFD9")") && line.contains("gr./ml."))
            shaded.append(line.section("gr./ml.", 0, 0).section('>', 1).trimmed().section(' ', -2, -2));
    }
    // The switch of the food rows skips the snacks: breakfast shaded, lunch plain.
    EXPECT_EQ(shaded, QStringList({"Latte", "Frutto0", "Frutto2", "Frutto4"}));
}

TEST(HtmlGiornaliero, mealsWithoutRowsLeaveNoLineAndAnEmptyDayIsAWholePage)
{
    DatiReport d = household("Tobrin");
    // With no meals there are no label or blank rows, and both totals are 0, so the body is 14
    // lines.
    const QStringList empty = corpo(d);
    EXPECT_EQ(empty.size(), 14);
    EXPECT_FALSE(empty.join('\n').contains("riga bianca"));
    EXPECT_TRUE(empty.join('\n').contains("KCal.0</h3>"));
    d.colazione = {cibo("C", "Latte", 200, 250, 92, 115)};
    const QString text = corpo(d).join('\n');
    EXPECT_TRUE(text.contains(">Colazione</td>"));
    // Only meals that have rows get a label.
    for (const char *absent : {"Spuntino", "Pranzo", "Cena"})
        EXPECT_FALSE(text.contains(absent)) << absent;
}

TEST(HtmlGiornaliero, namesAreEscapedAndCutBeforeEscaping)
{
    // &, < and > in the name and target are escaped as entities. è becomes the numeric entity
    // &#232;, so every output character is ASCII.
    DatiReport d = household("Tobrin & <Ada>");
    d.kcal2 = "2500 <circa>";
    d.colazione = {cibo("C", "Caffè", 50, 50, 1, 1)};
    const QString text = righeHtmlGiorno(d).join('\n');
    EXPECT_TRUE(text.contains("Orvia per Tobrin &amp; &lt;Ada&gt;    Kcal 2500 &lt;circa&gt;</h3>"));
    // The padding counts the unescaped text, "Caffè 50 gr./ml." of 16 characters, so the entity's
    // extra length does not shorten the spaces.
    EXPECT_TRUE(text.contains("Caff&#232; 50 gr./ml." + QString(53 - 16, ' ') + "</td>"));
    for (const QChar c : text)
        ASSERT_LT(c.unicode(), 0x80);
}

class HtmlReportTest : public testing::ReportFixture
{
};

TEST_F(HtmlReportTest, pageOfTheDayIsWrittenIntoDocumentiAndOpenedInTheBrowser)
{
    // The file is named after the day's digits in Documenti, its lines end in CRLF, and it is
    // opened once as a document at that same path.
    giornataCompleta();
    const QString path = ReportGiornaliero(ctx).scriviHtml(Giorno);
    EXPECT_EQ(path, documenti("07032021.html"));
    const QByteArray bytes = leggi(path);
    EXPECT_TRUE(bytes.startsWith("<!DOCTYPE html PUBLIC"));
    EXPECT_TRUE(bytes.contains(" </body> \r\n</html> \r\n"));
    EXPECT_TRUE(bytes.contains("Caff&#232;"));
    EXPECT_TRUE(bytes.contains("Orvia per Selvira    Kcal 1500</h3>"));
    EXPECT_TRUE(bytes.contains("Orvia per Tobrin    Kcal 2000</h3>"));
    EXPECT_TRUE(bytes.contains("KCal.1082,9</h3>"));
    EXPECT_TRUE(bytes.contains("Noci 20 gr./ml."));
    ASSERT_EQ(t.launcher.launches().size(), 1u);
    EXPECT_EQ(t.launcher.launches()[0].kind, RecordingLauncher::Kind::Document);
    EXPECT_EQ(t.launcher.launches()[0].path, path);
}

TEST_F(HtmlReportTest, emptyDayTextGivesThePageNamedDotHtmlWithoutMealsAndTotalsOfZero)
{
    giornataCompleta();
    // An empty day gives ".html", no meal label, and zeros in both total cells, member 2's with
    // its space.
    const QString path = ReportGiornaliero(ctx).scriviHtml("");
    EXPECT_EQ(path, documenti(".html"));
    const QByteArray bytes = leggi(path);
    EXPECT_TRUE(bytes.contains("Orvia giornaliera del </h1>"));
    EXPECT_FALSE(bytes.contains("bgcolor=\"#FF9900\""));
    EXPECT_TRUE(bytes.contains("KCal.0</h3></td> \r\n"));
    EXPECT_TRUE(bytes.contains("KCal.0 </h3></td> \r\n"));
}

TEST_F(HtmlReportTest, writingTheSameDayTwiceLeavesOnePageWithTheSecondContent)
{
    giornataCompleta();
    ReportGiornaliero(ctx).scriviHtml(Giorno);
    // The second write must fully replace the first: the deleted food is gone, the file still ends
    // as a whole page, and Documenti holds one file.
    db.connection()->execute("DELETE FROM SchedaPranzo WHERE Alimento = 'Mela'");
    ReportGiornaliero(ctx).scriviHtml(Giorno);
    EXPECT_FALSE(leggi(documenti("07032021.html")).contains("Mela"));
    EXPECT_TRUE(leggi(documenti("07032021.html")).endsWith("</html> \r\n"));
    EXPECT_EQ(QDir(t.folder.path("Documenti")).entryList(QDir::Files), QStringList({"07032021.html"}));
}

TEST_F(HtmlReportTest, writesTheGoldenPageForTwoMembersAndForOne)
{
    struct Case
    {
        QString nome2;
        QString golden;
    };
    giornataCompleta();
    for (const Case &c : {Case{"Tobrin", "07032021-due.html"}, Case{"   ", "07032021-uno.html"}}) {
        ctx.Nome2 = c.nome2;
        const QString path = ReportGiornaliero(ctx, {"Orvia", "orvia@example.org"}).scriviHtml(Giorno);
        const QByteArray expected = leggi(golden(c.golden));
        // Stops with the golden file's name when it reads as empty, before the byte comparison.
        ASSERT_FALSE(expected.isEmpty()) << c.golden.toStdString();
        EXPECT_EQ(leggi(path), expected) << c.golden.toStdString();
    }
}

} // namespace
} // namespace orvia
