// The maintenance command run as a process on a database and a program
// folder of its own: each tool with the cases it must get right, failures
// that leave nothing written, and the command's own arguments.
#include "ComandoFixture.h"

#include "devtools/StrumentiSviluppo.h"
#include "fixtures/DatabaseFileCase.h"
#include "foods/DataTools.h"
#include "support/Unprivileged.h"

#include <QFile>
#include <functional>

namespace orvia::testing {
namespace {

struct CasoStrumento
{
    const char *nome;
    QStringList argomenti;
    std::function<void(Banco &)> prepara;
    QStringList uscita;
    std::function<void(Banco &)> verifica;
};

// Each case runs on a fresh Banco, so no case sees another's tables or files; a case passes only
// with the success code, exactly its expected standard output, an empty error stream and its own
// check on what was written.
TEST(OrviaToolsTest, eachTool_runsToItsEndOnTheCasesItMustGetRight)
{
    // Cases for the tools that must succeed; the tool name is the only argument given here.
    const CasoStrumento casi[] = {
        {"ImportaGruppiSostituti: names only, one way, separators and blank lines passed over",
         {"ImportaGruppiSostituti"},
         [](Banco &b) {
             // Pasta's list mixes a real name, a line of dashes, a padded "  Orzo  ", an empty and
             // a blank line and a line with a hyphen; only Riso and the trimmed Orzo come out as
             // pairs.
             b.liste(QStringLiteral("Pasta"), QStringLiteral("Riso\r\n------\r\n  Orzo  \r\n\r\n   \r\nPasta - light"));
             // A dish whose list is NULL yields no pair at all, and its name is not added in the
             // other direction either.
             b.liste(QStringLiteral("Riso"), QVariant());
             b.liste(QStringLiteral("Zuppa"), QStringLiteral("Minestra"));
         },
         {"Fatto"},
         [](Banco &b) {
             // ID order follows the order of the lists: Pasta's two pairs, then Zuppa's, with no
             // reversed pairs.
             EXPECT_EQ(b.righe(QStringLiteral("SELECT alimento, sostituisci FROM GruppoPiattiSostituiti ORDER BY ID")),
                       (QStringList{"Pasta|Riso", "Pasta|Orzo", "Zuppa|Minestra"}));
         }},
        {"SostituisciMaster: a line of blanks is a name, a line with a hyphen is not",
         {"SostituisciMaster"},
         [](Banco &b) {
             // Unlike ImportaGruppiSostituti, the blank line "   " and the leading space of "
             // Orzo" are kept as written; only the empty line and the hyphen line are dropped.
             b.liste(QStringLiteral("Zuppa"), QStringLiteral("Minestra\r\n   \r\n\r\nBrodo - caldo\r\n Orzo"));
             b.liste(QStringLiteral("Arrosto"), QStringLiteral("Bistecca"));
         },
         {},
         [](Banco &b) {
             EXPECT_TRUE(b.esiste(QStringLiteral("SostituisciMaster")));
             // Arrosto's row comes first although its list was added second, and each dish's rows
             // carry their own TipoId as listed.
             EXPECT_EQ(b.righe(QStringLiteral("SELECT TipoId, Piatto FROM SostituisciMaster ORDER BY ID")),
                       (QStringList{"2|Bistecca", "1|Minestra", "1|   ", "1| Orzo"}));
         }},
        {"TotalizzaTotali: every level from qt1100 and qt1500; kcal 0 or grams 0 copy qt1100; negatives untouched",
         {"TotalizzaTotali"},
         [](Banco &b) {
             b.crea(QStringLiteral("Piattinew"));
             // Row 1 is the ordinary case, row 2 has zero kcal, row 3 zero grams at qt1100, and
             // row 4 negative kcal.
             b.cn().execute(QStringLiteral("INSERT INTO Piattinew (ID, KC100gr, qt1100, qt1500) VALUES "
                                           "(1, 200, 100, 150), (2, 0, 80, 120), (3, 50, 0, 10), (4, -5, 100, 200)"));
         },
         {"terminato"},
         [](Banco &b) {
             // Row 1 expects the levels 120, 140, 160 and 250, and each total equals KC100gr times
             // its quantity over 100: 200×120/100 = 240 and 200×250/100 = 500. Rows 2 and 3 copy
             // qt1100 into every level and total 0. Row 4 keeps only what was inserted; its empty
             // fields are NULLs left untouched.
             EXPECT_EQ(b.righe(QStringLiteral("SELECT qt1100, qt1200, qt1400, qt1500, qt1600, qt2500, tot1200, tot2500 "
                                              "FROM Piattinew ORDER BY ID")),
                       (QStringList{"100|120|140|150|160|250|240|500", "80|80|80|120|80|80|0|0", "0|0|0|10|0|0|0|0",
                                    "100|||200||||"}));
         }},
        {"NoCorrispondenti: the dishes without a composition, both lists, the separator between",
         {"NoCorrispondenti"},
         [](Banco &b) {
             // Zuppa has no row in Piatti, so it is listed; Arrosto gets one at the next line and
             // is left out of both halves.
             b.liste(QStringLiteral("Zuppa"), QStringLiteral("Minestra\r\nBrodo"), QStringLiteral("Orzo"));
             b.liste(QStringLiteral("Arrosto"), QVariant(), QStringLiteral("Bistecca"));
             b.cn().execute(QStringLiteral("INSERT INTO Piatti (Piatto, Alimento) VALUES ('Arrosto', 'Vitello')"));
         },
         {"File scritto: <cartella>/Sviluppo/NoCorrispondenza.txt", "fatto"},
         [](Banco &b) {
             // Each listed dish is written as a blank line, its name and a blank line, then its
             // list lines; the 1100 half comes before the separator and the 1500 half after it.
             EXPECT_EQ(b.leggiFile(DataTools::FileNoCorrispondenti),
                       (QStringList{"", "Zuppa", "", "Minestra", "Brodo", DataTools::Separatore, "", "Zuppa", "",
                                    "Orzo"}));
             // The tool also leaves its working table in the database.
             EXPECT_TRUE(b.esiste(QStringLiteral("Nocorrispondenza")));
         }},
        {"ScriviListaSostituti: every 1100 list, the separator, every 1500 list",
         {"ScriviListaSostituti"},
         [](Banco &b) {
             // Brodo has no 1100 list, so it appears only after the separator.
             b.liste(QStringLiteral("Brodo"), QVariant(), QStringLiteral("Brodo\r\n- acqua (300 ml)"));
             b.liste(QStringLiteral("Arrosto"), QStringLiteral("Arrosto\r\n- vitello (100 g)"),
                     QStringLiteral("Arrosto\r\n- vitello (150 g)"));
         },
         {"File scritto: <cartella>/Sviluppo/TESTI/Piatti.txt"},
         [](Banco &b) {
             // Arrosto comes before Brodo in both halves although added later, and a blank line
             // precedes the separator.
             EXPECT_EQ(b.leggiFile(DataTools::FileListaPiatti),
                       (QStringList{"Arrosto", "- vitello (100 g)", "", DataTools::Separatore, "Arrosto",
                                    "- vitello (150 g)", "Brodo", "- acqua (300 ml)"}));
         }},
        {"PozzoDati: blank titles left out, quantities normalised and kept, unplaced lines numbered from 1",
         {"PozzoDati"},
         [](Banco &b) {
             // Both tables are made empty by the fixture; the tool reads recipes from PozzoDati
             // and places quantities into Piatticopia.
             b.crea(QStringLiteral("PozzoDati"));
             b.crea(QStringLiteral("Piatticopia"));
             // The first recipe has a blank title and must be skipped with all its lines.
             b.cn().execute(QStringLiteral("INSERT INTO PozzoDati (Titolo, piattisostitutivi) VALUES (?, ?), (?, ?)"),
                            {QStringLiteral("   "), QStringLiteral("Nascosta\r\n- nulla (10 g)"),
                             QStringLiteral("Pasta e cavolfiore"),
                             QStringLiteral("Pasta e cavolfiore\r\n- cavolfiore (100 g)\r\n- sale\r\n- pepe (q.b. )\r\n"
                                            "- olio (1 cucchiaio)")});
             // The recipe is titled with "cavolfiore" while Piatticopia holds "cavolo broccolo";
             // "Altro" is a row the tool must not touch.
             b.cn().execute(QStringLiteral("INSERT INTO Piatticopia (Piatto, Alimento) VALUES "
                                           "('Pasta e cavolo broccolo', 'cavolo broccolo'), "
                                           "('Pasta e cavolo broccolo', 'sale'), ('Altro', 'sale')"));
         },
         {"File scritto: <cartella>/Sviluppo/Piatti1400.txt",
          "File scritto: <cartella>/Sviluppo/ErroriPiatti1400.txt"},
         [](Banco &b) {
             // The recipe is written under the "cavolo broccolo" title and each quantity becomes a
             // number after " ; ": 100 g gives 100, "q.b. " gives 2 and "1 cucchiaio" gives 15,
             // while "sale" keeps no number.
             EXPECT_EQ(b.leggiFile(DataTools::FileRicette),
                       (QStringList{"#Pasta e cavolo broccolo", "Pasta e cavolo broccolo", "- cavolo broccolo ; 100",
                                    "- sale", "- pepe ;  2", "- olio ; 15;"}));
             // Lines with no matching Piatticopia row, pepe and olio, go to the error file,
             // numbered from 1 in the order met.
             EXPECT_EQ(b.leggiFile(DataTools::FileErroriRicette),
                       (QStringList{"1; Pasta e cavolo broccolo; pepe; 2", "2; Pasta e cavolo broccolo; olio; 15;"}));
             // Matched rows get quantita3 and KcNominale3 of 1400, and sale gets 100 as well; the
             // Altro row stays NULL.
             EXPECT_EQ(b.righe(QStringLiteral("SELECT Piatto, Alimento, quantita3, KcNominale3 FROM Piatticopia "
                                              "ORDER BY ID")),
                       (QStringList{"Pasta e cavolo broccolo|cavolo broccolo|100|1400",
                                    "Pasta e cavolo broccolo|sale|100|1400", "Altro|sale||"}));
         }},
        {"ImportaAlimenti: the dish-list file into Alimenti with the profile's kcal targets",
         {"ImportaAlimenti"},
         [](Banco &b) {
             // The list file written as ScriviListaSostituti writes it: the 1100 half, a blank
             // line, the separator, then the 1500 half.
             b.scriviFile(DataTools::FileListaPiatti, {"Arrosto", "- vitello (100 g)", "- sale", "",
                                                       DataTools::Separatore, "Arrosto", "- vitello (150 g)"});
             // The profile's seventh and eighth lines, 1400 and 1800, are the kcal targets
             // expected in Kcnominale and KcNominale2.
             b.scriviFile(QStringLiteral("ini/Anagrafica.txt"),
                          {"01/01/2024", "01/01/2024", "Anna", "Bruno", "70", "80", "1400", "1800"});
         },
         {"terminato"},
         [](Banco &b) {
             // A food keeps the spaces around its name and its parenthesised quantity as text;
             // sale, with no line in the 1500 half, leaves quantita2 and KcNominale2 empty.
             EXPECT_EQ(b.righe(QStringLiteral("SELECT Piatto, Alimento, Quantita, Kcnominale, quantita2, KcNominale2 "
                                              "FROM Alimenti ORDER BY ID")),
                       (QStringList{"Arrosto| vitello |(100 g)|1400|(150 g)|1800", "Arrosto| sale||1400||"}));
         }},
        {"AccoppiaAlimenti: rows two by two; the last alone keeps its first half",
         {"AccoppiaAlimenti"},
         [](Banco &b) {
             b.crea(QStringLiteral("Alimenti"));
             // Three rows: the first two form one pair, the third has no partner.
             b.cn().execute(QStringLiteral("INSERT INTO Alimenti (Piatto, Alimento, Quantita, Kcnominale) VALUES "
                                           "('Arrosto', 'vitello', '(100 g)', 1400), "
                                           "('Arrosto', 'vitello', '(150 g)', 1800), "
                                           "('Zuppa', 'orzo', '(80 g)', 1400)"));
         },
         {},
         [](Banco &b) {
             // The result goes to a separate table, alimenti2; Zuppa's lone row fills quantita1
             // and Kcnominale1 and leaves the second half empty.
             EXPECT_EQ(b.righe(QStringLiteral("SELECT Piatto, Alimento, quantita1, Kcnominale1, quantita2, Kcnominale2 "
                                              "FROM alimenti2 ORDER BY ID")),
                       (QStringList{"Arrosto|vitello|(100 g)|1400|(150 g)|1800", "Zuppa|orzo|(80 g)|1400||"}));
         }},
    };
    // Same loop as above, but here uscita lists pieces of the error message and the tool must
    // print nothing on standard output.
    for (const CasoStrumento &caso : casi) {
        SCOPED_TRACE(caso.nome);
        Banco banco;
        caso.prepara(banco);
        const Esito esito = banco.esegui(caso.argomenti);
        // The error stream is printed when the code differs, to show why the tool failed.
        EXPECT_EQ(esito.codice, StrumentiSviluppo::Riuscito) << esito.errori.toStdString();
        EXPECT_EQ(esito.uscita, caso.uscita);
        EXPECT_TRUE(esito.errori.isEmpty()) << esito.errori.toStdString();
        caso.verifica(banco);
    }
}

// Each failure must return the failure code, print nothing on standard output, give its reason on
// the error stream and leave the checked table or file as it was before the run.
TEST(OrviaToolsTest, aToolThatFails_saysWhyAndWritesNothing)
{
    const CasoStrumento casi[] = {
        {"a refused write half way", {"ImportaGruppiSostituti"},
         [](Banco &b) {
             b.liste(QStringLiteral("Pasta"), QStringLiteral("Riso\r\nOrzo"));
             b.liste(QStringLiteral("Zuppa"), QStringLiteral("Minestra"));
             // The trigger aborts only Zuppa's insert, which comes after Pasta's pairs; a count of
             // 0 afterwards shows those earlier pairs are not kept either.
             b.cn().execute(QStringLiteral("CREATE TRIGGER rifiuta BEFORE INSERT ON GruppoPiattiSostituiti "
                                           "WHEN new.alimento = 'Zuppa' BEGIN SELECT RAISE(ABORT, 'scrittura rifiutata'); END"));
         },
         {"ImportaGruppiSostituti: nulla è stato registrato.", "scrittura rifiutata"},
         [](Banco &b) { EXPECT_EQ(b.righe(QStringLiteral("SELECT count(*) FROM GruppoPiattiSostituiti")), QStringList{"0"}); }},
        {"a row without qt1500", {"TotalizzaTotali"},
         [](Banco &b) {
             b.crea(QStringLiteral("Piattinew"));
             // Row 1 is valid, so finding no qt1200 set afterwards shows that no row is updated
             // once any row fails.
             b.cn().execute(QStringLiteral("INSERT INTO Piattinew (ID, KC100gr, qt1100, qt1500) VALUES "
                                           "(1, 200, 100, 150), (2, 10, 5, NULL)"));
         },
         {"Totalizza totali: nulla è stato registrato.", "La riga ID 2 di Piattinew non ha qt1500."},
         [](Banco &b) {
             EXPECT_EQ(b.righe(QStringLiteral("SELECT count(*) FROM Piattinew WHERE qt1200 IS NOT NULL")),
                       QStringList{"0"});
         }},
        {"the dish catalogue missing: its working table is not made either", {"SostituisciMaster"},
         [](Banco &b) { b.cn().execute(QStringLiteral("DROP TABLE Sostituisci")); },
         {"Sostituisci: nulla è stato registrato.", "Manca la tabella Sostituisci nel database."},
         [](Banco &b) { EXPECT_FALSE(b.esiste(QStringLiteral("SostituisciMaster"))); }},
        {"the dish-list file missing: the table it would fill is not made", {"ImportaAlimenti"},
         [](Banco &b) {
             // The profile is present and the list file is missing, so the error names Piatti.txt.
             b.scriviFile(QStringLiteral("ini/Anagrafica.txt"),
                          {"01/01/2024", "", "Anna", "", "70", "", "1400", ""});
         },
         {"ImportaAlimenti: nulla è stato registrato.", "Piatti.txt"},
         [](Banco &b) { EXPECT_FALSE(b.esiste(QStringLiteral("Alimenti"))); }},
        {"the profile missing", {"ImportaAlimenti"},
         [](Banco &b) { b.scriviFile(DataTools::FileListaPiatti, {"Arrosto", "- sale"}); },
         {"ImportaAlimenti: manca il profilo", "Anagrafica.txt"},
         [](Banco &b) { EXPECT_FALSE(b.esiste(QStringLiteral("Alimenti"))); }},
    };
    for (const CasoStrumento &caso : casi) {
        SCOPED_TRACE(caso.nome);
        Banco banco;
        caso.prepara(banco);
        const Esito esito = banco.esegui(caso.argomenti);
        EXPECT_EQ(esito.codice, StrumentiSviluppo::Fallito);
        EXPECT_TRUE(esito.uscita.isEmpty()) << esito.uscita.join(QLatin1Char('\n')).toStdString();
        // The expected pieces of the message, in order.
        qsizetype from = 0;
        for (const QString &pezzo : caso.uscita) {
            from = esito.errori.indexOf(pezzo, from);
            EXPECT_GE(from, 0) << pezzo.toStdString() << " in " << esito.errori.toStdString();
        }
        caso.verifica(banco);
    }
}

// Each argument error must return the usage code, begin with its own message, then show the usage
// line and every tool name.
TEST(OrviaToolsTest, badArguments_areToldWithTheUsage)
{
    struct Caso
    {
        QStringList argomenti;
        const char *errore;
    };
    const Caso casi[] = {
        {{}, "Manca lo strumento."},
        {{"Cancella"}, "Strumento sconosciuto: Cancella"},
        {{"TotalizzaTotali", "--db"}, "--db vuole un valore."},
        {{"TotalizzaTotali", "--folder", ""}, "--folder vuole un valore."},
        {{"TotalizzaTotali", "--tutto"}, "Opzione sconosciuta: --tutto"},
        {{"TotalizzaTotali", "PozzoDati"}, "Uno strumento alla volta: TotalizzaTotali e PozzoDati"},
    };
    // One Banco serves every case, since none of them may create anything; the last check confirms
    // Piattinew was never made.
    Banco banco;
    for (const Caso &caso : casi) {
        SCOPED_TRACE(caso.errore);
        const Esito esito = banco.esegui(caso.argomenti, {}, true);
        EXPECT_EQ(esito.codice, StrumentiSviluppo::UsoErrato);
        EXPECT_TRUE(esito.errori.startsWith(QString::fromUtf8(caso.errore))) << esito.errori.toStdString();
        EXPECT_TRUE(esito.errori.contains(QStringLiteral("Uso: orvia-tools <strumento> [--db FILE] [--folder CARTELLA]")));
        // Every name StrumentiSviluppo::strumenti() returns must appear in the usage text.
        for (const QString &strumento : StrumentiSviluppo::strumenti())
            EXPECT_TRUE(esito.errori.contains(strumento)) << strumento.toStdString();
    }
    EXPECT_FALSE(banco.esiste(QStringLiteral("Piattinew")));
}

// Cases for how the database is chosen: given with --db, or named by a paths file in the folder;
// only success creates Piattinew.
TEST(OrviaToolsTest, database_isTheOneGivenOrTheOneTheFolderNames)
{
    struct Caso
    {
        const char *nome;
        std::function<QStringList(Banco &)> argomenti;
        int codice;
        const char *errore;
        bool creata;
    };
    const Caso casi[] = {
        {"given, the tool's name in any case",
         [](Banco &b) {
             // The tool name is given in lower case and is still recognised.
             return QStringList{"totalizzatotali", "--db", b.database.path(), "--folder", b.cartella.path()};
         },
         StrumentiSviluppo::Riuscito, "", true},
        {"named by the folder's paths file",
         [](Banco &b) {
             // A paths file written into the folder names the database, so no --db is needed.
             b.gestioneRete(b.cartella.path());
             return QStringList{"TotalizzaTotali", "--folder", b.cartella.path()};
         },
         StrumentiSviluppo::Riuscito, "", true},
        {"the folder has no paths file",
         [](Banco &b) { return QStringList{"TotalizzaTotali", "--folder", b.cartella.path()}; },
         StrumentiSviluppo::Fallito, "Nessun database indicato", false},
        {"a file that does not exist",
         [](Banco &b) {
             return QStringList{"TotalizzaTotali", "--db", b.cartella.filePath(QStringLiteral("manca.db")), "--folder",
                                b.cartella.path()};
         },
         StrumentiSviluppo::Fallito, "non si apre", false},
        {"a file that is no database",
         [](Banco &b) {
             b.scriviFile(QStringLiteral("testo.db"), {"non sono un database"});
             // The file exists but holds plain text, so opening it fails just as for a missing
             // file.
             return QStringList{"TotalizzaTotali", "--db", b.folder.path(QStringLiteral("testo.db")), "--folder",
                                b.cartella.path()};
         },
         StrumentiSviluppo::Fallito, "non si apre", false},
        {"a folder that does not exist",
         [](Banco &b) {
             return QStringList{"TotalizzaTotali", "--db", b.database.path(), "--folder",
                                b.cartella.filePath(QStringLiteral("manca"))};
         },
         StrumentiSviluppo::Fallito, "non esiste", false},
    };
    for (const Caso &caso : casi) {
        SCOPED_TRACE(caso.nome);
        Banco banco;
        const Esito esito = banco.esegui(caso.argomenti(banco), {}, true);
        EXPECT_EQ(esito.codice, caso.codice) << esito.errori.toStdString();
        EXPECT_TRUE(esito.errori.contains(QString::fromUtf8(caso.errore))) << esito.errori.toStdString();
        EXPECT_EQ(banco.esiste(QStringLiteral("Piattinew")), caso.creata);
    }
}

// With no --folder, the program folder is taken from the user's data location, which here follows
// XDG_DATA_HOME into a temporary directory; the paths file is written there so the database is
// found.
TEST(OrviaToolsTest, withoutAFolder_theProgramFolderOfTheUserIsUsed)
{
    Banco banco;
    QTemporaryDir dati;
    banco.gestioneRete(dati.filePath(QStringLiteral("orvia")));
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("XDG_DATA_HOME"), dati.path());
    const Esito esito = banco.esegui({QStringLiteral("NoCorrispondenti")}, {}, true, ambiente);
    EXPECT_EQ(esito.codice, StrumentiSviluppo::Riuscito) << esito.errori.toStdString();
    // The output file lands under that folder, proving it was the one used.
    EXPECT_TRUE(QFile::exists(dati.filePath(QStringLiteral("orvia/Sviluppo/NoCorrispondenza.txt"))));
}

// The database files a maintainer may meet, made for real: a tool that must
// write says why it cannot and writes nothing, a tool that only reads runs on
// a database that may only be read, and the file stays as it was; the log's
// files a reading session left do not keep a tool from writing.
TEST(OrviaToolsTest, eachDatabaseFile_isToldWhyAToolCannotWriteIt_orIsWritten)
{
    // When ranAsUnprivilegedUser() is true, the test returns before running any case.
    if (orvia::test::ranAsUnprivilegedUser())
        return;
    for (const DatabaseFileCase kind : allDatabaseFileCases) {
        SCOPED_TRACE(caseName(kind));
        Banco banco;
        {
            // The connection lives only in this block, so it is closed before the database file is
            // prepared in its case's state.
            auto connection = banco.database.openConnection();
            connection->execute(QStringLiteral("INSERT INTO Sostituisci (Piatto, sostituisci1100, sostituisci1500) "
                                               "VALUES ('Pasta', 'Riso', 'Orzo')"));
        }
        // The prepared file records its bytes before any tool runs, for the comparison at the end.
        PreparedDatabaseFile file(banco.database, kind);
        // The read-only reason names the folder or the file, depending on which one refuses
        // writing.
        const QString reason = folderRefusesWriting(kind) ? QStringLiteral("la cartella") : QStringLiteral("il file");
        // Same ordered search for message pieces as in the failure test, with no check run
        // afterwards.
        const auto failsSaying = [&](const QString &tool, const QStringList &pieces) {
            const Esito esito = banco.esegui({tool});
            EXPECT_EQ(esito.codice, StrumentiSviluppo::Fallito) << tool.toStdString();
            EXPECT_TRUE(esito.uscita.isEmpty()) << esito.uscita.join(QLatin1Char('\n')).toStdString();
            qsizetype from = 0;
            for (const QString &piece : pieces) {
                from = esito.errori.indexOf(piece, from);
                EXPECT_GE(from, 0) << piece.toStdString() << " in " << esito.errori.toStdString();
            }
        };
        // Kinds that open for writing must let the tool succeed; the one Sostituisci row gives
        // just the pair from its 1100 list. The byte check is skipped because the file was
        // written.
        if (opensForWriting(kind)) {
            // The log's files a reading session left are no obstacle.
            const Esito esito = banco.esegui({QStringLiteral("ImportaGruppiSostituti")});
            EXPECT_EQ(esito.codice, StrumentiSviluppo::Riuscito) << esito.errori.toStdString();
            EXPECT_EQ(banco.righe(QStringLiteral("SELECT alimento, sostituisci FROM GruppoPiattiSostituiti")),
                      QStringList{QStringLiteral("Pasta|Riso")});
            continue;
        }
        // A file whose permissions forbid reading fails at opening, with the path in the message,
        // and no Sviluppo folder is made.
        if (refusedByPermissions(kind)) {
            failsSaying(QStringLiteral("ImportaGruppiSostituti"),
                        {QStringLiteral("non si apre: "),
                         QStringLiteral("I permessi del file '%1' non consentono di leggerlo.").arg(banco.database.path())});
            EXPECT_FALSE(banco.folder.exists(DataTools::Cartella));
        } else if (!opensForReading(kind)) {
            // A file locked past the wait or in an unknown format fails at opening with its own
            // message.
            failsSaying(QStringLiteral("ImportaGruppiSostituti"),
                        {QStringLiteral("non si apre: "), kind == DatabaseFileCase::LockedPastTheWait
                                                              ? QStringLiteral("è in uso da un altro programma, che lo sta modificando: riprovare tra qualche istante")
                                                              : QStringLiteral("Formato di database non riconosciuto")});
            EXPECT_FALSE(banco.folder.exists(DataTools::Cartella));
        } else {
            // A read-only database: the tool fails after nothing has been recorded and says why.
            failsSaying(QStringLiteral("ImportaGruppiSostituti"),
                        {QStringLiteral("ImportaGruppiSostituti: nulla è stato registrato."),
                         QStringLiteral("Il database si può solo leggere: ") + reason,
                         QStringLiteral("Nessuna modifica è stata registrata.")});
            // Its working table missing, and refused by the database.
            failsSaying(QStringLiteral("NoCorrispondenti"),
                        {QStringLiteral("No Corrispondenti: nulla è stato registrato."),
                         QStringLiteral("Il database si può solo leggere: ") + reason});
            EXPECT_FALSE(banco.folder.exists(DataTools::Cartella)) << "no file either";
            // A tool that only reads still succeeds on the read-only database and writes its list
            // file.
            const Esito lettura = banco.esegui({QStringLiteral("ScriviListaSostituti")});
            EXPECT_EQ(lettura.codice, StrumentiSviluppo::Riuscito) << lettura.errori.toStdString();
            EXPECT_EQ(banco.leggiFile(DataTools::FileListaPiatti),
                      (QStringList{QStringLiteral("Riso"), DataTools::Separatore, QStringLiteral("Orzo")}));
        }
        // For every kind that reaches here, the database file must be unchanged byte for byte.
        EXPECT_EQ(file.bytesNow(), file.bytesBefore()) << "the file is unchanged, byte for byte";
    }
}

TEST(OrviaToolsTest, encryptedDatabase_asksForItsKeyOnce)
{
    struct Caso
    {
        const char *nome;
        QByteArray ingresso;
        int codice;
        const char *errore;
    };
    const Caso casi[] = {
        {"the right key", "segreto\n", StrumentiSviluppo::Riuscito, "Password del database: "},
        {"a wrong key", "sbagliata\n", StrumentiSviluppo::Fallito, "Database protetto con password: "},
        {"no key", "", StrumentiSviluppo::Fallito, "Database protetto con password: nessuna password data."},
    };
    // Each case uses a fresh Banco whose database is encrypted with the key set in options.key;
    // the key for the run is supplied as the process's standard input.
    for (const Caso &caso : casi) {
        SCOPED_TRACE(caso.nome);
        FixtureDb::Options options;
        options.key = QStringLiteral("segreto");
        Banco banco(options);
        // The ingresso bytes are the input the tool reads the key from; an empty input means no
        // key is given at all.
        const Esito esito = banco.esegui({QStringLiteral("TotalizzaTotali")}, caso.ingresso);
        EXPECT_EQ(esito.codice, caso.codice) << esito.errori.toStdString();
        // On success the key prompt still appears on the error stream; on failure the stream
        // states whether the key was wrong or missing.
        EXPECT_TRUE(esito.errori.contains(QString::fromUtf8(caso.errore))) << esito.errori.toStdString();
        // Piattinew exists afterwards only when the key was accepted.
        EXPECT_EQ(banco.esiste(QStringLiteral("Piattinew")), caso.codice == StrumentiSviluppo::Riuscito);
    }
}

} // namespace
} // namespace orvia::testing
