/*
 * Exercises the developer data tools on a dish database: each test seeds Sostituisci or a
 * developer table, runs DataTools methods, then checks the rows, text files, message boxes, opened
 * files and report titles they leave. Every tool made by tools() shares one DataToolsFinestra,
 * whose title callback appends to titles, so titles gathers the titles of all runs in a test. A
 * box a tool shows must be queued on t.dialogs before the call. toolCases feeds two tests: one
 * where missing developer tables get made, one where a missing Sostituisci table stops each tool.
 */
#include "CreaGruppoFixture.h"

#include "fixtures/ByteText.h"
#include "fixtures/OutsideConnection.h"
#include "foods/DataTools.h"
#include "foods/DataToolsFinestra.h"
#include "foods/DataToolsTabelle.h"
#include "platform/LauncherNotice.h"
#include "platform/TextFile.h"

#include <QFile>
#include <functional>

namespace orvia::testing {
namespace {

using platform::Answer::Ok;
using Kind = platform::testing::RecordingLauncher::Kind;

class DataToolsTest : public DishDbFixture
{
protected:
    // A fresh DataTools per call, over the same connection, test folder and resoconto, so reports
    // from several runs land in the same titles list.
    DataTools tools() { return DataTools(cn(), t.folder, resoconto); }

    // A developer table made before a test fills it.
    void crea(const QString &tabella) { DataToolsTabelle::crea(cn(), tabella); }
    // Checked before a tool runs, to prove the table was absent, and after, to prove the tool made
    // it.
    bool esiste(const QString &tabella) { return DataToolsTabelle::esiste(cn(), tabella); }

    // Inserts one Sostituisci row; lista1500 defaults to a null QVariant, and passing QVariant()
    // for lista1100 stores NULL there as well.
    void addLists(const QString &piatto, const QVariant &lista1100, const QVariant &lista1500 = {})
    {
        cn().execute(QStringLiteral("INSERT INTO Sostituisci (Piatto, sostituisci1100, sostituisci1500) VALUES (?, ?, ?)"),
                     {piatto, lista1100, lista1500});
    }

    // Reads a file the tools wrote, by its path relative to the test folder, as a list of lines.
    QStringList fileLines(const QString &relative) { return platform::TextFile::readLines(t.folder.path(relative)); }

    QStringList titles;
    // Declared after titles, so titles already exists when the lambda appends to it; each title
    // the report shows is appended in order.
    DataToolsFinestra resoconto{t.dialogs, t.launcher, [this](const QString &title) { titles << title; }};
};

// One tool run for the table-driven tests: the label used for SCOPED_TRACE and in the failure
// text, the call, the developer tables it must create, and its closing box.
struct ToolCase
{
    const char *tool;
    std::function<bool(DataTools &)> run;
    QStringList created;
    const char *ending; // the closing box's text, or none
};

// ImportaAlimenti takes the two kcal levels as strings; cases with a nullptr ending show no
// closing box, so none is queued for them.
const ToolCase toolCases[] = {
    {"No Corrispondenti", [](DataTools &d) { return d.NoCorrispondenti(); }, {"Nocorrispondenza"}, "fatto"},
    {"Sostituisci", [](DataTools &d) { return d.SostituisciMaster(); }, {"SostituisciMaster"}, nullptr},
    {"Totalizza totali", [](DataTools &d) { return d.TotalizzaTotali(); }, {"Piattinew"}, "terminato"},
    {"Crea Piatti.log", [](DataTools &d) { return d.PozzoDati(); }, {"PozzoDati", "Piatticopia"}, nullptr},
    {"AccoppiaAlimenti", [](DataTools &d) { return d.AccoppiaAlimenti(); }, {"Alimenti", "alimenti2"}, nullptr},
    {"ImportaAlimenti", [](DataTools &d) { return d.ImportaAlimenti("1400", "1800"); }, {"Alimenti"}, "terminato"},
};

TEST_F(DataToolsTest, missingDeveloperTables_areCreatedByTheToolThatNeedsThem)
{
    // One dish with a 1100 list, so the tools reading Sostituisci have a row.
    addLists(QStringLiteral("Pasta"), QStringLiteral("Riso"));
    t.folder.ensureFolder(QStringLiteral("Sviluppo/Testi"));
    // The dish list file, in the folder the tools read, holds one dish and one ingredient line, so
    // ImportaAlimenti has input.
    platform::TextFile::writeLines(t.folder.path(DataTools::FileListaPiatti),
                                   {QStringLiteral("Pasta"), QStringLiteral("- riso (80 g)")});
    for (const ToolCase &c : toolCases) {
        SCOPED_TRACE(c.tool);
        // Asserted first: without it, the later check could not show that this tool made the
        // table.
        for (const QString &table : c.created)
            ASSERT_FALSE(esiste(table));
        DataTools d = tools();
        // A box shown with no queued answer would fail the test, so only tools with an ending get
        // one queued.
        if (c.ending)
            t.dialogs.expectMessageBox(Ok, {QStringLiteral("Orvia"), QString::fromLatin1(c.ending)});
        EXPECT_TRUE(c.run(d));
        for (const QString &table : c.created)
            EXPECT_TRUE(esiste(table)) << table.toStdString();
        // Made afresh for the next tool.
        for (const QString &table : c.created) {
            // DROP needs the object's own kind, table or view, so it is read from sqlite_master
            // instead of assuming TABLE.
            const QString type =
                cn().scalar(QStringLiteral("SELECT type FROM sqlite_master WHERE name = ?"), {table}).toString();
            // Alimenti is made by two of the cases; without this drop the second one's
            // ASSERT_FALSE would fail.
            cn().execute(QStringLiteral("DROP %1 \"%2\"").arg(type, table));
        }
    }
}

TEST_F(DataToolsTest, missingProgramTable_isNamedAndNothingIsWritten)
{
    // With Sostituisci gone, every tool that reads it must fail before writing anything.
    cn().execute(QStringLiteral("DROP TABLE Sostituisci"));
    // Reuses the first two shared cases and adds two tools that create no developer table; their
    // created lists are empty.
    const ToolCase cases[] = {
        {"ImportaGruppiSostituti", [](DataTools &d) { return d.ImportaGruppiSostituti(); }, {}, nullptr},
        toolCases[0],
        toolCases[1],
        {"ScriviListaSostituti", [](DataTools &d) { return d.ScriviListaSostituti(); }, {}, nullptr},
    };
    for (const ToolCase &c : cases) {
        SCOPED_TRACE(c.tool);
        DataTools d = tools();
        // Each of the four runs must show this box.
        t.dialogs.expectMessageBox(Ok, {QStringLiteral("KO"), QStringLiteral("Manca la tabella Sostituisci")});
        EXPECT_FALSE(c.run(d));
        // The box text must begin with the case's tool label, so the label is also the name the
        // failure message gives.
        EXPECT_TRUE(t.dialogs.last().text.startsWith(QString::fromLatin1(c.tool)
                                                     + QStringLiteral(": nulla è stato registrato.")));
        EXPECT_EQ(t.dialogs.last().icon, platform::Icon::Critical);
    }
    // After all four failures, no developer table from DataToolsTabelle::nomi exists, nothing was
    // opened and the output folder was never made.
    for (const QString &table : DataToolsTabelle::nomi())
        EXPECT_FALSE(esiste(table)) << table.toStdString();
    EXPECT_TRUE(t.launcher.launches().empty());
    EXPECT_FALSE(QFile::exists(t.folder.path(DataTools::Cartella)));
}

TEST_F(DataToolsTest, importaGruppiSostituti_addsOneRowPerNamedAlternative)
{
    // The list mixes CRLF endings, a dashed line, padding, empty and blank lines and a "Pasta -
    // light" entry; only Riso and a trimmed Orzo become pairs.
    addLists(QStringLiteral("Pasta"), QStringLiteral("Riso\r\n------\r\n  Orzo  \r\n\r\n   \r\nPasta - light"));
    // A null list yields no pair, yet Riso still shows up in titles.
    addLists(QStringLiteral("Riso"), QVariant());
    addLists(QStringLiteral("Zuppa"), QStringLiteral("Minestra\nBrodo"));
    t.dialogs.expectMessageBox(Ok, {QStringLiteral("Orvia"), QStringLiteral("Fatto")});
    EXPECT_TRUE(tools().ImportaGruppiSostituti());
    EXPECT_EQ(pairs(), (QStringList{"Pasta>Riso", "Pasta>Orzo", "Zuppa>Minestra", "Zuppa>Brodo"}));
    // One title per dish visited, in insertion order.
    EXPECT_EQ(titles, (QStringList{"Pasta", "Riso", "Zuppa"}));
}

TEST_F(DataToolsTest, refusedWrite_isToldAndLeavesNothing)
{
    addLists(QStringLiteral("Pasta"), QStringLiteral("Riso\r\nOrzo"));
    addLists(QStringLiteral("Zuppa"), QStringLiteral("Minestra"));
    // The trigger aborts only Zuppa's insert, so Pasta's insert comes first and the failure
    // happens midway; the tool must show the trigger's message in a KO box and return false.
    cn().execute(QStringLiteral("CREATE TRIGGER rifiuta BEFORE INSERT ON GruppoPiattiSostituiti WHEN new.alimento = "
                                "'Zuppa' BEGIN SELECT RAISE(ABORT, 'scrittura rifiutata'); END"));
    t.dialogs.expectMessageBox(Ok, {QStringLiteral("KO"), QStringLiteral("scrittura rifiutata")});
    EXPECT_FALSE(tools().ImportaGruppiSostituti());
}

TEST_F(DataToolsTest, sostituisciMaster_keepsLinesOfBlanksAsNames)
{
    // Unlike ImportaGruppiSostituti, a line of spaces and a leading space are kept as names; the
    // empty line and "Brodo - caldo" give no row.
    addLists(QStringLiteral("Zuppa"), QStringLiteral("Minestra\r\n   \r\n\r\nBrodo - caldo\r\n Orzo"));
    addLists(QStringLiteral("Arrosto"), QStringLiteral("Bistecca"));
    EXPECT_TRUE(tools().SostituisciMaster());
    // Arrosto's row, TipoId 2, comes before Zuppa's rows with 1, though Zuppa was inserted first;
    // the titles report the same type ids in that order.
    EXPECT_EQ(rows(QStringLiteral("SELECT TipoId, Piatto FROM SostituisciMaster ORDER BY ID")),
              (QStringList{"2|Bistecca", "1|Minestra", "1|   ", "1| Orzo"}));
    EXPECT_EQ(titles, (QStringList{"2", "1"}));
}

// A dish, its list of alternatives and a food another tool wrote in Latin-1:
// the tools that make rows of them write each name as the file holds it.
TEST_F(DataToolsTest, namesInLatin1_goIntoTheRowsMadeOfThemAsTheFileHoldsThem)
{
    // Pure's row and Alimenti exist first; the second connection below then overwrites the names
    // with Latin-1 bytes.
    addLists(QStringLiteral("Pure"), QVariant());
    crea(QStringLiteral("Alimenti"));
    {
        // A separate connection on the database file writes the QByteArray values as raw bytes; it
        // is closed at the end of the block, before any tool runs.
        OutsideConnection tool(db.path());
        tool.run(QStringLiteral("UPDATE Sostituisci SET Piatto = ?1, sostituisci1100 = ?2"),
                 {QByteArray("Pur\xE8"), QByteArray("Bacal\xE0  \r\n------\r\n Riso\r\nPat\xE9")});
        tool.run(QStringLiteral("INSERT INTO Alimenti (Piatto, Alimento, Quantita, Kcnominale) VALUES (?, ?, '(80 g)', "
                                "1400)"),
                 {QByteArray("Pur\xE8"), QByteArray("Caff\xE8")});
    }
    // Each column as the file holds its bytes.
    const auto inBytes = [this](const char *columns, const char *table) {
        QStringList result;
        // CAST AS BLOB returns the stored bytes untouched, and byteText writes each non-ASCII byte
        // as \xNN, as in the expected strings.
        for (const QVariantList &row : cn().query(QStringLiteral("SELECT %1 FROM %2 ORDER BY ID")
                                                      .arg(QLatin1String(columns), QLatin1String(table)))) {
            QStringList values;
            for (const QVariant &value : row)
                values << byteText(value.toByteArray());
            result << values.join(QLatin1Char('|'));
        }
        return result;
    };
    t.dialogs.expectMessageBox(Ok, {QStringLiteral("Orvia"), QStringLiteral("Fatto")});
    EXPECT_TRUE(tools().ImportaGruppiSostituti());
    // Each alternative keeps the file's bytes; "Bacal\xE0  " loses its trailing spaces, " Riso"
    // its leading one, and the dashed line gives no row.
    EXPECT_EQ(inBytes("CAST(alimento AS BLOB), CAST(sostituisci AS BLOB)", "GruppoPiattiSostituiti"),
              (QStringList{"Pur\\xE8|Bacal\\xE0", "Pur\\xE8|Riso", "Pur\\xE8|Pat\\xE9"}));
    // The title is the name decoded for display, where the lone Latin-1 byte shows as the
    // replacement character.
    EXPECT_EQ(titles, QStringList{QStringLiteral(u"Pur\uFFFD")}) << "told as shown";
    EXPECT_TRUE(tools().SostituisciMaster());
    // SostituisciMaster keeps both the trailing and the leading spaces, as with plain text names.
    EXPECT_EQ(inBytes("CAST(Piatto AS BLOB)", "SostituisciMaster"),
              (QStringList{"Bacal\\xE0  ", " Riso", "Pat\\xE9"}));
    EXPECT_TRUE(tools().AccoppiaAlimenti());
    // AccoppiaAlimenti carries the Latin-1 dish and food bytes from Alimenti into alimenti2
    // unchanged.
    EXPECT_EQ(inBytes("CAST(Piatto AS BLOB), CAST(Alimento AS BLOB)", "alimenti2"),
              QStringList{"Pur\\xE8|Caff\\xE8"});
}

TEST_F(DataToolsTest, totalizzaTotali_fillsEveryLevelFromTheTwoKnownOnes)
{
    crea(QStringLiteral("Piattinew"));
    // Rows cover a normal dish, zero kcal, zero qt1100, negative kcal, and a 1-to-2 spread that
    // needs fractional steps.
    cn().execute(QStringLiteral("INSERT INTO Piattinew (ID, KC100gr, qt1100, qt1500) VALUES "
                                "(1, 200, 100, 150), (2, 0, 80, 120), (3, 50, 0, 10), (4, -5, 100, 200), (5, 100, 1, 2)"));
    t.dialogs.expectMessageBox(Ok, {QStringLiteral("Orvia"), QStringLiteral("terminato")});
    EXPECT_TRUE(tools().TotalizzaTotali());
    // ID 1: step is (150 - 100) / 5 = 10, qt1200 = 100 + 2·10 = 120, each later level adds 10,
    // qt1500 stays 150; totals are qt·KC100gr/100, so 120·2 = 240 and 250·2 = 500.
    EXPECT_EQ(rows(QStringLiteral("SELECT qt1100, qt1200, qt1400, qt1500, qt1600, qt2500, tot1200, tot2500 FROM Piattinew "
                                  "WHERE ID = 1")),
              QStringList{QStringLiteral("100|120|140|150|160|250|240|500")});
    // With zero kcal, ID 2 copies qt1100 into every level and its totals are 0; with zero qt1100,
    // ID 3 gets zeros; both keep qt1500.
    EXPECT_EQ(rows(QStringLiteral("SELECT qt1200, qt1600, qt2500, tot1200, tot2500, qt1500 FROM Piattinew WHERE ID IN (2, 3) "
                                  "ORDER BY ID")),
              (QStringList{"80|80|80|0|0|120", "0|0|0|0|0|10"}));
    // A negative KC100gr leaves that row's levels and totals null.
    EXPECT_EQ(rows(QStringLiteral("SELECT qt1200 IS NULL AND tot2500 IS NULL FROM Piattinew WHERE ID = 4")),
              QStringList{QStringLiteral("1")});
    // Each level is the one before plus the step, in double precision.
    double qt = 1;
    // A fifth of qt1500 minus qt1100, for ID 5 (2 - 1) / 5 = 0.2.
    const double step = (2.0 - 1.0) / 5;
    // qt1200 is qt1100 plus two steps.
    qt = qt + step + step;
    for (int level = 1300; level <= 2500; level += 100) {
        // qt1500 is a known level and is kept, so nothing is added at 1500.
        if (level == 1500)
            continue;
        // 1600 adds two steps, one for the 1500 gap: ID 1 gives 140 + 20 = 160, then 10 more per
        // level up to 250.
        qt = qt + step + (level == 1600 ? step : 0);
    }
    // Exact equality holds only if the value is summed in this same order, since 0.2 has no exact
    // binary form.
    EXPECT_EQ(cn().scalar(QStringLiteral("SELECT qt2500 FROM Piattinew WHERE ID = 5")).toDouble(), qt);
}

TEST_F(DataToolsTest, totalizzaTotali_withoutQt1500_failsAndWritesNothing)
{
    crea(QStringLiteral("Piattinew"));
    // ID 2 has a NULL qt1500; ID 1 is valid.
    cn().execute(QStringLiteral("INSERT INTO Piattinew (ID, KC100gr, qt1100, qt1500) VALUES (1, 200, 100, 150), (2, 10, 5, NULL)"));
    t.dialogs.expectMessageBox(Ok, {QStringLiteral("KO"), QStringLiteral("La riga ID 2 di Piattinew non ha qt1500.")});
    EXPECT_FALSE(tools().TotalizzaTotali());
    // Not even ID 1 is filled, so the check covers every row before any row is written.
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM Piattinew WHERE qt1200 IS NOT NULL")), QStringList{"0"});
}

TEST_F(DataToolsTest, noCorrispondenti_writesBothListsAndOpensThem)
{
    // Zuppa has both lists, Arrosto only a 1500 list plus an ingredient, Crema only a 1100 list.
    addLists(QStringLiteral("Zuppa"), QStringLiteral("Minestra\r\nBrodo"), QStringLiteral("Orzo"));
    addLists(QStringLiteral("Arrosto"), QVariant(), QStringLiteral("Bistecca"));
    addIngredient(QStringLiteral("Arrosto"), QStringLiteral("Vitello"), 100, 100);
    addLists(QStringLiteral("Crema"), QStringLiteral("Budino"), QVariant());
    t.dialogs.expectMessageBox(Ok, {QStringLiteral("Orvia"), QStringLiteral("fatto")});
    EXPECT_TRUE(tools().NoCorrispondenti());
    const QString path = t.folder.path(DataTools::FileNoCorrispondenti);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Two CRLF blocks split by 99 asterisks: first the 1100 lists of Crema and Zuppa, then their
    // 1500 lists, where Crema's missing list leaves only empty lines; Arrosto is in neither.
    EXPECT_EQ(file.readAll(), QByteArray("\r\nCrema\r\n\r\nBudino\r\n\r\nZuppa\r\n\r\nMinestra\r\nBrodo\r\n")
                                 + QByteArray(99, '*') + QByteArray("\r\n\r\nCrema\r\n\r\n\r\n\r\nZuppa\r\n\r\nOrzo\r\n"));
    // The written file is opened once, as text, at the path it was written to.
    ASSERT_EQ(t.launcher.launches().size(), 1u);
    EXPECT_EQ(t.launcher.launches()[0].kind, Kind::Text);
    EXPECT_EQ(t.launcher.launches()[0].path, path);
    // Each dish is reported once per block.
    EXPECT_EQ(titles, (QStringList{"Crema", "Zuppa", "Crema", "Zuppa"}));
}

TEST(DataToolsSostituisciTest, quantityMarksAndNamesBecomeThoseOfTheFoodTable)
{
    // Names become the food table's names, a bracketed quantity becomes "; " and its number, a
    // spoonful counts as 15, a decimal point becomes a comma, and the outer spaces are trimmed.
    const std::pair<const char *, const char *> cases[] = {
        {"pasta (100 g)", "pasta ; 100"},
        {"cavolfiore", "cavolo broccolo"},
        {"broccoletti (50 g)", "broccolo a testa ; 50"},
        {"  olio,  extravergine (1 cucchiaio)  ", "olio extravergine ; 15"},
        {"uova (1 n?°)", "uova di gallina ; 1"},
        {"pinoli (6 n?°)", "pinoli ; 6"},
        {"sale (q.b. )", "sale ;  2"},
        {"pangrattato (0.5 cucchiai)", "pane grattugiato ; 0,5"},
        {"Fagioli e cipolla (200 g)", "Fagioli e cipolle; 200"},
        {"carne macinata (120 g)", "carne ; 120"},
        {"baccalà (200 ml)", "baccala ; 200"},
        {"riga uno\r\nriga due ", "riga uno\r\nriga due"},
    };
    // Each input is read as UTF-8 before it is converted.
    for (const auto &[input, expected] : cases)
        EXPECT_EQ(DataToolsSostituisci(QString::fromUtf8(input)).toStdString(), std::string(expected)) << input;
}

TEST_F(DataToolsTest, dishListFile_thenImportaAlimenti_thenAccoppiaAlimenti)
{
    // Brodo has only a 1500 list.
    addLists(QStringLiteral("Brodo"), QVariant(), QStringLiteral("Brodo\r\n- acqua (300 ml)"));
    addLists(QStringLiteral("Arrosto"), QStringLiteral("Arrosto\r\n- vitello (100 g)\r\n- sale"),
             QStringLiteral("Arrosto\r\n- vitello (150 g)\r\n- sale"));
    // The file holds the 1100 lists, an empty line and the separator, then the 1500 lists; Brodo
    // appears only after the separator.
    EXPECT_TRUE(tools().ScriviListaSostituti());
    EXPECT_EQ(fileLines(DataTools::FileListaPiatti),
              (QStringList{"Arrosto", "- vitello (100 g)", "- sale", "", DataTools::Separatore, "Arrosto",
                           "- vitello (150 g)", "- sale", "Brodo", "- acqua (300 ml)"}));
    // The list file is opened once after writing.
    ASSERT_EQ(t.launcher.launches().size(), 1u);
    EXPECT_EQ(t.launcher.launches()[0].path, t.folder.path(DataTools::FileListaPiatti));

    crea(QStringLiteral("Alimenti"));
    // A stale row; the expected rows below show that ImportaAlimenti replaces the table's
    // contents.
    cn().execute(QStringLiteral("INSERT INTO Alimenti (Piatto, Alimento) VALUES ('vecchia', 'riga')"));
    t.dialogs.expectMessageBox(Ok, {QStringLiteral("Orvia"), QStringLiteral("terminato")});
    // "1400 kcal" is stored as 1400 in Kcnominale.
    EXPECT_TRUE(tools().ImportaAlimenti(QStringLiteral("1400 kcal"), QStringLiteral("1800")));
    // Each ingredient line of Arrosto becomes a row, with the dash dropped, the name keeping its
    // spaces, and the bracketed quantity from each part in Quantita and quantita2; "sale" has
    // none. Brodo, missing before the separator, gives no row.
    EXPECT_EQ(rows(QStringLiteral("SELECT Piatto, Alimento, Quantita, Kcnominale, quantita2, KcNominale2 FROM Alimenti "
                                  "ORDER BY ID")),
              (QStringList{"Arrosto| vitello |(100 g)|1400|(150 g)|1800", "Arrosto| sale||1400||1800"}));

    // A food with no second-level quantity.
    cn().execute(QStringLiteral("INSERT INTO Alimenti (Piatto, Alimento, Quantita, Kcnominale) VALUES ('Zuppa', 'orzo', '(80 g)', 1400)"));
    EXPECT_TRUE(tools().AccoppiaAlimenti());
    const QStringList paired = rows(QStringLiteral("SELECT Piatto, quantita1, Kcnominale1, quantita2 IS NULL, "
                                                   "Kcnominale2 IS NULL FROM alimenti2 ORDER BY ID"));
    ASSERT_EQ(paired.size(), 2);
    EXPECT_TRUE(paired[0].startsWith(QStringLiteral("Arrosto|")));
    // Arrosto's quantita2 IS NULL gives 0, so its second level was paired.
    EXPECT_TRUE(paired[0].contains(QStringLiteral("|1400|0|")));
    // Zuppa's second quantity and kcal stay null.
    EXPECT_EQ(paired[1], QStringLiteral("Zuppa|(80 g)|1400|1|1"));
}

TEST_F(DataToolsTest, importaAlimenti_withoutTheDishListFile_failsAndKeepsTheTable)
{
    crea(QStringLiteral("Alimenti"));
    cn().execute(QStringLiteral("INSERT INTO Alimenti (Piatto, Alimento) VALUES ('vecchia', 'riga')"));
    // The KO box must name Piatti.txt.
    t.dialogs.expectMessageBox(Ok, {QStringLiteral("KO"), QStringLiteral("Piatti.txt")});
    EXPECT_FALSE(tools().ImportaAlimenti(QStringLiteral("1400"), QStringLiteral("1800")));
    // The stale row is still there, so the missing file is caught before the table is cleared.
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM Alimenti")), QStringList{"1"});
}

TEST_F(DataToolsTest, pozzoDati_writesTheRecipesThenTheirGrams_andListsTheLinesItCannotPlace)
{
    crea(QStringLiteral("PozzoDati"));
    crea(QStringLiteral("Piatticopia"));
    // Three recipes: Pasta has an empty line, one has a title of blanks, and Fagioli has an
    // ingredient without a quantity.
    cn().execute(QStringLiteral("INSERT INTO PozzoDati (Titolo, piattisostitutivi) VALUES (?, ?), (?, ?), (?, ?)"),
                 {QStringLiteral("Pasta al pomodoro"),
                  QStringLiteral("Pasta al pomodoro\r\n- pasta (100 g)\r\n\r\n- pomodori pachino (200 g)\r\n"
                                 "- olio (1 cucchiaio)\r\n- basilico"),
                  QStringLiteral("   "), QStringLiteral("Nascosta\r\n- nulla (10 g)"),
                  QStringLiteral("Fagioli e cipolla"),
                  QStringLiteral("Fagioli e cipolla\r\n- fagioli (80 g)\r\n- sale\r\n- cipolla rossa (30 g)")});
    // Piatticopia spells some names differently from the recipes: "pomodori maturi" for "pomodori
    // pachino", "Fagioli e Cipolle" for "Fagioli e cipolla".
    cn().execute(QStringLiteral("INSERT INTO Piatticopia (Piatto, Alimento) VALUES ('Pasta al pomodoro', 'pasta'), "
                                "('Pasta al pomodoro', 'pomodori maturi'), ('Fagioli e Cipolle', 'fagioli'), "
                                "('Fagioli e Cipolle', 'sale'), ('Altro', 'pasta')"));
    EXPECT_TRUE(tools().PozzoDati());
    // Recipes sorted by title, each preceded by a "#" line; the blank-titled recipe and the empty
    // line are left out, and "pomodori pachino" becomes Piatticopia's "pomodori maturi".
    const QStringList recipes = {"#Fagioli e cipolla", "Fagioli e cipolla", "- fagioli ; 80", "- sale",
                                 "- cipolla rossa ; 30;", "#Pasta al pomodoro", "Pasta al pomodoro", "- pasta ; 100",
                                 "- pomodori maturi ; 200", "- olio ; 15", "- basilico;"};
    EXPECT_EQ(fileLines(DataTools::FileRicette), recipes);
    EXPECT_EQ(fileLines(DataTools::FileRicetteCopia), recipes);
    // The error list numbers the lines that could not be placed from 1 and names each dish as
    // Piatticopia spells it.
    EXPECT_EQ(fileLines(DataTools::FileErroriRicette),
              (QStringList{"1; Fagioli e Cipolle; cipolla rossa; 30;", "2; Pasta al pomodoro; olio; 15",
                           "3; Pasta al pomodoro; basilico; "}));
    // Titles report the counters 0, 1, 2.
    EXPECT_EQ(titles, (QStringList{"0", "1", "2"}));
    // Matched rows get quantita3 and KcNominale3 = 1400; "sale" has no quantity of its own and
    // gets 80, the fagioli figure; Altro has no recipe and stays null.
    EXPECT_EQ(rows(QStringLiteral("SELECT Piatto, Alimento, quantita3, KcNominale3 FROM Piatticopia ORDER BY ID")),
              (QStringList{"Pasta al pomodoro|pasta|100|1400", "Pasta al pomodoro|pomodori maturi|200|1400",
                           "Fagioli e Cipolle|fagioli|80|1400", "Fagioli e Cipolle|sale|80|1400", "Altro|pasta||"}));
    // The recipe file, then the error file, are opened; the copy is not.
    ASSERT_EQ(t.launcher.launches().size(), 2u);
    EXPECT_EQ(t.launcher.launches()[0].path, t.folder.path(DataTools::FileRicette));
    EXPECT_EQ(t.launcher.launches()[1].path, t.folder.path(DataTools::FileErroriRicette));
}

TEST_F(DataToolsTest, writtenFileNothingOpens_isNamedWithItsFolder)
{
    const QString path = t.folder.path(DataTools::FileListaPiatti);
    // The launcher now fails to open anything, so apri must report it.
    t.launcher.setSucceeds(false);
    // The box gives the standard not-opened text for this path.
    t.dialogs.expectMessageBox(Ok, {QStringLiteral("File non aperto"), platform::notOpenedText(path)});
    resoconto.apri(path);
}

} // namespace
} // namespace orvia::testing
