/*
 * Returns the closing lines of the full calorie page as one fixed list, built anew on each call.
 * Its first rows continue a table opened by the lines before it, so they begin at the row level
 * rather than with a table of their own, and it closes that table before ending the body and the
 * document.
 */
#include "calcpage/DayResults.h"

#include "calcpage/PageText.h"

namespace orvia {

QStringList dayResultsLines()
{
    // The inner results table has a header row naming water, kcal, carbohydrates, proteins and
    // fats, and under it one box for each in the same order, toth, totk, totc, totp and totf, all
    // starting at 0. The next row reads as a sentence with two boxes in it: aumdim, a wider text
    // box for the word that completes the sentence, and ksett, which starts at 0 for the kilograms
    // per week. The last inner row holds testo2, a single box 100 characters wide spanning all six
    // columns.
    return {
        indented(4, QStringLiteral("<tr>")),
        indented(6, QStringLiteral("<td width=\"802\" height=\"20\">")),
        indented(8, QStringLiteral("<p align=\"center\"><input onClick=\"calc2(this.form)\" type=\"button\" value=\"Calcola\"></p>")),
        indented(6, QStringLiteral("</td>")),
        indented(4, QStringLiteral("</tr>")),
        indented(4, QStringLiteral("<tr>")),
        indented(6, QStringLiteral("<td width=\"802\" height=\"19\">Ed ecco i risultati:</td>")),
        indented(4, QStringLiteral("</tr>")),
        indented(4, QStringLiteral("<tr>")),
        indented(6, QStringLiteral("<td width=\"802\" height=\"93\">")),
        indented(8, QStringLiteral("<table border=\"1\" width=\"100%\" height=\"89\">")),
        indented(10, QStringLiteral("<tr>")),
        indented(12, QStringLiteral("<td align=\"center\" height=\"29\"  rowspan=\"2\">")),
        indented(14, QStringLiteral("<p align=\"left\">Il tuo apporto nutritivo")),
        indented(14, QStringLiteral("quotidiano, ottenuto sommando il contributo dei diversi pasti")),
        indented(14, QStringLiteral("giornalieri è così distribuito:</font></td>")),
        indented(12, QStringLiteral("<td width=\"60\" align=\"center\" >Acqua</font></td>")),
        indented(12, QStringLiteral("<td width=\"60\" align=\"center\" >Kcal.</font></td>")),
        indented(12, QStringLiteral("<td width=\"60\" align=\"center\" >Carboidrati</font></td>")),
        indented(12, QStringLiteral("<td width=\"60\" align=\"center\" >Proteine</font></td>")),
        indented(12, QStringLiteral("<td width=\"60\" align=\"center\" >Grassi</font></td>")),
        indented(10, QStringLiteral("</tr>")),
        indented(10, QStringLiteral("<tr>")),
        indented(12, QStringLiteral("<td width=\"60\" align=\"center\" ><input name=\"toth\" size=\"6\" Value=\"0\"></font> </td>")),
        indented(12, QStringLiteral("<td width=\"60\" align=\"center\" ><input name=\"totk\" size=\"6\" Value=\"0\"></font> </td>")),
        indented(12, QStringLiteral("<td width=\"60\" align=\"center\" ><input name=\"totc\" size=\"6\" Value=\"0\"></font> </td>")),
        indented(12, QStringLiteral("<td width=\"60\" align=\"center\" ><input name=\"totp\" size=\"6\" Value=\"0\"></font> </td>")),
        indented(12, QStringLiteral("<td width=\"60\" align=\"center\" ><input name=\"totf\" size=\"6\" Value=\"0\"></font> </td>")),
        indented(10, QStringLiteral("</tr>")),
        indented(10, QStringLiteral("<tr>")),
        indented(12, QStringLiteral("<td height=\"23\"  colspan=\"6\">")),
        indented(14, QStringLiteral("<p align=\"left\">Mantenendo questo regime")),
        indented(14, QStringLiteral("alimentare otterrai <input name=\"aumdim\" size=\"16\"> di circa <input name=\"ksett\" size=\"6\" Value=\"0\">")),
        indented(14, QStringLiteral("kg a settimana</font></p>")),
        indented(1, QStringLiteral("</td>")),
        indented(10, QStringLiteral("</tr>")),
        indented(10, QStringLiteral("<tr>")),
        indented(12, QStringLiteral("<td height=\"19\"  colspan=\"6\"><input name=\"testo2\" size=\"100\"></font></td>")),
        indented(10, QStringLiteral("</tr>")),
        indented(8, QStringLiteral("</table>")),
        indented(6, QStringLiteral("</td>")),
        indented(4, QStringLiteral("</tr>")),
        indented(2, QStringLiteral("</table>")),
        indented(1, QStringLiteral("<br> <br> <br> <br> <br> <br> <br>")),
        indented(0, QStringLiteral("</body>")),
        indented(0, QStringLiteral("</html>")),
    };
}

} // namespace orvia
