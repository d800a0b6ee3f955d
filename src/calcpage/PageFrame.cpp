/*
 * Writes the body's opening lines for either page form and the closing lines of the short page.
 * Both forms open the body and a centring that is never closed. The short form then stops after a
 * heading table, while the full form adds an outside link, more spacing and a table with the
 * heading and the introduction prose.
 */
#include "calcpage/PageFrame.h"

#include "calcpage/PageProse.h"

namespace orvia {

namespace {

// Food composition tables of the Italian research council for agriculture
// and nutrition; the link opens in a window of its own.
const QString outsideLink = QStringLiteral("https://www.crea.gov.it/");

// Three line breaks; the short page uses it once and the full page twice.
const QString lineBreaks = QStringLiteral("<br><br><br>");

} // namespace

QStringList bodyStartLines(PageForm form)
{
    const QString table = QStringLiteral("<table border=\"1\" width=\"800\" align=\"center\">");
    QStringList lines{QStringLiteral("<body >"), QStringLiteral("<center>")};
    if (form == PageForm::Short) {
        lines << lineBreaks << table;
        lines << indented(2, QStringLiteral("<tr bgcolor=\"#FF9933\">"));
        lines << indented(4, QStringLiteral("<td width=\"100%\" align=\"center\"><font size=\"7\" ><b>Calcola le tue Kcal "
                                            "per la orvia</b></font><br> <br></td>"));
        lines << indented(2, QStringLiteral("</tr>"));
        lines << QStringLiteral("</table>");
        return lines;
    }

    // The address is both the href and the visible text of the link.
    lines << QStringLiteral("<a href=\"%1\" target=\"_new\">%1</a>").arg(outsideLink);
    lines << lineBreaks << lineBreaks << table;
    lines << indented(2, QStringLiteral("<tr>"));
    lines << indented(4, QStringLiteral("<td width=\"100%\" align=\"center\"><font size=\"7\" ><b>Due conti per la "
                                        "orvia</b></font></td>"));
    lines << indented(2, QStringLiteral("</tr>"));
    lines << indented(2, QStringLiteral("<tr>"));
    // The introduction appears only on the full page; its cell tag shares a line with the first
    // prose piece at 4 blanks.
    lines << proseCell(4, QStringLiteral("<td width=\"100%\">"), 6, introductionProse());
    lines << indented(2, QStringLiteral("</tr>"));
    lines << QStringLiteral("</table>");
    return lines;
}

// The body and html closing tags follow the heading here, so the short page ends with this list.
QStringList shortPageEndLines()
{
    return {
        QStringLiteral("<br> <center><h2>Riporta i dati delle KCAL/Giorno nella procedura </h2></center> <br> <br> "
                       "<br> <br> <br> <br>"),
        QStringLiteral("</body>"),
        QStringLiteral("</html>"),
    };
}

} // namespace orvia
