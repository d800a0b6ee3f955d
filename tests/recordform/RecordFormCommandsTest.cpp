/*
 * Drives a record form through its modify, cancel, save and export commands against a fixture
 * database, by key presses and direct menu handler calls, and checks the mode, menus, status line,
 * dialogs, stored rows and written files that follow. EditCarrier gives RecordForm a fixed design
 * and, at load, opens the given query as its record set and binds three text fields to it.
 * RecordFormCommands owns the database, the scripted test services and the form, and open() must
 * come after any seeding because the record set is read at load. Every dialog a command raises has
 * to be scripted beforehand with the answer it gets and the texts it must carry.
 */
#include "recordform/RecordForm.h"

#include "data/AppContext.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "fixtures/FixtureDb.h"
#include "platform/LauncherNotice.h"
#include "platform/TextFile.h"
#include "platform/testing/TestServices.h"
#include "platform/testing/Typing.h"
#include "widgets/KeyBar.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace orvia {
namespace {

using platform::testing::typeText;

// A carrier set up as the diet sheet sets the template up: F6 modify, F9
// export, the key bar left alone in edit mode, the top-level save and cancel
// shown instead; its record set is the query it is given.
class EditCarrier : public RecordForm
{
public:
    // Keeps the query for Form_Load and registers three text fields with indexes 0 to 2; the tests
    // reach Alimento through TxtFields(1) and Kcal through TxtFields(2).
    EditCarrier(AppContext &context, QString sql) : RecordForm(context, design()), m_sql(std::move(sql))
    {
        addTxtField(0, QStringLiteral("ID"));
        addTxtField(1, QStringLiteral("Alimento"));
        addTxtField(2, QStringLiteral("Kcal"));
    }

    static RecordFormConfig design()
    {
        RecordFormConfig c;
        c.windowName = QStringLiteral("FrmProva");
        c.designCaption = QStringLiteral("Prova");
        // This format is what gives status texts such as "F1 Help     *    Record: 1\1", which the
        // tests assert after a cancel and after a save.
        c.navigationFormat = PositionFormat::F1HelpPrefix;
        c.firstEmptyText = EmptyText::F1Help;
        c.moveEmptyText = EmptyText::F1Help;
        c.navigationTouchesBackground = false;
        c.panels = {{QStringLiteral("F5 New"), {}},          {QStringLiteral("F6 Modifica"), {}},
                    {QStringLiteral("F10 Annulla"), {}, false}, {QStringLiteral("Griglia"), {}},
                    {QStringLiteral("F12 Salva"), {}, false},  {QStringLiteral("F11 Esci"), {}}};
        c.keyBarVisible = false;
        // These let F6 and F9 reach the modify and export commands the tests press.
        c.offersModify = true;
        c.offersExport = true;
        c.editModeTogglesPanels = false;
        // MnuAnnulla and MnuSalva start with false here, and the first test finds them visible
        // once F6 starts an edit; MnuView holds the F11 close item and is disabled while editing.
        c.menus = {
            {QStringLiteral("MnuView"), QStringLiteral("&Record"), {}, true, true,
             {{QStringLiteral("MnuClose"), QStringLiteral("&Chiudi"), QStringLiteral("F11")}}},
            {QStringLiteral("MnuAnnulla"), QStringLiteral("&Annulla  (F10)"), {}, false},
            {QStringLiteral("MnuSalva"), QStringLiteral("&Salva   (F12)"), {}, false},
            {QStringLiteral("MnuEsci"), QStringLiteral("&Esci  ")},
        };
        return c;
    }

protected:
    // Runs inside load(): the form starts in view mode "V", opens the query on the company
    // connection, and keeps the record set's source in recordsetSql, which the export reads (the
    // noRows test overwrites it to export another query). It then binds each registered text field
    // to its data field.
    void Form_Load() override
    {
        setRecordMode(QStringLiteral("V"));
        Datprimaryrs = db::Recordset::open(context().CnAzienda, m_sql);
        recordsetSql = Datprimaryrs->Source();
        fieldBinding().setRecordset(Datprimaryrs);
        for (int index : txtFieldIndexes())
            fieldBinding().bind(TxtFields(index), dataFieldOf(index));
    }

private:
    QString m_sql;
};

class RecordFormCommands : public ::testing::Test
{
protected:
    // Points the context at the fixture connection before building the form, because Form_Load
    // opens the record set through context().CnAzienda. Assigning m_form destroys any earlier
    // form, so a loop can open one form per case.
    EditCarrier &open(const QString &sql)
    {
        ctx.CnAzienda = db.connection();
        m_form = std::make_unique<EditCarrier>(ctx, sql);
        m_form->load();
        m_form->show();
        return *m_form;
    }

    // Selecting all and deleting before typing leaves only the new text in the box, rather than
    // adding it to the bound value.
    static void retype(QLineEdit *box, const QString &text)
    {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        typeText(box, text);
    }

    // Reads one column of one Amministratori row straight from the database, not through the form,
    // so the tests see what was actually stored. The column name is pasted into the SQL and the id
    // is bound.
    QVariant admin(const QString &column, int id)
    {
        return db.connection()->scalar(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM Amministratori WHERE ID = ?"),
                                       {id});
    }

    // Returns the raw bytes of a file under the test folder. When the file cannot be opened it
    // returns the marker "<missing>", so a failed comparison shows a readable value rather than an
    // empty array.
    QByteArray fileBytes(const QString &relative)
    {
        QFile file(t.folder.path(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    FixtureDb db;
    platform::testing::TestServices t;
    std::unique_ptr<EditCarrier> m_form;
    // sfondo and ctx are declared after t because they are built from t's dialogs, printing and
    // services, and members are initialized in declaration order.
    SharedControls sfondo{t.dialogs, t.printing};
    AppContext ctx{t.services, sfondo};
};

const QString AdminSql = QStringLiteral("SELECT * FROM Amministratori");

TEST_F(RecordFormCommands, modify_thenConfirmedCancel_restoresTheRecordNullIncluded)
{
    db.connection()->execute(QStringLiteral("INSERT INTO Amministratori (ID, Alimento, Kcal, predefinito) VALUES (1, 'Mela', NULL, 0)"));
    EditCarrier &form = open(AdminSql);
    QTest::keyClick(form.TxtFields(1), Qt::Key_F6);
    ASSERT_EQ(form.recordMode(), QStringLiteral("M"));
    EXPECT_TRUE(form.menuItem(QStringLiteral("MnuAnnulla"))->isVisible());
    EXPECT_TRUE(form.menuItem(QStringLiteral("MnuSalva"))->isVisible());
    EXPECT_FALSE(form.menuItem(QStringLiteral("MnuView"))->isEnabled());
    EXPECT_FALSE(form.menuItem(QStringLiteral("MnuEsci"))->isEnabled());
    EXPECT_FALSE(form.picStatBox()->isEnabled());
    // The snapshot taken at F6 holds Kcal as a null. After the cancel, the row's Kcal must still
    // be NULL and the box must be empty.
    EXPECT_TRUE(form.fieldSnapshot().at(form.Datprimaryrs->fieldIndex(QStringLiteral("Kcal"))).isNull());

    retype(form.TxtFields(1), QStringLiteral("Pera"));
    retype(form.TxtFields(2), QStringLiteral("55"));
    // The cancel asks for confirmation, and the Yes answer is what leads to the restore checked
    // below.
    t.dialogs.expectExtendedBox(platform::Answer::Yes, {QStringLiteral("Annullo Movimento")});
    QTest::keyClick(form.TxtFields(1), Qt::Key_F10);

    EXPECT_EQ(form.TxtFields(1)->text(), QStringLiteral("Mela"));
    EXPECT_EQ(form.TxtFields(2)->text(), QString());
    EXPECT_EQ(admin(QStringLiteral("Alimento"), 1).toString(), QStringLiteral("Mela"));
    EXPECT_TRUE(admin(QStringLiteral("Kcal"), 1).isNull());
    EXPECT_EQ(form.recordMode(), QStringLiteral("V"));
    EXPECT_FALSE(form.cancelFlag());
    EXPECT_EQ(sfondo.messageLine(), QStringLiteral("Record ripristinato allo stato originale"));
    EXPECT_TRUE(form.menuItem(QStringLiteral("MnuView"))->isEnabled());
    EXPECT_TRUE(form.picStatBox()->isEnabled());
    // Once shown by an edit, the top-level commands stay on the menu bar.
    EXPECT_TRUE(form.menuItem(QStringLiteral("MnuAnnulla"))->isVisible());
    // The status line is back to its view-mode text, at position 1 of 1.
    EXPECT_EQ(form.lblStatus()->text(), QStringLiteral("F1 Help     *    Record: 1\\1"));
}

TEST_F(RecordFormCommands, modify_isRefusedWithoutARecordAndOnManagedRecords)
{
    using platform::testing::BoxKind;
    // Three refusals. With no current record, a plain critical message appears. A row with
    // predefinito = 1, or a table that has no predefinito column, gives the extended "Operazione
    // NON consentita" box.
    const struct
    {
        const char *name;
        const char *seed;
        QString sql;
        BoxKind kind;
        const char *title;
    } cases[] = {
        {"no record", "", AdminSql, BoxKind::Message, "Recordset non posizionato"},
        {"managed", "INSERT INTO Amministratori (ID, Alimento, predefinito) VALUES (1, 'Mela', 1)", AdminSql,
         BoxKind::Extended, "Operazione NON consentita"},
        {"no predefinito column", "INSERT INTO Categorie (ID, Alimento) VALUES (1, 'Mela')",
         QStringLiteral("SELECT * FROM Categorie"), BoxKind::Extended, "Operazione NON consentita"},
    };
    for (const auto &c : cases) {
        // An empty seed leaves both tables empty, which gives the no-record case.
        if (*c.seed)
            db.connection()->execute(QString::fromLatin1(c.seed));
        EditCarrier &form = open(c.sql);
        if (c.kind == BoxKind::Message)
            t.dialogs.expectMessageBox(platform::Answer::Ok, {QString::fromUtf8(c.title)});
        else
            t.dialogs.expectExtendedBox(platform::Answer::Yes, {QString::fromUtf8(c.title)});
        QTest::keyClick(form.TxtFields(1), Qt::Key_F6);
        EXPECT_EQ(form.recordMode(), QStringLiteral("V")) << c.name;
        EXPECT_TRUE(form.picStatBox()->isEnabled()) << c.name;
        // A refused modify takes no snapshot and leaves the status box enabled.
        EXPECT_TRUE(form.fieldSnapshot().isEmpty()) << c.name;
        if (c.kind == BoxKind::Message) {
            EXPECT_EQ(t.dialogs.last().text,
                      QStringLiteral("Modifica non effettuabile in quanto\r\nil database non è posizionato in\r\nalcun record"));
            EXPECT_EQ(t.dialogs.last().icon, platform::Icon::Critical);
        } else {
            EXPECT_EQ(t.dialogs.last().iconNumber, 36) << c.name;
        }
        // Both tables are emptied so that each case starts from its own seed only.
        db.connection()->execute(QStringLiteral("DELETE FROM Amministratori"));
        db.connection()->execute(QStringLiteral("DELETE FROM Categorie"));
    }
}

TEST_F(RecordFormCommands, save_storesTheModificationAndReturnsToViewMode)
{
    db.connection()->execute(QStringLiteral("INSERT INTO Amministratori (ID, Alimento, predefinito) VALUES (1, 'Mela', 0)"));
    EditCarrier &form = open(AdminSql);
    QTest::keyClick(form.TxtFields(1), Qt::Key_F6);
    retype(form.TxtFields(1), QStringLiteral("Pera"));
    // F12 writes the edited field to the row and returns to view mode; saveFlag stays set
    // afterwards and MnuEsci is enabled again.
    QTest::keyClick(form.TxtFields(1), Qt::Key_F12);
    EXPECT_EQ(admin(QStringLiteral("Alimento"), 1).toString(), QStringLiteral("Pera"));
    EXPECT_EQ(form.recordMode(), QStringLiteral("V"));
    EXPECT_TRUE(form.saveFlag());
    EXPECT_TRUE(form.menuItem(QStringLiteral("MnuEsci"))->isEnabled());
    EXPECT_EQ(form.lblStatus()->text(), QStringLiteral("F1 Help     *    Record: 1\\1"));
}

// ---------------------------------------------------------------- export

class RecordFormExport : public RecordFormCommands
{
protected:
    // Seeds a null Kcal, a decimal Kcal and non-ASCII text (an accented letter and a typographic
    // apostrophe), which the byte-for-byte checks below exercise.
    void SetUp() override
    {
        db.connection()->execute(QStringLiteral("INSERT INTO Categorie (ID, Alimento, Kcal) VALUES (1, 'Caffè', NULL), "
                                                "(2, 'Pane d’orzo', 250.5)"));
    }

    // Ordering by ID fixes the order of the exported rows.
    static inline const QString Sql = QStringLiteral("SELECT ID, Alimento, Kcal FROM Categorie ORDER BY ID");
};

// "Testo" and Esc (or the close box) on the question both give the text
// export: only "Excell" itself chooses the spreadsheet.
TEST_F(RecordFormExport, textOrEsc_writesTheFileByteForByte_andOpensIt_noSpreadsheet)
{
    const std::pair<const char *, int> answers[] = {
        {"Testo", platform::Answer::Yes},
        {"Esc", platform::testing::ScriptedDialogs::Esc},
    };
    // t outlives each form, so the launcher's list grows across both answers and each pass expects
    // one more opening.
    size_t openings = 0;
    for (const auto &[name, answer] : answers) {
        SCOPED_TRACE(name);
        EditCarrier &form = open(Sql);
        t.dialogs.expectExtendedBox(answer, {QStringLiteral("Esportazione Tabella in Files Testo...")});
        t.dialogs.expectExtendedBox(platform::Answer::Yes, {QStringLiteral("File creato con successo")});
        QTest::keyClick(form.TxtFields(1), Qt::Key_F9);
        // Zero pending answers means both scripted boxes were actually shown.
        EXPECT_EQ(t.dialogs.pendingAnswers(), 0);

        const QByteArray banner = " " + QByteArray(70, '*') + "\r\n";
        // Header names each end in "; ", while data rows have no trailing separator. A null Kcal
        // is written as empty and 250.5 as 250,5. Every line ends in CRLF, and each non-ASCII
        // character of the data becomes a single byte.
        const QByteArray expected = banner + " Testo da importare in ExCell per Incolonnarlo o elaborarlo.\r\n"
                                    + " Prima di Aprire Excell, Cancella queste prime 5 righe. \r\n" + banner
                                    + "ID; Alimento; Kcal; \r\n \r\n1;Caff\xe8;\r\n2;Pane d\x92orzo;250,5\r\n\r\n";
        EXPECT_EQ(fileBytes(QStringLiteral("InteroRecordSet.txt")), expected);
        EXPECT_FALSE(t.folder.exists(QStringLiteral("Testo.txt")));
        EXPECT_FALSE(t.folder.exists(QStringLiteral("Altro.csv")));
        const QString path = t.folder.path(QStringLiteral("InteroRecordSet.txt"));
        ASSERT_EQ(t.launcher.launches().size(), ++openings);
        EXPECT_EQ(t.launcher.launches().back().path, path);
        EXPECT_EQ(t.dialogs.last().text, QStringLiteral("Creazione file di Testo \r") + path);
        EXPECT_EQ(t.dialogs.last().iconNumber, 20);
        EXPECT_EQ(t.dialogs.last().captions, QStringList{QStringLiteral("OK!")});
        // Unloading the form and removing the file lets the next pass write afresh.
        form.unload();
        QFile::remove(path);
    }
}

// The opener's answer comes when it ends, after the notice: the export does
// not wait for it, and a failure is told by a box of its own then.
TEST_F(RecordFormExport, text_nothingOpensTheFile_theNoticeComesFirst_thenABoxNamesTheFile)
{
    EditCarrier &form = open(Sql);
    // A launcher that fails and holds its outcome lets the export finish and show its notice
    // before the opening's result arrives.
    t.launcher.setSucceeds(false);
    t.launcher.holdOutcomes();
    const QString path = t.folder.path(QStringLiteral("InteroRecordSet.txt"));
    t.dialogs.expectExtendedBox(platform::Answer::Yes, {QStringLiteral("Esportazione Tabella in Files Testo...")});
    t.dialogs.expectExtendedBox(platform::Answer::Yes, {QStringLiteral("File creato con successo")});
    form.MnuFileTesto_Click();
    EXPECT_EQ(t.dialogs.pendingAnswers(), 0);
    EXPECT_TRUE(QFile::exists(path));

    // The failure box appears only when endOpenings releases the held result, and its text comes
    // from notOpenedText for the file's path.
    t.dialogs.expectMessageBox(platform::Answer::Ok, {QStringLiteral("File non aperto"), platform::notOpenedText(path)});
    t.launcher.endOpenings();
    EXPECT_EQ(t.dialogs.pendingAnswers(), 0);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_FALSE(t.folder.exists(QStringLiteral("Errori/ErrFrmProva.txt")));
}

TEST_F(RecordFormExport, excell_writesAltroCsv_andNothingIntoTheDatabase)
{
    EditCarrier &form = open(Sql);
    // Counting sqlite_master entries shows that the spreadsheet path creates no table, view or
    // index in the database.
    const auto objects = [this] {
        return db.connection()->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master")).toInt();
    };
    const int before = objects();
    // Answering No is what picks the spreadsheet path.
    t.dialogs.expectExtendedBox(platform::Answer::No, {QStringLiteral("Esportazione Tabella in Files Testo...")});
    t.dialogs.expectExtendedBox(platform::Answer::Yes, {QStringLiteral("File creato con successo")});
    form.MnuFileTesto_Click();
    EXPECT_EQ(fileBytes(QStringLiteral("Altro.csv")),
              QByteArray("ID;Alimento;Kcal\r\n1;Caff\xe8;\r\n2;Pane d\x92orzo;250,5\r\n"));
    EXPECT_EQ(t.dialogs.last().text, QStringLiteral("Creazione file di Testo \r") + t.folder.path(QStringLiteral("Altro.csv"))
                                         + QStringLiteral("\rPer visualizzare il file apri Excell"));
    EXPECT_EQ(objects(), before);
    EXPECT_TRUE(t.launcher.launches().empty());
    EXPECT_FALSE(t.folder.exists(QStringLiteral("InteroRecordSet.txt")));
}

TEST_F(RecordFormExport, noRows_showsOnlyTheNoRecordNotice)
{
    // When the record set is empty, the no-record notice comes before any question. When the
    // record set has rows but the export query returns none, the question is asked first and the
    // notice follows.
    const struct
    {
        const char *name;
        QString formSql;
        QString exportSql;
    } cases[] = {
        {"empty record set", QStringLiteral("SELECT ID, Alimento, Kcal FROM Categorie WHERE ID > 9"), {}},
        {"empty result", Sql, QStringLiteral("SELECT ID, Alimento, Kcal FROM Categorie WHERE ID > 9")},
    };
    for (const auto &c : cases) {
        EditCarrier &form = open(c.formSql);
        if (!c.exportSql.isEmpty()) {
            form.recordsetSql = c.exportSql;
            t.dialogs.expectExtendedBox(platform::Answer::Yes, {QStringLiteral("Esportazione Tabella in Files Testo...")});
        }
        t.dialogs.expectMessageBox(platform::Answer::Ok, {QStringLiteral("Nessun Record presente")});
        form.MnuFileTesto_Click();
        EXPECT_EQ(t.dialogs.last().text, QStringLiteral("Non ci sono record da visualizzare e stampare")) << c.name;
        EXPECT_EQ(t.dialogs.last().icon, platform::Icon::Information) << c.name;
        EXPECT_FALSE(t.folder.exists(QStringLiteral("InteroRecordSet.txt"))) << c.name;
    }
}

TEST_F(RecordFormExport, unwritableFile_showsErrorGenerico_andLogs)
{
    EditCarrier &form = open(Sql);
    // A directory with the file's name makes the write fail, which forces the error path.
    QDir(t.folder.root()).mkdir(QStringLiteral("InteroRecordSet.txt"));
    t.dialogs.expectExtendedBox(platform::Answer::Yes, {QStringLiteral("Esportazione Tabella in Files Testo...")});
    t.dialogs.expectExtendedBox(platform::Answer::Yes, {QStringLiteral("Errore generico")});
    form.MnuFileTesto_Click();
    // The generic error box's text must start with this prefix. The failing procedure is logged in
    // Errori/ErrFrmProva.txt, named after the window name FrmProva.
    EXPECT_TRUE(t.dialogs.last().text.startsWith(QStringLiteral("75 # ")));
    EXPECT_EQ(t.dialogs.last().iconNumber, 19);
    EXPECT_TRUE(t.launcher.launches().empty());
    const QStringList log = platform::TextFile::readLines(t.folder.path(QStringLiteral("Errori/ErrFrmProva.txt")));
    EXPECT_TRUE(log.contains(QStringLiteral("Procedura : mnuFileTesto_Click ")));
}

} // namespace
} // namespace orvia
