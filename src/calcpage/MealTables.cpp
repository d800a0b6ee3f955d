/*
 * Builds the page lines of the meal diary: an outer table whose rows alternate between one nested
 * table per meal and a prose row. Each nested table has a caption row, one row per food list and a
 * totals row. A food row pairs a drop-down list, filled by mealListLines from the list of the same
 * name, with six input boxes. Breakfast is written out in breakfastRow because its cells carry
 * per-row heights and alignments, while lunch, snack and dinner share mealRow and differ only
 * through a MealTableStyle. Box names are the list name plus a column letter, so they must stay in
 * step with the names calc2 looks up.
 */
#include "calcpage/MealTables.h"

#include "calcpage/MealLists.h"
#include "calcpage/PageProse.h"
#include "calcpage/PageText.h"

namespace orvia {

namespace {

// Box letters of a food row in column order: grams, water, kcal,
// carbohydrates, proteins, fats. The totals row has no grams box.
const QString rowColumns = QStringLiteral("ghkcpf");
// Same letters less the grams, joined after the meal letter and "t": dinner's totals are Dth, Dtk,
// Dtc, Dtp and Dtf.
const QString totalColumns = QStringLiteral("hkcpf");

// Writes an input that starts at zero and closes the cell, so the caller's opening tag and the box
// share one line.
QString box(const QString &name)
{
    return QStringLiteral("<input name=\"%1\" size=\"6\" Value=\"0\"></font> </td>").arg(name);
}

// Same box with right alignment and no blank before the closing tag; breakfast uses it for the
// fats column and, in row A1, for every column from kcal on.
QString rightAlignedBox(const QString &name)
{
    return QStringLiteral("<input align=\"right\" name=\"%1\" size=\"6\" Value=\"0\"></font></td>").arg(name);
}

// A meal list from the line that opens its cell to the cell's end.
QStringList listCell(const QString &openingLine, const QString &listName)
{
    // Callers build openingLine with the same name they pass as listName, so each select is named
    // after the list it shows.
    QStringList lines{indented(12, openingLine)};
    // mealListLines throws std::logic_error for a food outside its block's group; the exception
    // passes through here and up through mealDiaryLines.
    lines << mealListLines(mealList(listName));
    lines << indented(14, QStringLiteral("&nbsp;"));
    lines << indented(14, QStringLiteral("</select></font></td>"));
    return lines;
}

// Wraps prose in one outer row: the 802-wide cell's tag shares a line with the first piece at 6
// blanks, later pieces sit at 8, and proseCell closes the cell on the last.
QStringList proseRow(const QString &height, const QStringList &prose)
{
    QStringList lines{indented(4, QStringLiteral("<tr>"))};
    lines << proseCell(6, QStringLiteral("<td width=\"802\" height=\"%1\">").arg(height), 8, prose);
    lines << indented(4, QStringLiteral("</tr>"));
    return lines;
}

// The breakfast table keeps heights on every cell and centres and
// right-aligns its cells row by row, unlike the other three.
QStringList breakfastRow()
{
    QStringList lines;
    lines << indented(4, QStringLiteral("<tr>"));
    lines << indented(6, QStringLiteral("<td width=\"802\" height=\"175\">"));
    lines << indented(8, QStringLiteral("<table border=\"1\" width=\"100%\" height=\"171\">"));
    lines << indented(10, QStringLiteral("<tr>"));
    lines << indented(12, QStringLiteral("<td  height=\"19\"><b>I colazione</b></font></td>"));
    lines << indented(12, QStringLiteral("<td width=\"60\"  height=\"19\">Grammi</font></td>"));
    lines << indented(12, QStringLiteral("<td width=\"60\"  height=\"19\">"));
    lines << indented(14, QStringLiteral("<p align=\"center\">Acqua</font></td>"));
    lines << indented(12, QStringLiteral("<td width=\"60\" align=\"center\"  height=\"19\">Kcal.</font></td>"));
    lines << indented(12, QStringLiteral("<td width=\"60\" align=\"center\"  height=\"19\">"));
    lines << indented(14, QStringLiteral("<p align=\"center\">Carboidrati</font></td>"));
    lines << indented(12, QStringLiteral("<td width=\"60\" align=\"center\"  height=\"19\">Proteine</font></td>"));
    lines << indented(12, QStringLiteral("<td width=\"60\" align=\"center\"  height=\"19\">Grassi</font></td>"));
    lines << indented(10, QStringLiteral("</tr>"));

    // Rows A1 to A4, one per breakfast list; A1 is 24 high and written with its own tags, while A2
    // to A4 are 23 high and share one set.
    for (int n = 1; n <= 4; ++n) {
        const QString row = QStringLiteral("A%1").arg(n);
        const QString height = n == 1 ? QStringLiteral("24") : QStringLiteral("23");
        lines << indented(10, QStringLiteral("<tr>"));
        lines << listCell(QStringLiteral("<td  height=\"%1\"><select size=\"1\" name=\"%2\">").arg(height, row),
                          row);
        // Row A1: grams and water as plain boxes, then kcal, carbohydrates, proteins and fats
        // right-aligned as A1k, A1c, A1p and A1f.
        if (n == 1) {
            lines << indented(12, QStringLiteral("<td width=\"60\"  height=\"24\" align=\"center\" align=\"center\"  >")
                                      + box(row + QLatin1Char('g')));
            lines << indented(12, QStringLiteral("<td width=\"60\"  height=\"24\" align=\"center\">")
                                      + box(row + QLatin1Char('h')));
            // Iterating the literal yields one QChar per letter, so row + column gives names such
            // as "A1k".
            for (const QChar column : QStringLiteral("kcpf")) {
                lines << indented(12, QStringLiteral("<td width=\"60\" align=\"center\"  height=\"24\">")
                                          + rightAlignedBox(row + column));
            }
        } else {
            // Rows 2 to 4 right-align only the fats box; row 3, for example, yields A3g, A3h, A3k,
            // A3c, A3p and then a right-aligned A3f.
            for (const QChar column : QStringLiteral("gh"))
                lines << indented(12, QStringLiteral("<td width=\"60\"  height=\"23\">") + box(row + column));
            for (const QChar column : QStringLiteral("kcp")) {
                lines << indented(12, QStringLiteral("<td width=\"60\" align=\"center\"  height=\"23\">")
                                          + box(row + column));
            }
            lines << indented(12, QStringLiteral("<td width=\"60\" align=\"center\"  height=\"23\">")
                                      + rightAlignedBox(row + QLatin1Char('f')));
        }
        lines << indented(10, QStringLiteral("</tr>"));
    }

    // Totals row: an empty grams cell, then Ath to Atf laid out like rows 2 to 4, with fats
    // right-aligned.
    lines << indented(10, QStringLiteral("<tr>"));
    lines << indented(12, QStringLiteral("<td  height=\"23\"><b>Totali</b></font></td>"));
    lines << indented(12, QStringLiteral("<td width=\"60\"  height=\"23\">&nbsp; </td>"));
    lines << indented(12, QStringLiteral("<td width=\"60\"  height=\"23\">") + box(QStringLiteral("Ath")));
    for (const QString name : {QStringLiteral("Atk"), QStringLiteral("Atc"), QStringLiteral("Atp")})
        lines << indented(12, QStringLiteral("<td width=\"60\" align=\"center\"  height=\"23\">") + box(name));
    lines << indented(12, QStringLiteral("<td width=\"60\" align=\"center\"  height=\"23\">")
                              + rightAlignedBox(QStringLiteral("Atf")));
    lines << indented(10, QStringLiteral("</tr>"));
    lines << indented(8, QStringLiteral("</table>"));
    // The cell's end tag stands inside a comment; the row's end closes it.
    lines << indented(4, QStringLiteral("<!--  </td>   -->"));
    lines << indented(4, QStringLiteral("</tr>"));
    return lines;
}

// How the lunch, snack and dinner tables write their cells; they differ only
// in blanks inside the tags and in the dinner's white captions.
struct MealTableStyle
{
    // Meal letter that starts each list name and each totals box name.
    QChar letter;
    // Count of food rows, numbered from 1: 7 gives B1 to B7.
    int rows;
    // Height of the outer cell that holds the whole table.
    QString cellHeight;
    // Complete header cell with the meal title, written as is.
    QString titleCell;
    QString captionCell; // %1: the caption
    QString listCell;    // %1: the list's name
    QString boxCell;     // the opening tag of the box cells and of the empty grams cell
    // Complete first cell of the totals row, written as is.
    QString totalsCaptionCell;
};

// Writes one outer row holding a meal's table; unlike the breakfast row it ends the outer cell
// with a plain "</td>" at 6 blanks. Every box cell and the empty grams cell open with
// style.boxCell, so changing that field moves them all at once.
QStringList mealRow(const MealTableStyle &style)
{
    QStringList lines;
    lines << indented(4, QStringLiteral("<tr>"));
    lines << indented(6, QStringLiteral("<td width=\"802\" height=\"%1\">").arg(style.cellHeight));
    lines << indented(8, QStringLiteral("<table border=\"1\" width=\"100%\" align=\"center\">"));
    lines << indented(10, QStringLiteral("<tr>"));
    lines << indented(12, style.titleCell);
    // The six captions match the six box columns in rowColumns order.
    for (const QString caption : {QStringLiteral("Grammi"), QStringLiteral("Acqua"), QStringLiteral("Kcal."),
                                  QStringLiteral("Carboidrati"), QStringLiteral("Proteine"), QStringLiteral("Grassi")})
        lines << indented(12, style.captionCell.arg(caption));
    lines << indented(10, QStringLiteral("</tr>"));

    for (int n = 1; n <= style.rows; ++n) {
        // A QChar plus a number gives the list name, so 'C' and 4 make "C4", which also names the
        // select and prefixes its boxes.
        const QString row = style.letter + QString::number(n);
        lines << indented(10, QStringLiteral("<tr>"));
        lines << listCell(style.listCell.arg(row), row);
        for (const QChar column : rowColumns)
            lines << indented(12, style.boxCell + box(row + column));
        lines << indented(10, QStringLiteral("</tr>"));
    }

    lines << indented(10, QStringLiteral("<tr>"));
    lines << indented(12, style.totalsCaptionCell);
    // The totals have no grams, so this cell is left empty to keep the five total boxes under the
    // water to fats captions.
    lines << indented(12, style.boxCell + QStringLiteral("&nbsp; </td>"));
    for (const QChar column : totalColumns)
        lines << indented(12, style.boxCell + box(style.letter + QLatin1Char('t') + column));
    lines << indented(10, QStringLiteral("</tr>"));
    lines << indented(8, QStringLiteral("</table>"));
    lines << indented(6, QStringLiteral("</td>"));
    lines << indented(4, QStringLiteral("</tr>"));
    return lines;
}

// Shared by lunch and snack; dinner writes its own cells without the blank before ">".
const QString plainCaptionCell = QStringLiteral("<td width=\"60\" align=\"center\" >%1</font></td>");
const QString plainListCell = QStringLiteral("<td ><select size=\"1\" name=\"%1\">");
const QString plainTotalsCaption = QStringLiteral("<td ><b>Totali</b></font></td>");

// Lunch: lists B1 to B7 in a 261-high cell.
const MealTableStyle lunch{
    QLatin1Char('B'),
    7,
    QStringLiteral("261"),
    QStringLiteral("<td ><b>Pranzo</b></font></td>"),
    plainCaptionCell,
    plainListCell,
    QStringLiteral("<td width=\"60\" align=\"center\" >"),
    plainTotalsCaption,
};

// Snack: lists C1 to C4 in a 174-high cell; its box cells differ from lunch's only in where the
// blanks fall.
const MealTableStyle snack{
    QLatin1Char('C'),
    4,
    QStringLiteral("174"),
    QStringLiteral("<td ><b>Merenda</b></font></td>"),
    plainCaptionCell,
    plainListCell,
    QStringLiteral("<td width=\"60\"  align=\"center\">"),
    plainTotalsCaption,
};

// The dinner's captions and "Totali" are white, so on the browser's white
// page only the title "Cena" shows.
const MealTableStyle dinner{
    QLatin1Char('D'),
    7,
    QStringLiteral("261"),
    QStringLiteral("<td><b>Cena</b></td>"),
    QStringLiteral("<td width=\"60\" align=\"center\"><font color=\"#FFFFFF\">%1</font></td>"),
    QStringLiteral("<td><select size=\"1\" name=\"%1\">"),
    QStringLiteral("<td width=\"60\" align=\"center\">"),
    QStringLiteral("<td><b><font color=\"#FFFFFF\">Totali</font></b></td>"),
};

} // namespace

// Returns the lines in page order: outer table, note row, form opening, then each meal table
// followed by its prose row, with none after dinner. The outer table is opened here but not
// closed, and the list ends with the dinner row's "</tr>".
QStringList mealDiaryLines()
{
    QStringList lines;
    lines << indented(2, QStringLiteral("<table border=\"1\" width=\"800\" align=\"center\">"));
    // The note row comes before the form opens, so it lies outside the form.
    lines << proseRow(QStringLiteral("95"), diaryNoteProse());
    // The diary form opens between two rows of the outer table and is never
    // closed: the browser then gives it every list and box down to the day
    // results, which is what lets calc2 find them all by name.
    lines << indented(4, QStringLiteral("<form>"));
    lines << breakfastRow();
    lines << proseRow(QStringLiteral("19"), breakfastProse());
    lines << mealRow(lunch);
    lines << proseRow(QStringLiteral("19"), lunchProse());
    lines << mealRow(snack);
    lines << proseRow(QStringLiteral("19"), snackProse());
    lines << mealRow(dinner);
    return lines;
}

} // namespace orvia
