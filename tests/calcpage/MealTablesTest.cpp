/*
 * Compares the written calorie page's meal diary, line by line, with a quoted copy built in the
 * test. diarySkeleton shrinks the page's diary to a comparable form: each meal list keeps its
 * select line and closing lines, and each prose cell becomes "PROSE <height>". Lines, breakfast
 * and otherMeal build the expected lines in the same form, with a trailing space on each line.
 * Breakfast has its own builder because its cells differ from the other three meals; lunch, snack
 * and dinner share otherMeal and differ only in the fields of their OtherMeal values.
 */
#include "WrittenPage.h"

#include "calcpage/CaloriePage.h"
#include "platform/testing/TestServices.h"

#include <QDir>

#include <gtest/gtest.h>

using orvia::pagetest::WrittenPage;

namespace {

// The meal diary as the written page holds it, from the outer table after the
// daily-need form to the dinner row, with each meal list's contents left out
// (the list tests read them) and each prose cell shown as "PROSE <height>".
QStringList diarySkeleton(const WrittenPage &page)
{
    // Lines are read 1-based from 343 up to 46 lines before the end, the span between the
    // daily-need form and the tail of the page.
    QStringList skeleton;
    const int last = int(page.lines.size()) - 46;
    for (int n = 343; n <= last; ++n) {
        const QString &line = page.line(n);
        if (line.contains(QStringLiteral("<select "))) {
            skeleton << line;
            // Skips the options and markers until the next line is the "&nbsp; " line, so the
            // skeleton keeps that line and the closing select line, as listEnd expects.
            while (n < last && page.line(n + 1) != QStringLiteral("              &nbsp; "))
                ++n;
            continue;
        }
        // An 802-wide cell whose line does not end with "> " has text after its tag; the meal
        // tables' outer cells end there and are copied as they are.
        if (line.startsWith(QStringLiteral("      <td width=\"802\" height=\"")) && !line.endsWith(QStringLiteral("> "))) {
            // The third '"'-separated section is the height value: for `<td width="802"
            // height="95">` the sections are the indent and tag start, 802, " height=", then 95.
            skeleton << QStringLiteral("PROSE ") + line.section(QLatin1Char('"'), 3, 3);
            // The opening line is tested first, so a prose cell closed on its own line skips
            // nothing; otherwise every skipped line up to "</td> " must be indented by at least
            // eight spaces.
            while (n < last && !page.line(n).endsWith(QStringLiteral("</td> "))) {
                ++n;
                EXPECT_TRUE(page.line(n).startsWith(QString(8, QLatin1Char(' ')))) << "line " << n;
            }
            continue;
        }
        skeleton << line;
    }
    return skeleton;
}

// Appends quoted lines: blanks before the text, the text, the closing blank.
struct Lines
{
    QStringList lines;
    // Returns itself so calls can be chained on one line, as in add(4, "<tr>")(6, …).
    Lines &operator()(int blanks, const QString &text)
    {
        lines << QString(blanks, QLatin1Char(' ')) + text + QLatin1Char(' ');
        return *this;
    }
    // A prose cell stands in its own row, so the placeholder is framed by the row's opening and
    // closing lines.
    Lines &prose(const char *height)
    {
        lines << QStringLiteral("    <tr> ");
        lines << QStringLiteral("PROSE ") + QLatin1String(height);
        lines << QStringLiteral("    </tr> ");
        return *this;
    }
    Lines &listEnd()
    {
        // The two lines after a select that diarySkeleton keeps.
        return (*this)(14, QStringLiteral("&nbsp;"))(14, QStringLiteral("</select></font></td>"));
    }
};

// Column headings in page order: grams, water, kcal, carbohydrates, proteins and fats, matching
// the box columns g, h, k, c, p, f.
const QString captions[] = {QStringLiteral("Grammi"), QStringLiteral("Acqua"), QStringLiteral("Kcal."),
                            QStringLiteral("Carboidrati"), QStringLiteral("Proteine"), QStringLiteral("Grassi")};

// Breakfast is written cell by cell because its markup differs from the other meals: row one has
// height 24 and a doubled align attribute on its g cell, the rest have 23, and the f boxes carry
// align="right" with no space before </td>.
void breakfast(Lines &add)
{
    add(4, "<tr>")(6, R"(<td width="802" height="175">)")(8, R"(<table border="1" width="100%" height="171">)");
    add(10, "<tr>");
    add(12, R"(<td  height="19"><b>I colazione</b></font></td>)");
    add(12, R"(<td width="60"  height="19">Grammi</font></td>)");
    add(12, R"(<td width="60"  height="19">)")(14, R"(<p align="center">Acqua</font></td>)");
    add(12, R"(<td width="60" align="center"  height="19">Kcal.</font></td>)");
    add(12, R"(<td width="60" align="center"  height="19">)")(14, R"(<p align="center">Carboidrati</font></td>)");
    add(12, R"(<td width="60" align="center"  height="19">Proteine</font></td>)");
    add(12, R"(<td width="60" align="center"  height="19">Grassi</font></td>)");
    add(10, "</tr>");

    add(10, "<tr>")(12, R"(<td  height="24"><select size="1" name="A1">)").listEnd();
    // The doubled align attribute is part of the expected markup and must stay.
    add(12, R"(<td width="60"  height="24" align="center" align="center"  ><input name="A1g" size="6" Value="0"></font> </td>)");
    add(12, R"(<td width="60"  height="24" align="center"><input name="A1h" size="6" Value="0"></font> </td>)");
    for (const char *box : {"A1k", "A1c", "A1p", "A1f"}) {
        add(12, QStringLiteral(R"(<td width="60" align="center"  height="24"><input align="right" name="%1" size="6" Value="0"></font></td>)")
                    .arg(QLatin1String(box)));
    }
    add(10, "</tr>");
    // Rows A2 to A4 share one form, so only their names change.
    for (const char *row : {"A2", "A3", "A4"}) {
        const auto name = [row](char column) { return QLatin1String(row) + QLatin1Char(column); };
        add(10, "<tr>")(12, QStringLiteral(R"(<td  height="23"><select size="1" name="%1">)").arg(QLatin1String(row))).listEnd();
        for (char column : {'g', 'h'})
            add(12, QStringLiteral(R"(<td width="60"  height="23"><input name="%1" size="6" Value="0"></font> </td>)").arg(name(column)));
        for (char column : {'k', 'c', 'p'})
            add(12, QStringLiteral(R"(<td width="60" align="center"  height="23"><input name="%1" size="6" Value="0"></font> </td>)").arg(name(column)));
        add(12, QStringLiteral(R"(<td width="60" align="center"  height="23"><input align="right" name="%1" size="6" Value="0"></font></td>)").arg(name('f')));
        add(10, "</tr>");
    }

    // The totals row leaves the grams cell empty and has boxes only for h, k, c, p and f.
    add(10, "<tr>");
    add(12, R"(<td  height="23"><b>Totali</b></font></td>)");
    add(12, R"(<td width="60"  height="23">&nbsp; </td>)");
    add(12, R"(<td width="60"  height="23"><input name="Ath" size="6" Value="0"></font> </td>)");
    for (const char *box : {"Atk", "Atc", "Atp"})
        add(12, QStringLiteral(R"(<td width="60" align="center"  height="23"><input name="%1" size="6" Value="0"></font> </td>)").arg(QLatin1String(box)));
    add(12, R"(<td width="60" align="center"  height="23"><input align="right" name="Atf" size="6" Value="0"></font></td>)");
    // The outer cell's closing tag stands inside an HTML comment here, unlike the other meals'
    // "</td>".
    add(10, "</tr>")(8, "</table>")(4, "<!--  </td>   -->")(4, "</tr>");
}

// The lunch, snack and dinner tables: the quoted forms of their cells.
struct OtherMeal
{
    // Row letter used for the select and box names.
    char letter;
    int rows;
    // Height of the outer 802-wide cell that holds the meal's table.
    const char *height;
    const char *title;
    const char *caption;  // %1: the caption
    const char *list;     // %1: the list's name
    const char *box;      // the opening tag of box and empty cells
    // The first cell of the totals row.
    const char *totals;
};

// Lunch and snack differ only in letter, row count, height, title and the spacing of their box
// cell tag.
const OtherMeal lunch{'B', 7, "261", R"(<td ><b>Pranzo</b></font></td>)", R"(<td width="60" align="center" >%1</font></td>)",
                      R"(<td ><select size="1" name="%1">)", R"(<td width="60" align="center" >)",
                      R"(<td ><b>Totali</b></font></td>)"};
const OtherMeal snack{'C', 4, "174", R"(<td ><b>Merenda</b></font></td>)", R"(<td width="60" align="center" >%1</font></td>)",
                      R"(<td ><select size="1" name="%1">)", R"(<td width="60"  align="center">)",
                      R"(<td ><b>Totali</b></font></td>)"};
// Dinner writes its captions and totals label inside white font tags, and its cells have no space
// before '>'.
const OtherMeal dinner{'D', 7, "261", R"(<td><b>Cena</b></td>)",
                       R"(<td width="60" align="center"><font color="#FFFFFF">%1</font></td>)",
                       R"(<td><select size="1" name="%1">)", R"(<td width="60" align="center">)",
                       R"(<td><b><font color="#FFFFFF">Totali</font></b></td>)"};

void otherMeal(Lines &add, const OtherMeal &meal)
{
    // %1 is filled with each box name, such as "B3g"; meal.box alone also opens the empty grams
    // cell of the totals row.
    const QString box = QLatin1String(meal.box) + QStringLiteral(R"(<input name="%1" size="6" Value="0"></font> </td>)");
    add(4, "<tr>")(6, QStringLiteral(R"(<td width="802" height="%1">)").arg(QLatin1String(meal.height)));
    add(8, R"(<table border="1" width="100%" align="center">)")(10, "<tr>")(12, QLatin1String(meal.title));
    for (const QString &caption : captions)
        add(12, QLatin1String(meal.caption).arg(caption));
    add(10, "</tr>");
    // Rows are numbered from 1, giving names such as B1 to B7.
    for (int n = 1; n <= meal.rows; ++n) {
        const QString row = QLatin1Char(meal.letter) + QString::number(n);
        add(10, "<tr>")(12, QLatin1String(meal.list).arg(row)).listEnd();
        for (const char column : {'g', 'h', 'k', 'c', 'p', 'f'})
            add(12, box.arg(row + QLatin1Char(column)));
        add(10, "</tr>");
    }
    add(10, "<tr>")(12, QLatin1String(meal.totals))(12, QLatin1String(meal.box) + QStringLiteral("&nbsp; </td>"));
    for (const char column : {'h', 'k', 'c', 'p', 'f'})
        add(12, box.arg(QString(QLatin1Char(meal.letter)) + QLatin1Char('t') + QLatin1Char(column)));
    add(10, "</tr>")(8, "</table>")(6, "</td>")(4, "</tr>");
}

TEST(MealTables, writtenPage_holdsTheDiaryTablesLineForLine_markupQuirksIncluded)
{
    orvia::platform::testing::TestServices t;
    // A Documenti folder is created inside the test directory before writeFullPage is called.
    QDir(t.dir.path()).mkdir(QStringLiteral("Documenti"));
    ASSERT_TRUE(orvia::writeFullPage(t.folder, t.launcher, t.dialogs));
    const WrittenPage page = orvia::pagetest::readWrittenPage(t.folder.path(orvia::caloriePagePath));
    ASSERT_GT(page.lines.size(), 400);

    Lines expected;
    // The diary opens with the outer table and a 95-high prose cell, and a 19-high prose cell
    // separates each meal from the next.
    expected(2, R"(<table border="1" width="800" align="center">)").prose("95");
    expected(4, "<form>");
    breakfast(expected);
    expected.prose("19");
    otherMeal(expected, lunch);
    expected.prose("19");
    otherMeal(expected, snack);
    expected.prose("19");
    otherMeal(expected, dinner);

    const QStringList actual = diarySkeleton(page);
    for (qsizetype i = 0; i < std::min(actual.size(), expected.lines.size()); ++i)
        ASSERT_EQ(actual[i].toStdString(), expected.lines[i].toStdString()) << "diary line " << i + 1;
    // Run after the loop so a skeleton that matches but is longer or shorter still fails.
    EXPECT_EQ(actual.size(), expected.lines.size());
}

} // namespace
