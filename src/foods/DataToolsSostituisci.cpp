/*
 * Normalises recipe text so that its ingredient names and quantities match those of the
 * composition and food tables. A fixed table of search-and-replace pairs is applied in order to
 * the whole text. Each pair replaces every occurrence of its search text at once and sees the
 * output of all the pairs before it, so a pair's position decides what it can still match. The
 * result is returned through senzaBlank, and PozzoDati calls this on recipe titles and texts after
 * turning apostrophes into blanks.
 */
#include "foods/DataTools.h"

#include <iterator>

namespace orvia {

namespace {

// One replacement step: every occurrence of cerca in the text becomes con.
struct Sostituzione
{
    // This is matched case-sensitively and as a plain substring, so "salvia" also matches inside a
    // longer word.
    QString cerca;
    // It may be empty, which deletes the matched text.
    QString con;
};

} // namespace

// The order of the table makes chains work. "cavolfiore" becomes "cavolo broccolo" at step 86,
// step 87 turns its "cavolo" into "cavolo broccolo" to give "cavolo broccolo broccolo", and step
// 100 folds that back to "cavolo broccolo". Likewise "cipolle di Tropea" has its "cipolle " turned
// into "cipolla" at step 97, leaving "cipolladi Tropea", which step 109 turns into "cipolla".
QString DataToolsSostituisci(const QString &testo)
{
    // Applied in this order, each on what the ones before made: a quantity
    // mark "(N g)" becomes "; N", and the names of the recipes become those
    // of the food table.
    static const Sostituzione passi[] = {
        {QStringLiteral("  "), QStringLiteral(" ")}, // 1
        {QStringLiteral(","), QStringLiteral("")}, // 2
        {QStringLiteral("à"), QStringLiteral("a")}, // 3
        {QStringLiteral("(0.5 )"), QStringLiteral("; 0,5")}, // 4
        {QStringLiteral("(0.5 bicchiere)"), QStringLiteral("; 0,5")}, // 5
        {QStringLiteral("(0.5 cucchiai)"), QStringLiteral("; 0,5")}, // 6
        {QStringLiteral("(0.5 Cucchiai)"), QStringLiteral("; 0,5")}, // 7
        {QStringLiteral("(0.5 cucchiaio)"), QStringLiteral("; 0,5")}, // 8
        {QStringLiteral("(0.5 filetti)"), QStringLiteral("; 10")}, // 9
        {QStringLiteral("(0.5 g)"), QStringLiteral("; 0,5")}, // 10
        {QStringLiteral("(1 cucchiaino)"), QStringLiteral("; 10")}, // 11
        {QStringLiteral("(1 cucchiaio)"), QStringLiteral("; 15")}, // 12
        {QStringLiteral("(1 n?°)"), QStringLiteral("; 1")}, // 13
        {QStringLiteral("(1 n?°)"), QStringLiteral("; 1 ")}, // 14
        {QStringLiteral("(6 n?°)"), QStringLiteral("; 6")}, // 15
        {QStringLiteral("pinoli (6 n?°)"), QStringLiteral("Pinoli ; 6")}, // 16
        {QStringLiteral("(1.5 cucchiaino)"), QStringLiteral("; 15")}, // 17
        {QStringLiteral("(10 g )"), QStringLiteral("; 10")}, // 18
        {QStringLiteral("(10 g)"), QStringLiteral("; 10")}, // 19
        {QStringLiteral("(100 g )"), QStringLiteral("; 100")}, // 20
        {QStringLiteral("(100 g)"), QStringLiteral("; 100")}, // 21
        {QStringLiteral("(100 ml)"), QStringLiteral("; 100")}, // 22
        {QStringLiteral("(110 g)"), QStringLiteral("; 110")}, // 23
        {QStringLiteral("(110 ml)"), QStringLiteral("; 110")}, // 24
        {QStringLiteral("(115 g)"), QStringLiteral("; 115")}, // 25
        {QStringLiteral("(120 g)"), QStringLiteral("; 120")}, // 26
        {QStringLiteral("(120 ml)"), QStringLiteral("; 120")}, // 27
        {QStringLiteral("(125 g)"), QStringLiteral("; 125")}, // 28
        {QStringLiteral("(130 g)"), QStringLiteral("; 130")}, // 29
        {QStringLiteral("(130 ml)"), QStringLiteral("; 130")}, // 30
        {QStringLiteral("(140 g)"), QStringLiteral("; 140")}, // 31
        {QStringLiteral("(140 ml)"), QStringLiteral("; 140")}, // 32
        {QStringLiteral("(15 )"), QStringLiteral("; 15")}, // 33
        {QStringLiteral("(15 cl)"), QStringLiteral("; 15")}, // 34
        {QStringLiteral("(15 g )"), QStringLiteral("; 15")}, // 35
        {QStringLiteral("(15 g)"), QStringLiteral("; 15")}, // 36
        {QStringLiteral("(150 g)"), QStringLiteral("; 150")}, // 37
        {QStringLiteral("(150 ml)"), QStringLiteral("; 150")}, // 38
        {QStringLiteral("(160 g)"), QStringLiteral("; 160")}, // 39
        {QStringLiteral("(160 ml)"), QStringLiteral("; 160")}, // 40
        {QStringLiteral("(170 ml)"), QStringLiteral("; 170")}, // 41
        {QStringLiteral("(180 g)"), QStringLiteral("; 180")}, // 42
        {QStringLiteral("(180 ml)"), QStringLiteral("; 180")}, // 43
        {QStringLiteral("(190 g)"), QStringLiteral("; 190")}, // 44
        {QStringLiteral("(2 n?°)"), QStringLiteral("; 2")}, // 45
        {QStringLiteral("(20 g)"), QStringLiteral("; 20")}, // 46
        {QStringLiteral("(200 g)"), QStringLiteral("; 200")}, // 47
        {QStringLiteral("(200 ml)"), QStringLiteral("; 200")}, // 48
        {QStringLiteral("(220 ml)"), QStringLiteral("; 220")}, // 49
        {QStringLiteral("(230 g)"), QStringLiteral("; 230")}, // 50
        {QStringLiteral("(25 g )"), QStringLiteral("; 25")}, // 51
        {QStringLiteral("(25 g)"), QStringLiteral("; 25")}, // 52
        {QStringLiteral("(3 n?°)"), QStringLiteral("; 3")}, // 53
        {QStringLiteral("(30 g)"), QStringLiteral("; 30")}, // 54
        {QStringLiteral("(35 g)"), QStringLiteral("; 35")}, // 55
        {QStringLiteral("(4 n?°)"), QStringLiteral("; 4")}, // 56
        {QStringLiteral("(40 g)"), QStringLiteral("; 40")}, // 57
        {QStringLiteral("(45 g)"), QStringLiteral("; 45")}, // 58
        {QStringLiteral("(5 g)"), QStringLiteral("; 5")}, // 59
        {QStringLiteral("(50 g)"), QStringLiteral("; 50")}, // 60
        {QStringLiteral("(55 g)"), QStringLiteral("; 55")}, // 61
        {QStringLiteral("(6 g)"), QStringLiteral("; 6")}, // 62
        {QStringLiteral("(6 n?°)"), QStringLiteral("; 6")}, // 63
        {QStringLiteral("(60 g)"), QStringLiteral("; 60")}, // 64
        {QStringLiteral("(65 g)"), QStringLiteral("; 65")}, // 65
        {QStringLiteral("(70 g)"), QStringLiteral("; 70")}, // 66
        {QStringLiteral("(75 g)"), QStringLiteral("; 75")}, // 67
        {QStringLiteral("(80 g)"), QStringLiteral("; 80")}, // 68
        {QStringLiteral("(85 g)"), QStringLiteral("; 85")}, // 69
        {QStringLiteral("(90 g)"), QStringLiteral("; 90")}, // 70
        {QStringLiteral("asparagi"), QStringLiteral("asparagi di campo")}, // 71
        {QStringLiteral("(al cartoccio)"), QStringLiteral(" al cartoccio ")}, // 72
        {QStringLiteral("rosmarino"), QStringLiteral("rosmarino fresco")}, // 73
        {QStringLiteral("salvia"), QStringLiteral("salvia fresca")}, // 74
        {QStringLiteral("menta"), QStringLiteral("menta fresca")}, // 75
        {QStringLiteral("(ammollate surgelate o fresche)"), QStringLiteral("")}, // 76
        {QStringLiteral("(ammollati surgelati o freschi)"), QStringLiteral("")}, // 77
        {QStringLiteral("cocomero (anguria)"), QStringLiteral("cocomero ")}, // 78
        {QStringLiteral("(o in scatola)"), QStringLiteral(" o in scatola ")}, // 79
        {QStringLiteral("(q.b. )"), QStringLiteral(";  2")}, // 80
        {QStringLiteral("(q.b. cucchiaio)"), QStringLiteral(";  5")}, // 81
        {QStringLiteral("(q.b. g)"), QStringLiteral("; 20")}, // 82
        {QStringLiteral("(q.b. g)"), QStringLiteral("; 20")}, // 83
        {QStringLiteral("arance"), QStringLiteral("Arancia")}, // 84
        {QStringLiteral("pangrattato"), QStringLiteral("pane grattugiato")}, // 85
        {QStringLiteral("cavolfiore"), QStringLiteral("cavolo broccolo")}, // 86
        {QStringLiteral("cavolo"), QStringLiteral("cavolo broccolo")}, // 87
        {QStringLiteral("broccoletti"), QStringLiteral("broccolo a testa")}, // 88
        {QStringLiteral("finocchi"), QStringLiteral("finocchio")}, // 89
        {QStringLiteral("aglio "), QStringLiteral("Aglio fresco")}, // 90
        {QStringLiteral("prezzemolo "), QStringLiteral("prezzemolo fresco")}, // 91
        {QStringLiteral("basilico "), QStringLiteral("basilico fresco")}, // 92
        {QStringLiteral("timo "), QStringLiteral("timo fresco")}, // 93
        {QStringLiteral("soia granulare"), QStringLiteral("soia germogli")}, // 94
        {QStringLiteral("ricotta "), QStringLiteral("ricotta di vacca")}, // 95
        {QStringLiteral("Fagioli e cipolla "), QStringLiteral("Fagioli e cipolle")}, // 96
        {QStringLiteral("cipolle "), QStringLiteral("cipolla")}, // 97
        {QStringLiteral("mais bollito  o in scatola"), QStringLiteral("mais dolce in scatola")}, // 98
        {QStringLiteral("fagioli  ammollati, surgelati o freschi"), QStringLiteral("fagioli")}, // 99
        {QStringLiteral("cavolo broccolo broccolo"), QStringLiteral("cavolo broccolo")}, // 100
        {QStringLiteral("broccoli"), QStringLiteral("broccolo a testa")}, // 101
        {QStringLiteral("alici"), QStringLiteral("acciughe o alici")}, // 102
        {QStringLiteral("uova"), QStringLiteral("uova di gallina")}, // 103
        {QStringLiteral("tonno al naturale"), QStringLiteral("tonno naturale")}, // 104
        {QStringLiteral("seppie"), QStringLiteral("seppia")}, // 105
        {QStringLiteral("ceci  ammollati, surgelati o freschi"), QStringLiteral("ceci")}, // 106
        {QStringLiteral("pancetta affumicata"), QStringLiteral("pancetta affumicata o bacon")}, // 107
        {QStringLiteral("erba cipollina"), QStringLiteral("erba cipollina fresca")}, // 108
        {QStringLiteral("cipolladi Tropea"), QStringLiteral("cipolla")}, // 109
        {QStringLiteral(" ammollate, surgelate o fresche"), QStringLiteral("")}, // 110
        {QStringLiteral("cipollotti"), QStringLiteral("cipollotto")}, // 111
        {QStringLiteral("lattughino"), QStringLiteral("lattuga")}, // 112
        {QStringLiteral("pomodori pachino"), QStringLiteral("pomodori maturi")}, // 113
        {QStringLiteral("vitella"), QStringLiteral("vitello carne magra")}, // 114
        {QStringLiteral(" macinata"), QStringLiteral("")}, // 115
    };
    // The input is copied, so the caller's text is left as it was.
    QString result = testo;
    // std::size gives the table's entry count at compile time. Quantity marks are handled before
    // the name fixes, which lets the blank before a mark reach the name steps. "aglio (5 g)"
    // becomes "aglio ; 5" at step 59 and then "Aglio fresco; 5" at step 90, whose search text
    // needs that trailing blank. "(5 g)" does not touch "(50 g)", since the ")" must follow the
    // "g" directly.
    for (std::size_t i = 0; i < std::size(passi); ++i) {
        // Step 99 works on the text without its outer blanks.
        if (i == 98)
            result = DataTools::senzaBlank(result);
        // QString::replace scans left to right without overlap and does not rescan what it has
        // just inserted. Step 1 therefore turns three blanks into two, since the scan resumes
        // after each match, and the "asparagi di campo" written by step 71 is not expanded again
        // by that same step. Commas that later steps add, as in "; 0,5", are kept because step 2
        // has already run.
        result.replace(passi[i].cerca, passi[i].con);
    }
    // Outer blanks left by the steps, such as those step 72 puts around "al cartoccio" at the end
    // of a line, are removed before the text is returned.
    return DataTools::senzaBlank(result);
}

} // namespace orvia
