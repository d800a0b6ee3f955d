/*
 * Assembles the daily-need form as a list of HTML lines, each passed through indented with its own
 * depth. Both page forms share most lines; where they differ, the flag full picks between two
 * texts line by line, and the short form adds one lone "<br>" line before the protein box. The
 * buttons hand the whole form to calc1 and clearForm, so the fields are reached through the form
 * and its field names rather than passed one by one.
 */
#include "calcpage/DailyNeedForm.h"

namespace orvia {

QStringList dailyNeedFormLines(PageForm form)
{
    // Every choice below rests on this one flag; any form other than Full gets the short texts.
    const bool full = form == PageForm::Full;
    QStringList lines;
    lines << indented(0, QStringLiteral("<form>"));
    lines << indented(0, QStringLiteral("<table border=\"1\" width=\"796\" bordercolor=\"#C0C0C0\" align=\"center\">"));
    lines << indented(2, QStringLiteral("<tr>"));
    // The first cell holds the body data: the age, height and weight boxes, each starting at 0,
    // then the sex choice as radio group R1, with V1 (Maschio) checked and V2 (Femmina) beside it.
    lines << indented(12, QStringLiteral("<td width=\"195\" height=\"88\" ><p><input name=\"age\" size=\"6\"  value=\"0\">Età in anni <br>"));
    lines << indented(12, QStringLiteral("<input name=\"height\" size=\"6\"   value=\"0\">Altezza cm <br>"));
    lines << indented(12, QStringLiteral("<input name=\"weight\" size=\"6\"  value=\"0\">Peso kg<br>"));
    lines << indented(14, QStringLiteral("</font> <input type=\"radio\" value=\"V1\" checked name=\"R1\">Maschio<input type=\"radio\" name=\"R1\" value=\"V2\">Femmina</font> </p>"));
    lines << indented(12, QStringLiteral("</td>"));
    // The second cell is the activity choice, radio group radio1 with the values Light, Medium,
    // Heavy and Extreme, Light starting checked. Each label runs over two or three lines, and
    // every one of them counts in the short page's line numbering.
    lines << indented(12, QStringLiteral("<td width=\"358\" height=\"88\" ><input checked name=\"radio1\" type=\"radio\" value=\"Light\"><font size=\"2\">Leggera (lavoro "));
    lines << indented(12, QStringLiteral("sedentario, molte ore al computer)<br>"));
    lines << indented(14, QStringLiteral("</font><input name=\"radio1\" type=\"radio\" value=\"Medium\"><font size=\"2\">Media (camminare, "));
    lines << indented(12, QStringLiteral("jogging, semplici percorsi in bici)</font><br>"));
    lines << indented(14, QStringLiteral("<input name=\"radio1\" type=\"radio\" value=\"Heavy\"><font size=\"2\">Pesante (mountain"));
    lines << indented(14, QStringLiteral("byke, "));
    lines << indented(12, QStringLiteral("aerobica, corsa)<br>"));
    lines << indented(14, QStringLiteral("</font><input name=\"radio1\" type=\"radio\" value=\"Extreme\"><font size=\"2\">Estremamente "));
    lines << indented(12, QStringLiteral("pesante (scalare montagne, attività ciclistica agonistica)<br>"));
    lines << indented(14, QStringLiteral("</font></font>"));
    lines << indented(12, QStringLiteral("</td>"));
    // The third cell is the sleep choice, radio group radio2. Unlike the other choices its values
    // are numbers: -100 for more than 10 hours, 0 for 9, 70 for 8, 140 for 7 and 210 for fewer
    // than 7, with 8 hours starting checked.
    lines << indented(12, QStringLiteral("<td width=\"221\" height=\"88\" >Ore"));
    lines << indented(14, QStringLiteral("di sonno<br>"));
    lines << indented(14, QStringLiteral("<input name=\"radio2\" type=\"radio\" value=\"-100\"><font size=\"2\">Più"));
    lines << indented(14, QStringLiteral("di 10<br>"));
    lines << indented(14, QStringLiteral("</font><input name=\"radio2\" type=\"radio\" value=\"0\"><font size=\"2\">9</font><br>"));
    lines << indented(14, QStringLiteral("<input name=\"radio2\" type=\"radio\" value=\"70\" checked><font size=\"2\">8<br>"));
    lines << indented(14, QStringLiteral("</font><input name=\"radio2\" type=\"radio\" value=\"140\"><font size=\"2\">7<br>"));
    lines << indented(14, QStringLiteral("</font><input name=\"radio2\" type=\"radio\" value=\"210\">Meno di <font size=\"2\">7</font></font>"));
    lines << indented(12, QStringLiteral("</td>"));
    lines << indented(2, QStringLiteral("</tr>"));
    lines << indented(0, QStringLiteral("</table>"));
    // A second table, centred under the first, holds the two buttons and the result boxes.
    lines << indented(0, QStringLiteral("<table border=\"1\" width=\"795\" height=\"129\" align=\"center\">"));
    lines << indented(2, QStringLiteral("<tr>"));
    lines << indented(12, QStringLiteral("<td width=\"338\" rowspan=\"2\"  height=\"25\">"));
    lines << indented(12, QStringLiteral("<center>"));
    lines << indented(12, QStringLiteral("<p>"));
    // Calcola hands its enclosing form to calc1 and Cancella hands it to clearForm; the ten
    // non-breaking spaces keep the two buttons apart.
    lines << indented(12, QStringLiteral("<input onClick=\"calc1(this.form)\" type=\"button\" value=\"Calcola\">&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;"));
    lines << indented(12, QStringLiteral("<input onClick=\"clearForm(this.form)\" type=\"button\" value=\"Cancella\"></font></p>"));
    lines << indented(12, QStringLiteral("</center></td>"));
    lines << indented(4, QStringLiteral("</tr>"));
    lines << indented(4, QStringLiteral("<tr>"));
    lines << indented(12, QStringLiteral("<td width=\"441\" align=\"center\" colspan=\"4\"  height=\"25\">"));
    lines << indented(14, QStringLiteral("<p align=\"center\">Fabbisogno nutrizionale"));
    lines << indented(14, QStringLiteral("giornaliero</font></p>"));
    lines << indented(12, QStringLiteral("</td>"));
    lines << indented(4, QStringLiteral("</tr>"));
    lines << indented(4, QStringLiteral("<tr>"));
    // From here the short page spaces its result cells out: more line breaks,
    // a larger kcal box on a coloured cell, and no stray "</font>" after the boxes.
    lines << indented(12, QStringLiteral("<td width=\"338\"  height=\"46\">"));
    // The estimated ideal weight is shown as a range between two boxes, pesok2 first and pesok1
    // second.
    lines << indented(14, QStringLiteral("Peso forma stimato da&nbsp; <input align=\"right\" name=\"pesok2\" size=\"6\" Value=\"0\">&nbsp;"));
    lines << indented(14, full ? QStringLiteral("a <br><input align=\"right\" name=\"pesok1\" size=\"6\" Value=\"0\">kg&nbsp;<br>")
                               : QStringLiteral("a <br><br><input align=\"right\" name=\"pesok1\" size=\"6\" Value=\"0\">&nbsp; &nbsp; kg&nbsp;<br> <br>"));
    lines << indented(14, QStringLiteral("Indice di Massa Corporea&nbsp; </font><input align=\"right\" name=\"IMC\" size=\"6\" Value=\"0\">"));
    lines << indented(14, full ? QStringLiteral("</font></td>")
                               : QStringLiteral("</font><br></td>"));
    // Only the short form gives the kcal cell a coloured background and a larger caption, and its
    // kcal box a 25-pixel font; in the short page this box line is one of the three that keep a
    // single closing blank.
    lines << indented(12, full ? QStringLiteral("<td width=\"111\" align=\"center\"  height=\"46\">Kcal/giorno <br>")
                               : QStringLiteral("<td width=\"111\" align=\"center\"  height=\"46\" bgcolor=\"#FF9933\" ><font size=\"+3\">Kcal/giorno</font> <br><br> "));
    lines << indented(12, full ? QStringLiteral("<input align=\"right\" name=\"kcal\" size=\"6\" Value=\"0\"></font></td>")
                               : QStringLiteral("<input align=\"right\" name=\"kcal\" size=\"6\" Value=\"0\" style=\"font:Verdana, Geneva, sans-serif; font-size:25px\" ><br> </td> <br>"));
    lines << indented(12, full ? QStringLiteral("<td width=\"112\" align=\"center\"  height=\"46\">Carboidrati<br>")
                               : QStringLiteral("<td width=\"112\" align=\"center\"  height=\"46\">Carboidrati<br> <br>"));
    lines << indented(14, full ? QStringLiteral("<input align=\"right\" name=\"carboidrati\" size=\"6\" Value=\"0\"></font></td>")
                               : QStringLiteral("<input align=\"right\" name=\"carboidrati\" size=\"6\" Value=\"0\"></td>"));
    lines << indented(12, QStringLiteral("<td width=\"112\" align=\"center\"  height=\"46\">Proteine<br>"));
    // The only line the short form adds; removing it or adding another shifts the form's end away
    // from the short page position held for it as a single-blank line.
    if (!full)
        lines << indented(14, QStringLiteral("<br>"));
    lines << indented(14, full ? QStringLiteral("<input align=\"right\" name=\"proteine\" size=\"6\" Value=\"0\"></font></td>")
                               : QStringLiteral("<input align=\"right\" name=\"proteine\" size=\"6\" Value=\"0\"></td>"));
    lines << indented(12, full ? QStringLiteral("<td width=\"112\" align=\"center\"  height=\"46\">Grassi<br>")
                               : QStringLiteral("<td width=\"112\" align=\"center\"  height=\"46\">Grassi<br> <br>"));
    lines << indented(14, full ? QStringLiteral("<input align=\"right\" name=\"grassi\" size=\"6\" Value=\"0\"></font></td>")
                               : QStringLiteral("<input align=\"right\" name=\"grassi\" size=\"6\" Value=\"0\"></td>"));
    lines << indented(4, QStringLiteral("</tr>"));
    lines << indented(4, QStringLiteral("<tr>"));
    // The last row spans all five result columns with one wide text box, Testo.
    lines << indented(12, QStringLiteral("<td width=\"785\"  colspan=\"5\" height=\"40\">"));
    lines << indented(14, QStringLiteral("<p align=\"center\"><input type=\"text\" name=\"Testo\" size=\"100\"></td>"));
    lines << indented(4, QStringLiteral("</tr>"));
    lines << indented(2, QStringLiteral("</table>"));
    // Closes the form this list opened, so the two buttons reach only the fields between "<form>"
    // and here.
    lines << indented(2, QStringLiteral("</form>"));
    return lines;
}

} // namespace orvia
