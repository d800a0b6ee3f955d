/*
 * Checks the two calorie pages the program writes by reading each back once and comparing page
 * lines with the text quoted here. WrittenPages writes the short page and reads it, then writes
 * the full page to the same path and reads that, and keeps both as static pages that every test
 * shares. Each QuotedLine gives a page line number, its leading blanks and its text. quoted()
 * rebuilds the line, and each test appends the closing blanks the writer leaves: one on the full
 * page, two on most short-page lines. Other tests check whole ranges instead: the script block,
 * the introduction cell, the two forms, and the head the short page shares with the full one.
 */
#include "WrittenPage.h"

#include "calcpage/CaloriePage.h"
#include "platform/ProgramFolder.h"
#include "platform/testing/TestServices.h"

#include <QDir>

#include <gtest/gtest.h>

using orvia::pagetest::WrittenPage;
using orvia::platform::testing::TestServices;

namespace {

// A page line as quoted for the page: its number, the blanks before its text
// and the text, without the closing blanks.
struct QuotedLine
{
    // Page line counted from 1, except in quotedLastLines, where it counts from the first of the
    // page's last 46 lines.
    int number;
    // Number of leading spaces, which quoted() puts back before text.
    int blanks;
    // Read as UTF-8, so accented text such as Età must equal the page line after readWrittenPage
    // has decoded it.
    const char *text;
};

// Rebuilds the line without its closing blanks: {235, 2, "<tr>"} gives "  <tr>". The tests then
// append one blank for the full page, or two for most short-page lines.
QString quoted(const QuotedLine &line)
{
    return QString(line.blanks, QLatin1Char(' ')) + QString::fromUtf8(line.text);
}

// The full page's head, body start, introduction frame and daily-need form.
const QuotedLine quotedFullLines[] = {
    {1, 0, R"x(<html>)x"},
    {2, 0, R"x(<head>)x"},
    {3, 0, R"x(<meta http-equiv="Content-Type" content="text/html; charset=windows-1252">)x"},
    {4, 0, R"x(<meta name="GENERATOR" content="Microsoft FrontPage 5.0">)x"},
    {5, 0, R"x(<meta name="ProgId" content="FrontPage.Editor.Document">)x"},
    {6, 0, R"x(<title>Calcolo fabbisogno calorico</title>)x"},
    {7, 0, R"x(</head>)x"},
    {229, 0, R"x(<body >)x"},
    {230, 0, R"x(<center>)x"},
    {232, 0, R"x(<br><br><br>)x"},
    {233, 0, R"x(<br><br><br>)x"},
    {234, 0, R"x(<table border="1" width="800" align="center">)x"},
    {235, 2, R"x(<tr>)x"},
    {236, 4, R"x(<td width="100%" align="center"><font size="7" ><b>Due conti per la orvia</b></font></td>)x"},
    {237, 2, R"x(</tr>)x"},
    {238, 2, R"x(<tr>)x"},
    {275, 2, R"x(</tr>)x"},
    {276, 0, R"x(</table>)x"},
    {277, 0, R"x(<form>)x"},
    {278, 0, R"x(<table border="1" width="796" bordercolor="#C0C0C0" align="center">)x"},
    {279, 2, R"x(<tr>)x"},
    {280, 12, R"x(<td width="195" height="88" ><p><input name="age" size="6"  value="0">Età in anni <br>)x"},
    {281, 12, R"x(<input name="height" size="6"   value="0">Altezza cm <br>)x"},
    {282, 12, R"x(<input name="weight" size="6"  value="0">Peso kg<br>)x"},
    {283, 14, R"x(</font> <input type="radio" value="V1" checked name="R1">Maschio<input type="radio" name="R1" value="V2">Femmina</font> </p>)x"},
    {284, 12, R"x(</td>)x"},
    {285, 12, R"x(<td width="358" height="88" ><input checked name="radio1" type="radio" value="Light"><font size="2">Leggera (lavoro )x"},
    {286, 12, R"x(sedentario, molte ore al computer)<br>)x"},
    {287, 14, R"x(</font><input name="radio1" type="radio" value="Medium"><font size="2">Media (camminare, )x"},
    {288, 12, R"x(jogging, semplici percorsi in bici)</font><br>)x"},
    {289, 14, R"x(<input name="radio1" type="radio" value="Heavy"><font size="2">Pesante (mountain)x"},
    {290, 14, R"x(byke, )x"},
    {291, 12, R"x(aerobica, corsa)<br>)x"},
    {292, 14, R"x(</font><input name="radio1" type="radio" value="Extreme"><font size="2">Estremamente )x"},
    {293, 12, R"x(pesante (scalare montagne, attività ciclistica agonistica)<br>)x"},
    {294, 14, R"x(</font></font>)x"},
    {295, 12, R"x(</td>)x"},
    {296, 12, R"x(<td width="221" height="88" >Ore)x"},
    {297, 14, R"x(di sonno<br>)x"},
    {298, 14, R"x(<input name="radio2" type="radio" value="-100"><font size="2">Più)x"},
    {299, 14, R"x(di 10<br>)x"},
    {300, 14, R"x(</font><input name="radio2" type="radio" value="0"><font size="2">9</font><br>)x"},
    {301, 14, R"x(<input name="radio2" type="radio" value="70" checked><font size="2">8<br>)x"},
    {302, 14, R"x(</font><input name="radio2" type="radio" value="140"><font size="2">7<br>)x"},
    {303, 14, R"x(</font><input name="radio2" type="radio" value="210">Meno di <font size="2">7</font></font>)x"},
    {304, 12, R"x(</td>)x"},
    {305, 2, R"x(</tr>)x"},
    {306, 0, R"x(</table>)x"},
    {307, 0, R"x(<table border="1" width="795" height="129" align="center">)x"},
    {308, 2, R"x(<tr>)x"},
    {309, 12, R"x(<td width="338" rowspan="2"  height="25">)x"},
    {310, 12, R"x(<center>)x"},
    {311, 12, R"x(<p>)x"},
    {312, 12, R"x(<input onClick="calc1(this.form)" type="button" value="Calcola">&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;)x"},
    {313, 12, R"x(<input onClick="clearForm(this.form)" type="button" value="Cancella"></font></p>)x"},
    {314, 12, R"x(</center></td>)x"},
    {315, 4, R"x(</tr>)x"},
    {316, 4, R"x(<tr>)x"},
    {317, 12, R"x(<td width="441" align="center" colspan="4"  height="25">)x"},
    {318, 14, R"x(<p align="center">Fabbisogno nutrizionale)x"},
    {319, 14, R"x(giornaliero</font></p>)x"},
    {320, 12, R"x(</td>)x"},
    {321, 4, R"x(</tr>)x"},
    {322, 4, R"x(<tr>)x"},
    {323, 12, R"x(<td width="338"  height="46">)x"},
    {324, 14, R"x(Peso forma stimato da&nbsp; <input align="right" name="pesok2" size="6" Value="0">&nbsp;)x"},
    {325, 14, R"x(a <br><input align="right" name="pesok1" size="6" Value="0">kg&nbsp;<br>)x"},
    {326, 14, R"x(Indice di Massa Corporea&nbsp; </font><input align="right" name="IMC" size="6" Value="0">)x"},
    {327, 14, R"x(</font></td>)x"},
    {328, 12, R"x(<td width="111" align="center"  height="46">Kcal/giorno <br>)x"},
    {329, 12, R"x(<input align="right" name="kcal" size="6" Value="0"></font></td>)x"},
    {330, 12, R"x(<td width="112" align="center"  height="46">Carboidrati<br>)x"},
    {331, 14, R"x(<input align="right" name="carboidrati" size="6" Value="0"></font></td>)x"},
    {332, 12, R"x(<td width="112" align="center"  height="46">Proteine<br>)x"},
    {333, 14, R"x(<input align="right" name="proteine" size="6" Value="0"></font></td>)x"},
    {334, 12, R"x(<td width="112" align="center"  height="46">Grassi<br>)x"},
    {335, 14, R"x(<input align="right" name="grassi" size="6" Value="0"></font></td>)x"},
    {336, 4, R"x(</tr>)x"},
    {337, 4, R"x(<tr>)x"},
    {338, 12, R"x(<td width="785"  colspan="5" height="40">)x"},
    {339, 14, R"x(<p align="center"><input type="text" name="Testo" size="100"></td>)x"},
    {340, 4, R"x(</tr>)x"},
    {341, 2, R"x(</table>)x"},
    {342, 2, R"x(</form>)x"},
};

// The short page from the body on, every line of it.
const QuotedLine quotedShortLines[] = {
    {229, 0, R"x(<body >)x"},
    {230, 0, R"x(<center>)x"},
    {231, 0, R"x(<br><br><br>)x"},
    {232, 0, R"x(<table border="1" width="800" align="center">)x"},
    {233, 2, R"x(<tr bgcolor="#FF9933">)x"},
    {234, 4, R"x(<td width="100%" align="center"><font size="7" ><b>Calcola le tue Kcal per la orvia</b></font><br> <br></td>)x"},
    {235, 2, R"x(</tr>)x"},
    {236, 0, R"x(</table>)x"},
    {237, 0, R"x(<form>)x"},
    {238, 0, R"x(<table border="1" width="796" bordercolor="#C0C0C0" align="center">)x"},
    {239, 2, R"x(<tr>)x"},
    {240, 12, R"x(<td width="195" height="88" ><p><input name="age" size="6"  value="0">Età in anni <br>)x"},
    {241, 12, R"x(<input name="height" size="6"   value="0">Altezza cm <br>)x"},
    {242, 12, R"x(<input name="weight" size="6"  value="0">Peso kg<br>)x"},
    {243, 14, R"x(</font> <input type="radio" value="V1" checked name="R1">Maschio<input type="radio" name="R1" value="V2">Femmina</font> </p>)x"},
    {244, 12, R"x(</td>)x"},
    {245, 12, R"x(<td width="358" height="88" ><input checked name="radio1" type="radio" value="Light"><font size="2">Leggera (lavoro )x"},
    {246, 12, R"x(sedentario, molte ore al computer)<br>)x"},
    {247, 14, R"x(</font><input name="radio1" type="radio" value="Medium"><font size="2">Media (camminare, )x"},
    {248, 12, R"x(jogging, semplici percorsi in bici)</font><br>)x"},
    {249, 14, R"x(<input name="radio1" type="radio" value="Heavy"><font size="2">Pesante (mountain)x"},
    {250, 14, R"x(byke, )x"},
    {251, 12, R"x(aerobica, corsa)<br>)x"},
    {252, 14, R"x(</font><input name="radio1" type="radio" value="Extreme"><font size="2">Estremamente )x"},
    {253, 12, R"x(pesante (scalare montagne, attività ciclistica agonistica)<br>)x"},
    {254, 14, R"x(</font></font>)x"},
    {255, 12, R"x(</td>)x"},
    {256, 12, R"x(<td width="221" height="88" >Ore)x"},
    {257, 14, R"x(di sonno<br>)x"},
    {258, 14, R"x(<input name="radio2" type="radio" value="-100"><font size="2">Più)x"},
    {259, 14, R"x(di 10<br>)x"},
    {260, 14, R"x(</font><input name="radio2" type="radio" value="0"><font size="2">9</font><br>)x"},
    {261, 14, R"x(<input name="radio2" type="radio" value="70" checked><font size="2">8<br>)x"},
    {262, 14, R"x(</font><input name="radio2" type="radio" value="140"><font size="2">7<br>)x"},
    {263, 14, R"x(</font><input name="radio2" type="radio" value="210">Meno di <font size="2">7</font></font>)x"},
    {264, 12, R"x(</td>)x"},
    {265, 2, R"x(</tr>)x"},
    {266, 0, R"x(</table>)x"},
    {267, 0, R"x(<table border="1" width="795" height="129" align="center">)x"},
    {268, 2, R"x(<tr>)x"},
    {269, 12, R"x(<td width="338" rowspan="2"  height="25">)x"},
    {270, 12, R"x(<center>)x"},
    {271, 12, R"x(<p>)x"},
    {272, 12, R"x(<input onClick="calc1(this.form)" type="button" value="Calcola">&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;)x"},
    {273, 12, R"x(<input onClick="clearForm(this.form)" type="button" value="Cancella"></font></p>)x"},
    {274, 12, R"x(</center></td>)x"},
    {275, 4, R"x(</tr>)x"},
    {276, 4, R"x(<tr>)x"},
    {277, 12, R"x(<td width="441" align="center" colspan="4"  height="25">)x"},
    {278, 14, R"x(<p align="center">Fabbisogno nutrizionale)x"},
    {279, 14, R"x(giornaliero</font></p>)x"},
    {280, 12, R"x(</td>)x"},
    {281, 4, R"x(</tr>)x"},
    {282, 4, R"x(<tr>)x"},
    {283, 12, R"x(<td width="338"  height="46">)x"},
    {284, 14, R"x(Peso forma stimato da&nbsp; <input align="right" name="pesok2" size="6" Value="0">&nbsp;)x"},
    {285, 14, R"x(a <br><br><input align="right" name="pesok1" size="6" Value="0">&nbsp; &nbsp; kg&nbsp;<br> <br>)x"},
    {286, 14, R"x(Indice di Massa Corporea&nbsp; </font><input align="right" name="IMC" size="6" Value="0">)x"},
    {287, 14, R"x(</font><br></td>)x"},
    {288, 12, R"x(<td width="111" align="center"  height="46" bgcolor="#FF9933" ><font size="+3">Kcal/giorno</font> <br><br> )x"},
    {289, 12, R"x(<input align="right" name="kcal" size="6" Value="0" style="font:Verdana, Geneva, sans-serif; font-size:25px" ><br> </td> <br>)x"},
    {290, 12, R"x(<td width="112" align="center"  height="46">Carboidrati<br> <br>)x"},
    {291, 14, R"x(<input align="right" name="carboidrati" size="6" Value="0"></td>)x"},
    {292, 12, R"x(<td width="112" align="center"  height="46">Proteine<br>)x"},
    {293, 14, R"x(<br>)x"},
    {294, 14, R"x(<input align="right" name="proteine" size="6" Value="0"></td>)x"},
    {295, 12, R"x(<td width="112" align="center"  height="46">Grassi<br> <br>)x"},
    {296, 14, R"x(<input align="right" name="grassi" size="6" Value="0"></td>)x"},
    {297, 4, R"x(</tr>)x"},
    {298, 4, R"x(<tr>)x"},
    {299, 12, R"x(<td width="785"  colspan="5" height="40">)x"},
    {300, 14, R"x(<p align="center"><input type="text" name="Testo" size="100"></td>)x"},
    {301, 4, R"x(</tr>)x"},
    {302, 2, R"x(</table>)x"},
    {303, 2, R"x(</form>)x"},
    {304, 0, R"x(<br> <center><h2>Riporta i dati delle KCAL/Giorno nella procedura </h2></center> <br> <br> <br> <br> <br> <br>)x"},
    {305, 0, R"x(</body>)x"},
    {306, 0, R"x(</html>)x"},
};

// The last 46 lines of the full page, numbered from the first of them.
const QuotedLine quotedLastLines[] = {
    {1, 4, R"x(<tr>)x"},
    {2, 6, R"x(<td width="802" height="20">)x"},
    {3, 8, R"x(<p align="center"><input onClick="calc2(this.form)" type="button" value="Calcola"></p>)x"},
    {4, 6, R"x(</td>)x"},
    {5, 4, R"x(</tr>)x"},
    {6, 4, R"x(<tr>)x"},
    {7, 6, R"x(<td width="802" height="19">Ed ecco i risultati:</td>)x"},
    {8, 4, R"x(</tr>)x"},
    {9, 4, R"x(<tr>)x"},
    {10, 6, R"x(<td width="802" height="93">)x"},
    {11, 8, R"x(<table border="1" width="100%" height="89">)x"},
    {12, 10, R"x(<tr>)x"},
    {13, 12, R"x(<td align="center" height="29"  rowspan="2">)x"},
    {14, 14, R"x(<p align="left">Il tuo apporto nutritivo)x"},
    {15, 14, R"x(quotidiano, ottenuto sommando il contributo dei diversi pasti)x"},
    {16, 14, R"x(giornalieri è così distribuito:</font></td>)x"},
    {17, 12, R"x(<td width="60" align="center" >Acqua</font></td>)x"},
    {18, 12, R"x(<td width="60" align="center" >Kcal.</font></td>)x"},
    {19, 12, R"x(<td width="60" align="center" >Carboidrati</font></td>)x"},
    {20, 12, R"x(<td width="60" align="center" >Proteine</font></td>)x"},
    {21, 12, R"x(<td width="60" align="center" >Grassi</font></td>)x"},
    {22, 10, R"x(</tr>)x"},
    {23, 10, R"x(<tr>)x"},
    {24, 12, R"x(<td width="60" align="center" ><input name="toth" size="6" Value="0"></font> </td>)x"},
    {25, 12, R"x(<td width="60" align="center" ><input name="totk" size="6" Value="0"></font> </td>)x"},
    {26, 12, R"x(<td width="60" align="center" ><input name="totc" size="6" Value="0"></font> </td>)x"},
    {27, 12, R"x(<td width="60" align="center" ><input name="totp" size="6" Value="0"></font> </td>)x"},
    {28, 12, R"x(<td width="60" align="center" ><input name="totf" size="6" Value="0"></font> </td>)x"},
    {29, 10, R"x(</tr>)x"},
    {30, 10, R"x(<tr>)x"},
    {31, 12, R"x(<td height="23"  colspan="6">)x"},
    {32, 14, R"x(<p align="left">Mantenendo questo regime)x"},
    {33, 14, R"x(alimentare otterrai <input name="aumdim" size="16"> di circa <input name="ksett" size="6" Value="0">)x"},
    {34, 14, R"x(kg a settimana</font></p>)x"},
    {35, 1, R"x(</td>)x"},
    {36, 10, R"x(</tr>)x"},
    {37, 10, R"x(<tr>)x"},
    {38, 12, R"x(<td height="19"  colspan="6"><input name="testo2" size="100"></font></td>)x"},
    {39, 10, R"x(</tr>)x"},
    {40, 8, R"x(</table>)x"},
    {41, 6, R"x(</td>)x"},
    {42, 4, R"x(</tr>)x"},
    {43, 2, R"x(</table>)x"},
    {44, 1, R"x(<br> <br> <br> <br> <br> <br> <br>)x"},
    {45, 0, R"x(</body>)x"},
    {46, 0, R"x(</html>)x"},
};

// Both pages written once into a fresh program folder.
class WrittenPages : public ::testing::Test
{
protected:
    // Runs once for the whole suite. Both writers write to the same calorie page path, so the
    // short page must be read before writeFullPage replaces it. Reading in the other order would
    // give the full page twice.
    static void SetUpTestSuite()
    {
        // Local services supply the folder, launcher and dialogs the writers take. They end with
        // this function, while the pages read through them are kept as copies.
        TestServices t;
        QDir(t.dir.path()).mkdir(QStringLiteral("Documenti"));
        const QString path = t.folder.path(orvia::caloriePagePath);
        ASSERT_TRUE(orvia::writeShortPage(t.folder, t.launcher, t.dialogs));
        // Heap pages held in static pointers, so every test reads the same two pages without
        // writing them again.
        shortPage = new WrittenPage(orvia::pagetest::readWrittenPage(path));
        ASSERT_TRUE(orvia::writeFullPage(t.folder, t.launcher, t.dialogs));
        fullPage = new WrittenPage(orvia::pagetest::readWrittenPage(path));
    }
    static void TearDownTestSuite()
    {
        // Frees both pages after the suite's last test. The pointers are not reset, so nothing may
        // use them after this.
        delete fullPage;
        delete shortPage;
    }

    static inline WrittenPage *fullPage = nullptr;
    static inline WrittenPage *shortPage = nullptr;
};

// Every quoted full-page line must match exactly, with its leading blanks and one closing blank,
// and the streamed number names the failing line. Page lines the table leaves out, 8 to 228, 231
// and 239 to 274, are checked by other tests.
TEST_F(WrittenPages, fullPage_quotedLines_standAtTheirNumbersWithOneClosingBlank)
{
    for (const QuotedLine &line : quotedFullLines)
        EXPECT_EQ(fullPage->line(line.number), quoted(line) + QLatin1Char(' ')) << "line " << line.number;
}

TEST_F(WrittenPages, fullPage_endsWithTheResultsTableAndTheEndOfThePage)
{
    const qsizetype first = fullPage->lines.size() - 46;
    for (const QuotedLine &line : quotedLastLines)
        EXPECT_EQ(fullPage->lines.at(first + line.number - 1), quoted(line) + QLatin1Char(' ')) << "line " << line.number;
    // Checks the raw bytes as well, since the lines have lost their CR LF: the file must end right
    // after </html>, its one closing blank and CR LF.
    EXPECT_TRUE(fullPage->bytes.endsWith("</html> \r\n"));
}

TEST_F(WrittenPages, fullPage_scriptFunctions_beginAndEndOnTheirLines)
{
    const struct {
        int first;
        const char *start;
        int last;
    } functions[] = {
        {9, "function calc1(form) {", 77},
        {78, "function clearForm(form) {", 91},
        {92, "function estrai(SA) {", 103},
        {104, "function calc2(form) {", 227},
    };
    EXPECT_EQ(fullPage->line(8), QStringLiteral("<SCRIPT language=JavaScript> "));
    for (const auto &function : functions) {
        EXPECT_EQ(fullPage->line(function.first), QString::fromUtf8(function.start) + QLatin1Char(' '));
        EXPECT_EQ(fullPage->line(function.last), QStringLiteral("} ")) << "line " << function.last;
    }
    EXPECT_EQ(fullPage->line(228), QStringLiteral("</SCRIPT> "));
    // trimmed() makes a line of only blanks count as empty, so a blank line anywhere inside the
    // script fails here.
    for (int n = 9; n <= 227; ++n)
        EXPECT_FALSE(fullPage->line(n).trimmed().isEmpty()) << "line " << n;
}

TEST_F(WrittenPages, fullPage_introduction_isOneProseCellOverLines239To274)
{
    EXPECT_TRUE(fullPage->line(231).startsWith(QStringLiteral("<a href=\"")));
    EXPECT_TRUE(fullPage->line(231).contains(QStringLiteral("target=\"_new\"")));
    EXPECT_TRUE(fullPage->line(239).startsWith(QStringLiteral("    <td width=\"100%\">")));
    // The cell's opening line must also carry text: it must be longer than the bare opening tag
    // with its closing blank.
    EXPECT_GT(fullPage->line(239).size(), QStringLiteral("    <td width=\"100%\"> ").size());
    for (int n = 240; n <= 274; ++n)
        EXPECT_TRUE(fullPage->line(n).startsWith(QString(6, QLatin1Char(' ')))) << "line " << n;
    EXPECT_TRUE(fullPage->line(274).endsWith(QStringLiteral("</td> ")));
    // No line before 274 closes a cell, so the cell that opens on 239 runs on to 274 as a single
    // cell.
    for (int n = 239; n <= 273; ++n)
        EXPECT_FALSE(fullPage->line(n).contains(QStringLiteral("</td>"))) << "line " << n;
}

TEST_F(WrittenPages, fullPage_mealDiary_opensAfterTheDailyNeedFormWhichAloneIsClosed)
{
    EXPECT_EQ(fullPage->line(343), QStringLiteral("  <table border=\"1\" width=\"800\" align=\"center\"> "));
    EXPECT_TRUE(fullPage->line(345).startsWith(QStringLiteral("      <td width=\"802\" height=\"95\">")));
    QList<int> closings;
    QList<int> openings;
    // Collects the 1-based numbers of the lines that hold a form tag. A line holding both tags
    // would be counted in both lists.
    for (int n = 1; n <= fullPage->lines.size(); ++n) {
        if (fullPage->line(n).contains(QStringLiteral("</form>")))
            closings << n;
        if (fullPage->line(n).contains(QStringLiteral("<form>")))
            openings << n;
    }
    // Only the daily-need form is closed. The second form opening never gets a matching </form>.
    EXPECT_EQ(closings, QList<int>{342});
    ASSERT_EQ(openings.size(), 2);
    EXPECT_EQ(openings[0], 277);
    // The second form must open on a line of its own, indented by four blanks.
    EXPECT_EQ(fullPage->line(openings[1]), QStringLiteral("    <form> "));
    // indexOf gives a 0-based index, while openings holds 1-based numbers. So this passes only
    // when at least one line separates the form opening from the A1 list. If no A1 line exists,
    // indexOf gives -1 and the check fails.
    EXPECT_LT(openings[1], fullPage->lines.indexOf(QStringLiteral("            <td  height=\"24\"><select size=\"1\" name=\"A1\"> ")));
}

TEST_F(WrittenPages, shortPage_holds306LinesAsQuoted)
{
    // ASSERT stops the test on a different count, since each quoted number below would then point
    // at a shifted line.
    ASSERT_EQ(shortPage->lines.size(), 306);
    for (const QuotedLine &line : quotedShortLines) {
        const bool single = line.number == 289 || line.number == 292 || line.number == 303;
        EXPECT_EQ(shortPage->line(line.number), quoted(line) + (single ? QStringLiteral(" ") : QStringLiteral("  ")))
            << "line " << line.number;
    }
    EXPECT_TRUE(shortPage->bytes.endsWith("</html>  \r\n"));
}

TEST_F(WrittenPages, shortPage_hasNoMealDiary_soNothingRunsCalc2OrEstrai)
{
    for (int n = 229; n <= shortPage->lines.size(); ++n) {
        EXPECT_FALSE(shortPage->line(n).contains(QStringLiteral("calc2"))) << "line " << n;
        EXPECT_FALSE(shortPage->line(n).contains(QStringLiteral("estrai"))) << "line " << n;
        EXPECT_FALSE(shortPage->line(n).contains(QStringLiteral("<select"))) << "line " << n;
    }
    EXPECT_EQ(shortPage->lines.count(QStringLiteral("<form>  ")), 1);
}

TEST_F(WrittenPages, shortPage_headAndScript_areTheFullPagesWithOneBlankMore)
{
    // Guards the loop so that line(n) is never asked for past the end of a shorter page.
    ASSERT_GE(shortPage->lines.size(), 228);
    // Each head and script line must be identical, except that the short page carries one extra
    // closing blank.
    for (int n = 1; n <= 228; ++n)
        EXPECT_EQ(shortPage->line(n), fullPage->line(n) + QLatin1Char(' ')) << "line " << n;
}

TEST_F(WrittenPages, shortPage_formLinesMarkedTheSame_matchTheFullPagesForm)
{
    // Short page lines 237-303 against full page lines 277-342; the short
    // page has one line more (293) and its own text on seven others.
    const QList<int> ownText = {285, 287, 288, 289, 290, 291, 293, 294, 295, 296};
    // ownText lines are skipped; every other line of the short form is compared with its partner
    // on the full page.
    for (int n = 237; n <= 303; ++n) {
        if (ownText.contains(n))
            continue;
        const int full = n <= 292 ? n + 40 : n + 39;
        // Trimming ignores indentation and closing blanks, so only the text must agree.
        EXPECT_EQ(shortPage->line(n).trimmed(), fullPage->line(full).trimmed()) << "line " << n;
    }
}

} // namespace
