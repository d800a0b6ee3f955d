/*
 * Browser tests for the generated calorie pages. Each test writes the full and short pages into a
 * fresh temporary folder, then runs its visits in one BrowserHarness call. The visits share the
 * JavaScript helpers defined here. Tables of daily-need cases and meal-diary cases are turned into
 * one driver per case, and results come back in case order, so result i belongs to case i. Further
 * tests check the meal diary form as a fresh page builds it, and the page's estrai function on
 * food codes taken from list B7.
 */
#include "BrowserHarness.h"

#include "calcpage/CaloriePage.h"
#include "platform/TextFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <exception>
#include <iterator>
#include <vector>

using orvia::browsertest::BrowserHarness;
using orvia::browsertest::Visit;
using orvia::browsertest::VisitResult;

namespace {

// Written in SetUp and named again by each visit, so both must use the same file names.
const QString fullPageFile = QStringLiteral("Orvia.html");
const QString shortPageFile = QStringLiteral("OrviaCorta.html");

// Drives the two forms of the calorie pages. The daily-need form is the
// page's first form, the meal diary its second; "need" steps set only the
// fields they name (sex, activity and sleep by button position) and press
// the daily-need "Calcola" after each step.
const char *const driverHelpers = R"js(
var needBoxes = ["kcal", "carboidrati", "proteine", "grassi", "pesok2", "pesok1", "IMC", "Testo"];
function press(doc, call) {
  var button = doc.querySelector('input[type="button"][onclick^="' + call + '"]');
  if (!button) throw new Error("no button runs " + call);
  button.click();
}
function setNeed(form, step) {
  ["age", "height", "weight"].forEach(function (name) {
    if (step[name] !== undefined) form.elements[name].value = step[name];
  });
  if (step.sex !== undefined) form.elements["R1"][step.sex].click();
  if (step.activity !== undefined) form.elements["radio1"][step.activity].click();
  if (step.sleep !== undefined) form.elements["radio2"][step.sleep].click();
}
function computeNeed(doc, steps) {
  steps.forEach(function (step) { setNeed(doc.forms[0], step); press(doc, "calc1"); });
}
function checkedAt(form, name) {
  var buttons = form.elements[name];
  for (var i = 0; i < buttons.length; i++) if (buttons[i].checked) return i;
  return -1;
}
function values(form, names) {
  var out = {};
  names.forEach(function (name) { out[name] = form.elements[name].value; });
  return out;
}
// Boxes of the form by name; "win.x" reads the page-wide value x instead.
function shown(win, form, names) {
  var out = {};
  names.forEach(function (name) {
    out[name] = name.indexOf("win.") === 0 ? String(win[name.slice(4)]) : form.elements[name].value;
  });
  return out;
}
function choose(form, list, food) {
  var select = form.elements[list];
  for (var i = 0; i < select.options.length; i++) {
    if (select.options[i].text === food) { select.selectedIndex = i; return; }
  }
  throw new Error(list + " offers no " + food);
}
)js";

// The advice texts of the daily-need calculator, by row.
const char *const advice[] = {
    "",
    "Questa tabella non ha valore per i bambini al di sotto dei dieci anni",
    "Non avete problemi di peso, ma sarebbe comunque bene fare un po' di attività fisica",
    "Non avete problemi di peso, un po' di attività fisica sotto controllo medico potrebbe esservi utile",
    "Siete in ottima forma, continuate così",
    "Siete sovrappeso, dovreste fare un po' di attività fisica e controllare la vostra alimentazione",
    "Siete sovrappeso, dovreste controllare la vostra alimentazione",
    "Siete sovrappeso, rivolgetevi ad un medico che vi consigli, se è il caso, orvia e attività fisica",
    "Siete molto in sovrappeso, dovete necessariamente controllare la vostra orvia e fare attività fisica",
    "Siete sotto peso, dovreste fare più attività fisica e aumentare l'apporto calorico dei vostri pasti",
    "Siete sotto peso, dovreste aumentare l'apporto calorico dei vostri pasti",
    "Siete troppo sotto peso, consultate un medico",
};

// A daily-need computation: steps as a JavaScript array for computeNeed, then
// the boxes as the browser shows them (nullptr: not checked) and the advice row.
struct NeedCase
{
    // Used as the SCOPED_TRACE label.
    const char *what;
    // A JavaScript array literal of steps, pasted as is into computeNeed.
    const char *steps;
    // The expected texts of the boxes; nullptr skips a box.
    const char *kcal, *carboidrati, *proteine, *grassi, *pesok2, *pesok1, *imc;
    // Index into advice for the expected Testo text.
    int adviceRow;
};

// The first case presses Calcola on the loaded values. The index cases sit on boundaries: 108 kg
// at 2.00 m gives 27, and 40.5 kg at 1.50 m gives 18. A height of 0 gives Infinity. The last
// case's second step changes only the weight to "70,5", which turns the numeric boxes to NaN but
// keeps advice row 2 from its first step.
const NeedCase needCases[] = {
    {"the page as loaded", "[{}]", "157", "23.55", "5.89", "4.36", "0", "0", "NaN", 1},
    {"40 y male 175 cm 70 kg, light, 8 h", R"([{age: "40", height: "175", weight: "70"}])", "2187", "328.05",
     "82.01", "60.8", "66.5", "69.8", "22.9", 2},
    {"35 y female 165 cm 60 kg, medium, 7 h",
     R"([{age: "35", height: "165", weight: "60", sex: 1, activity: 1, sleep: 3}])", "2025", "303.75", "75.94",
     "56.29", "53.6", "56.6", "22", 6},
    {"index exactly 27, target 22, under 60", R"([{age: "30", height: "200", weight: "108"}])", nullptr, nullptr,
     nullptr, nullptr, nullptr, nullptr, "27", 8},
    {"index exactly 27, target 22, at 65", R"([{age: "65", height: "200", weight: "108"}])", nullptr, nullptr,
     nullptr, nullptr, nullptr, nullptr, "27", 7},
    {"index exactly 18: four under the target", R"([{age: "30", height: "150", weight: "40.5"}])", nullptr, nullptr,
     nullptr, nullptr, nullptr, nullptr, "18", 11},
    {"age 10 is no child's", R"([{age: "10", height: "175", weight: "70"}])", nullptr, nullptr, nullptr, nullptr,
     nullptr, nullptr, "22.9", 5},
    {"normal weight at 65", R"([{age: "65", height: "175", weight: "70"}])", nullptr, nullptr, nullptr, nullptr,
     nullptr, nullptr, nullptr, 3},
    {"normal weight, medium activity", R"([{age: "40", height: "175", weight: "70", activity: 1}])", nullptr,
     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 4},
    {"underweight, light activity", R"([{age: "40", height: "175", weight: "60"}])", nullptr, nullptr, nullptr,
     nullptr, nullptr, nullptr, nullptr, 9},
    {"underweight, medium activity", R"([{age: "40", height: "175", weight: "60", activity: 1}])", nullptr, nullptr,
     nullptr, nullptr, nullptr, nullptr, nullptr, 10},
    {"underweight at 65", R"([{age: "65", height: "175", weight: "60"}])", nullptr, nullptr, nullptr, nullptr,
     nullptr, nullptr, nullptr, 11},
    {"height 0", R"([{age: "40", height: "0", weight: "70"}])", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
     "Infinity", 8},
    {"a decimal comma keeps the earlier advice",
     R"([{age: "40", height: "175", weight: "70"}, {weight: "70,5"}])", "NaN", "NaN", "NaN", "NaN", nullptr, nullptr,
     "NaN", 2},
};

// A day of the meal diary: how the need is set, the rows filled as
// [list, food, grams], and the boxes as the browser shows them afterwards ("win.x":
// the page-wide value x that calc2 leaves).
struct DiaryCase
{
    // Used as the SCOPED_TRACE label.
    const char *what;
    // JavaScript run first to set the need, either by assigning the page-wide kcal or by using the
    // daily-need form.
    const char *need;
    // A JavaScript array literal of [list, food, grams] rows.
    const char *rows;
    // Box names paired with their expected texts, in the order they are checked.
    std::vector<std::pair<const char *, const char *>> shown;
    // Set when exactly one page error is expected, a ReferenceError naming kcal.
    bool referenceError = false;
};

const char *const proteinAdvice = "Occorre aumentare l'apporto proteico";
const char *const soundAdvice = "La composizione della orvia è sostanzialmente corretta";

// The tabled ksett values follow the kcal gap over 1000 to one decimal: 2000 - 209 = 1791 gives
// 1.8, and 2240 against 1740 gives 0.5. A day equal to the need reads "un aumento" with ksett 0.
// Row boxes keep the full value (1.98...), while totals are rounded (toth 2).
const DiaryCase diaryCases[] = {
    {"Biscotti 50 g in A1 against a need of 2000",
     "win.kcal = 2000;",
     R"([["A1", "Biscotti I colazione", "50"]])",
     {{"A1h", "1.1"}, {"A1p", "3.3"}, {"A1f", "3.95"}, {"A1c", "42.7"}, {"A1k", "209"},
      {"Ath", "1.1"}, {"Atp", "3.3"}, {"Atf", "3.95"}, {"Atc", "42.7"}, {"Atk", "209"},
      {"A2k", "0"}, {"Btk", "0"}, {"totk", "209"}, {"toth", "1.1"}, {"totp", "3.3"}, {"totc", "42.7"},
      {"totf", "4"}, {"aumdim", "una diminuzione"}, {"ksett", "1.8"}, {"testo2", proteinAdvice},
      {"win.A1h", "1.1"}, {"win.Atk", "209"}, {"win.totk", "209"}, {"win.Ag", "0"}}},
    {"Zucchero in B7, Yogurth in C3, Brandy in D7, 100 g each",
     "win.kcal = 2000;",
     R"([["B7", "Zucchero", "100"], ["C3", "Yogurth", "100"], ["D7", "Brandy", "100"]])",
     {{"B7c", "99.9"}, {"B7k", "392"}, {"Btk", "392"}, {"Btc", "99.9"}, {"C3k", "63"}, {"Ctk", "63"},
      {"D7h", "99.9"}, {"D7k", "224"}, {"D7p", "0"}, {"D7f", "0"}, {"D7c", "0"}, {"Dtk", "224"},
      {"Atk", "0"}, {"totk", "679"}, {"aumdim", "una diminuzione"}, {"ksett", "1.3"}, {"testo2", proteinAdvice}}},
    {"no grams anywhere",
     "win.kcal = 2000;",
     "[]",
     {{"A1h", "0"}, {"B7k", "0"}, {"Atk", "0"}, {"Dtf", "0"}, {"totk", "0"}, {"toth", "0"}, {"totf", "0"},
      {"aumdim", "una diminuzione"}, {"ksett", "2"}, {"testo2", soundAdvice}}},
    {"grams with a decimal comma",
     "win.kcal = 2000;",
     R"([["A1", "Biscotti I colazione", "100,5"], ["B7", "Zucchero", "100"]])",
     {{"A1h", "NaN"}, {"A1k", "NaN"}, {"Atk", "NaN"}, {"Ath", "NaN"}, {"Btk", "392"}, {"totk", "NaN"},
      {"toth", "NaN"}, {"totp", "NaN"}, {"totc", "NaN"}, {"totf", "NaN"}, {"aumdim", "un aumento"},
      {"ksett", "NaN"}, {"testo2", soundAdvice}}},
    {"blanks around the grams and an empty grams box",
     "win.kcal = 2000;",
     R"([["B7", "Zucchero", " 100 "], ["C3", "Yogurth", ""]])",
     {{"Btk", "392"}, {"C3k", "0"}, {"totk", "392"}}},
    {"a day 500 kcal over the need",
     "win.kcal = 1740;",
     R"([["D7", "Brandy", "1000"]])",
     {{"totk", "2240"}, {"aumdim", "un aumento"}, {"ksett", "0.5"}}},
    {"a day 500 kcal under the need",
     "win.kcal = 2740;",
     R"([["D7", "Brandy", "1000"]])",
     {{"aumdim", "una diminuzione"}, {"ksett", "0.5"}}},
    {"a day equal to the need",
     "win.kcal = 209;",
     R"([["A1", "Biscotti I colazione", "50"]])",
     {{"aumdim", "un aumento"}, {"ksett", "0"}}},
    {"the need of the daily-need calculator, also after Cancella",
     R"(computeNeed(doc, [{age: "40", height: "175", weight: "70"}]); press(doc, "clearForm");)",
     "[]",
     {{"aumdim", "una diminuzione"}, {"ksett", "2.2"}}},
    {"row values written unrounded",
     "win.kcal = 2000;",
     R"([["A1", "Biscotti I colazione", "90"]])",
     {{"A1h", "1.9800000000000002"}, {"Ath", "1.9800000000000002"}, {"toth", "2"}}},
    {"the same food code gives the same values in any list",
     "win.kcal = 2000;",
     R"([["A4", "Olio d'oliva", "10"], ["B4", "Olio di semi vari", "10"], ["B7", "Yogurth", "100"],
        ["C3", "Yogurth", "100"]])",
     {{"A4f", "9.99"}, {"B4f", "9.99"}, {"A4k", "90"}, {"B4k", "90"}, {"B7p", "3.5"}, {"C3p", "3.5"},
      {"B7k", "63"}, {"C3k", "63"}, {"Atk", "90"}, {"Btk", "153"}, {"Ctk", "63"}, {"Dtk", "0"}, {"totk", "306"}}},
    {"enough proteins but too few carbohydrates",
     "win.kcal = 2000;",
     R"([["B4", "Agnello", "100"]])",
     {{"B4p", "20.8"}, {"B4c", "0"}, {"totk", "162"}, {"totp", "20.8"},
      {"testo2", "Sarebbe bene aumentare l'apporto di carboidrati e zuccheri"}}},
    {"negative grams computed as typed",
     "win.kcal = 2000;",
     R"([["B7", "Zucchero", "-100"]])",
     {{"B7k", "-392"}, {"B7c", "-99.9"}, {"Btk", "-392"}, {"totk", "-392"}, {"totc", "-99.9"},
      {"aumdim", "una diminuzione"}, {"ksett", "2.4"},
      {"testo2", "Sarebbe bene aumentare l'apporto di carboidrati e zuccheri"}}},
    {"calc2 before any calc1",
     "",
     R"([["A1", "Biscotti I colazione", "50"]])",
     {{"A1k", "209"}, {"Atk", "209"}, {"totk", "209"}, {"totf", "4"}, {"aumdim", ""}, {"ksett", "0"},
      {"testo2", ""}},
     true},
};

// Each meal list as the browser offers it on a fresh page: the food it shows
// and how many choices it has (group markers and closing lines are no choice).
const struct
{
    // The select's name in the diary form.
    const char *list;
    // The option text selected on a fresh page.
    const char *shown;
    // The length of options, counting every option element the list holds.
    int options;
} freshLists[] = {
    {"A1", "Biscotti I colazione", 66}, {"A2", "Albicocche", 64},      {"A3", "Latte di vacca intero", 37},
    {"A4", "Burro", 7},                 {"B1", "Albicocche", 22},      {"B2", "Pasta all'uovo", 5},
    {"B3", "Bietole", 106},             {"B4", "Agnello", 77},         {"B5", "Pane tipo 0", 61},
    {"B6", "Birra", 6},                 {"B7", "Cannoli alla crema", 176}, {"C1", "Fette biscottate", 19},
    {"C2", "Albicocche", 67},           {"C3", "Yogurth", 32},         {"C4", "Bel paese", 41},
    {"D1", "Albicocche", 38},           {"D2", "Pasta all'uovo", 43},  {"D3", "Dentice", 98},
    {"D4", "Pane tipo 0", 70},          {"D5", "Burro", 7},            {"D6", "Cannoli alla crema", 64},
    {"D7", "Birra", 6},
};

// The meal diary form as the browser builds it from a fresh page: its lists,
// its text boxes, and the colours of the dinner table's captions.
const char *const freshDiaryDriver = R"js(
var form = doc.forms[1];
var out = {forms: doc.forms.length, lists: {}, boxes: {}, dinner: {}};
for (var i = 0; i < form.elements.length; i++) {
  var e = form.elements[i];
  if (e.tagName === "SELECT")
    out.lists[e.name] = {shown: e.options[e.selectedIndex].text, options: e.options.length};
  else if (e.type === "text")
    out.boxes[e.name] = e.value;
}
var colour = function (cell) { return win.getComputedStyle(cell.querySelector("font") || cell).color; };
var dinner = form.elements["D1"].closest("table");
var header = dinner.rows[0].cells;
out.dinner.title = header[0].textContent + " " + colour(header[0]);
out.dinner.captions = [];
for (var c = 1; c < header.length; c++) out.dinner.captions.push(colour(header[c]));
var totals = dinner.rows[dinner.rows.length - 1].cells[0];
out.dinner.totals = totals.textContent + " " + colour(totals);
out.dinner.background = win.getComputedStyle(doc.body).backgroundColor;
return out;
)js";

// estrai on three food codes taken from list B7: the six texts it leaves
// page-wide, and its loop counter, which is page-wide too.
const char *const estraiDriver = R"js(
var b7 = doc.forms[1].elements["B7"];
var out = {};
["Tuorlo", "Uva secca", "Datteri secchi"].forEach(function (food) {
  for (var i = 0; i < b7.options.length; i++) {
    if (b7.options[i].text !== food) continue;
    win.estrai(b7.options[i].value);
    out[food] = [win.acqua, win.proteine, win.grassi, win.zuccheri, win.fibre, win.calorie].join(" ");
  }
});
out.k = win.k;
return out;
)js";

// A box as the browser shows it, as UTF-8 for readable failures.
std::string text(const QJsonObject &shown, const char *box)
{
    // A missing box reads as an empty string, since an undefined value converts to empty text.
    return shown.value(QLatin1String(box)).toString().toStdString();
}

QString needDriver(const NeedCase &c)
{
    // The case's steps are pasted as a JavaScript array, then the need boxes are returned by name.
    return QStringLiteral("computeNeed(doc, %1);\nreturn values(doc.forms[0], needBoxes);").arg(c.steps);
}

// Computes the 40-year-old's need, then "Cancella": what the form then shows
// and which buttons are checked, and what the next "Calcola" gives.
QString clearDriver()
{
    // Sleep is set to button 3 before Cancella, so the result shows whether clearing resets the
    // radio buttons. The page-wide kcal is read before the next Calcola, which runs with the
    // emptied boxes.
    return QStringLiteral(R"js(
computeNeed(doc, [{age: "40", height: "175", weight: "70", sleep: 3}]);
press(doc, "clearForm");
var form = doc.forms[0];
var cleared = values(form, ["age", "height", "weight", "kcal", "carboidrati", "proteine", "grassi", "pesok1", "pesok2", "IMC", "Testo"]);
cleared.activity = checkedAt(form, "radio1");
cleared.sex = checkedAt(form, "R1");
cleared.sleep = checkedAt(form, "radio2");
cleared.pageWideKcal = win.kcal;
press(doc, "calc1");
cleared.adviceAfter = form.elements["Testo"].value;
return cleared;
)js");
}

// Each row selects its food, then writes the grams into the box named after the list plus "g" (A1
// → A1g). All three substitutions happen in one arg call, so percent signs in the need or rows are
// not substituted again.
QString diaryDriver(const DiaryCase &c)
{
    QJsonArray names;
    for (const auto &[name, text] : c.shown)
        names.append(QString::fromLatin1(name));
    return QStringLiteral(R"js(
%1
var form = doc.forms[1];
%2.forEach(function (row) { choose(form, row[0], row[1]); form.elements[row[0] + "g"].value = row[2]; });
press(doc, "calc2");
return shown(win, form, %3);
)js")
        .arg(QString::fromUtf8(c.need), QString::fromUtf8(c.rows),
             QString::fromUtf8(QJsonDocument(names).toJson(QJsonDocument::Compact)));
}

// Both pages in a fresh folder; each test runs its visits in one Chromium
// start, since a start takes seconds.
class CaloriePageInChromium : public ::testing::Test
{
protected:
    // The fixture is built anew for each test, so every test gets its own folder holding freshly
    // written pages.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        orvia::platform::TextFile::writeLines(folder.filePath(fullPageFile), orvia::fullPageLines());
        orvia::platform::TextFile::writeLines(folder.filePath(shortPageFile), orvia::shortPageLines());
    }

    // The results of the visits; a harness failure fails the test and gives none.
    QList<VisitResult> visit(const QList<Visit> &visits)
    {
        // A harness failure becomes a test failure and an empty list, which callers check so that
        // they never index missing results.
        try {
            return BrowserHarness::run(folder.path(), visits, QString::fromLatin1(driverHelpers));
        } catch (const std::exception &error) {
            ADD_FAILURE() << error.what();
            return {};
        }
    }

    // Every daily-need case, then "Cancella", on one page.
    void expectDailyNeedCalculator(const QString &page)
    {
        // One visit per need case, then the Cancella visit, so the last result belongs to
        // clearDriver.
        QList<Visit> visits;
        for (const NeedCase &c : needCases)
            visits.append({page, needDriver(c)});
        visits.append({page, clearDriver()});
        const QList<VisitResult> results = visit(visits);
        if (results.isEmpty())
            return;
        for (qsizetype i = 0; i < qsizetype(std::size(needCases)); ++i) {
            const NeedCase &c = needCases[i];
            SCOPED_TRACE(c.what);
            const QJsonObject shown = cleanResult(results[i]);
            const std::pair<const char *, const char *> boxes[] = {
                {"kcal", c.kcal},     {"carboidrati", c.carboidrati}, {"proteine", c.proteine},
                {"grassi", c.grassi}, {"pesok2", c.pesok2},           {"pesok1", c.pesok1},
                {"IMC", c.imc},
            };
            // Boxes with a nullptr expectation are skipped.
            for (const auto &[box, expected] : boxes) {
                if (expected)
                    EXPECT_EQ(text(shown, box), expected) << box;
            }
            EXPECT_EQ(text(shown, "Testo"), advice[c.adviceRow]);
        }

        SCOPED_TRACE("Cancella");
        const QJsonObject cleared = cleanResult(results.last());
        for (const char *box : {"age", "height", "weight", "kcal", "carboidrati", "proteine", "grassi", "pesok1",
                                "pesok2", "Testo"})
            EXPECT_EQ(text(cleared, box), "") << box;
        // IMC is expected to keep the 22.9 from before Cancella, while every other box is empty.
        EXPECT_EQ(text(cleared, "IMC"), "22.9");
        EXPECT_EQ(cleared.value(QStringLiteral("activity")).toInt(-1), 0);
        EXPECT_EQ(cleared.value(QStringLiteral("sex")).toInt(-1), 0);
        EXPECT_EQ(cleared.value(QStringLiteral("sleep")).toInt(-1), 3);
        // 40 y male 175 cm 70 kg, light, 7 h: 2116.79 + 140.
        EXPECT_EQ(cleared.value(QStringLiteral("pageWideKcal")).toInt(), 2257);
        // With the boxes emptied, the recompute falls to advice row 1, the children's warning.
        EXPECT_EQ(text(cleared, "adviceAfter"), advice[1]);
    }

    // The result of a visit whose driver and page ran without an error.
    static QJsonObject cleanResult(const VisitResult &result)
    {
        // EXPECT rather than ASSERT, so the value is returned and checked even when an error was
        // reported.
        EXPECT_EQ(result.driverError.toStdString(), "");
        EXPECT_EQ(result.pageErrors.join(QLatin1Char('|')).toStdString(), "");
        return result.value.toObject();
    }

    QTemporaryDir folder;
};

TEST_F(CaloriePageInChromium, fullPage_dailyNeedCalculator_givesTheTabledResults_andCancellaEmptiesIt)
{
    expectDailyNeedCalculator(fullPageFile);
}

TEST_F(CaloriePageInChromium, shortPage_dailyNeedCalculator_givesTheSameResults_andCancellaEmptiesIt)
{
    expectDailyNeedCalculator(shortPageFile);
}

TEST_F(CaloriePageInChromium, mealDiary_fillsRowsTotalsAndDayResults)
{
    QList<Visit> visits;
    for (const DiaryCase &c : diaryCases)
        visits.append({fullPageFile, diaryDriver(c)});
    const QList<VisitResult> results = visit(visits);
    if (results.isEmpty())
        return;
    for (qsizetype i = 0; i < qsizetype(std::size(diaryCases)); ++i) {
        const DiaryCase &c = diaryCases[i];
        SCOPED_TRACE(c.what);
        const VisitResult &result = results[i];
        EXPECT_EQ(result.driverError.toStdString(), "");
        // Only the case run before any calc1 expects a page error; every other case must run
        // clean.
        if (c.referenceError) {
            ASSERT_EQ(result.pageErrors.size(), 1);
            EXPECT_TRUE(result.pageErrors[0].contains(QStringLiteral("ReferenceError")))
                << result.pageErrors[0].toStdString();
            EXPECT_TRUE(result.pageErrors[0].contains(QStringLiteral("kcal"))) << result.pageErrors[0].toStdString();
        } else {
            EXPECT_EQ(result.pageErrors.join(QLatin1Char('|')).toStdString(), "");
        }
        // The shown boxes are checked even when a page error is expected, since calc2 fills rows
        // and totals before the error.
        const QJsonObject shown = result.value.toObject();
        for (const auto &[box, expected] : c.shown)
            EXPECT_EQ(text(shown, box), expected) << box;
    }
}

TEST_F(CaloriePageInChromium, freshPage_listsShowTheirFirstFood_boxesShowZero_dinnerCaptionsAreWhite)
{
    const QList<VisitResult> results = visit({{fullPageFile, QString::fromLatin1(freshDiaryDriver)}});
    if (results.isEmpty())
        return;
    const QJsonObject fresh = cleanResult(results[0]);
    EXPECT_EQ(fresh.value(QStringLiteral("forms")).toInt(), 2);

    const QJsonObject lists = fresh.value(QStringLiteral("lists")).toObject();
    EXPECT_EQ(lists.size(), qsizetype(std::size(freshLists)));
    for (const auto &expected : freshLists) {
        SCOPED_TRACE(expected.list);
        const QJsonObject list = lists.value(QLatin1String(expected.list)).toObject();
        EXPECT_EQ(list.value(QStringLiteral("shown")).toString().toStdString(), expected.shown);
        EXPECT_EQ(list.value(QStringLiteral("options")).toInt(), expected.options);
    }

    // Six boxes in each of the 22 food rows, five in each totals row, eight day results.
    const QJsonObject boxes = fresh.value(QStringLiteral("boxes")).toObject();
    // 132 row boxes, 20 totals boxes and 8 day results, 160 boxes in all.
    EXPECT_EQ(boxes.size(), 22 * 6 + 4 * 5 + 8);
    for (auto box = boxes.begin(); box != boxes.end(); ++box) {
        // aumdim and testo2 start empty, and every other box shows "0".
        const bool empty = box.key() == QStringLiteral("aumdim") || box.key() == QStringLiteral("testo2");
        EXPECT_EQ(box.value().toString(), empty ? QString() : QStringLiteral("0")) << box.key().toStdString();
    }

    const QJsonObject dinner = fresh.value(QStringLiteral("dinner")).toObject();
    const QString white = QStringLiteral("rgb(255, 255, 255)");
    // The dinner title is black while its six captions and the totals text are white. The body's
    // computed background is transparent.
    EXPECT_EQ(dinner.value(QStringLiteral("title")).toString(), QStringLiteral("Cena rgb(0, 0, 0)"));
    const QJsonArray captions = dinner.value(QStringLiteral("captions")).toArray();
    EXPECT_EQ(captions.size(), 6);
    for (const QJsonValue &caption : captions)
        EXPECT_EQ(caption.toString(), white);
    EXPECT_EQ(dinner.value(QStringLiteral("totals")).toString(), QStringLiteral("Totali ") + white);
    EXPECT_EQ(dinner.value(QStringLiteral("background")).toString(), QStringLiteral("rgba(0, 0, 0, 0)"));
}

TEST_F(CaloriePageInChromium, estrai_cutsAFoodCodeIntoItsSixTexts_leadingZerosKept)
{
    const QList<VisitResult> results = visit({{fullPageFile, QString::fromLatin1(estraiDriver)}});
    if (results.isEmpty())
        return;
    const QJsonObject cut = cleanResult(results[0]);
    // The six texts keep their leading zeros, as in 00.7, so they are cut from the code as text
    // and not turned into numbers.
    EXPECT_EQ(text(cut, "Tuorlo"), "49.2 18.3 31.9 00.7 00.0 355");
    EXPECT_EQ(text(cut, "Uva secca"), "17.1 01.9 00.6 72.0 06.8 283");
    EXPECT_EQ(text(cut, "Datteri secchi"), "17.3 02.7 00.6 63.1 08.7 253");
    // k is the page-wide loop counter, read after all three estrai calls.
    EXPECT_EQ(cut.value(QStringLiteral("k")).toInt(), 29);
}

} // namespace
