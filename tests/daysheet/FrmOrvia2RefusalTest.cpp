// Grams the database refuses to store whatever they are (a file that may
// only be read, another program's write lock), on real database files: the
// sheet says so, shows the row as the file holds it, never stores the grams
// later, and always closes.
#include "FrmOrvia2Fixture.h"

#include "db/Recordset.h"
#include "fixtures/DatabaseFileCase.h"
#include "platform/testing/Typing.h"
#include "support/Unprivileged.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTest>

#include <functional>
#include <utility>

namespace orvia::testing {
namespace {

namespace Answer = platform::Answer;
using platform::testing::BoxMatch;

const QString NonSalvate = QStringLiteral("Le modifiche della riga corrente non possono essere salvate:");

class FrmOrvia2Refusal : public FrmOrvia2Fixture
{
protected:
    // The sheet on the day, the window active, on its second row.
    FrmOrvia2 &apriSecondaRiga()
    {
        FrmOrvia2 &form = apri();
        scegli(form, Giorno);
        attiva(form, form.TxtFields(3));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        EXPECT_EQ(mostrata(form), riga(2));
        return form;
    }

    // Types new grams into the current row as a user does; the kcal box
    // follows them.
    static void scriviGrammi(FrmOrvia2 &form, const QString &grams)
    {
        QLineEdit *box = form.TxtFields(8);
        box->setFocus();
        box->selectAll();
        platform::testing::typeText(box, grams);
    }

    // The texts of the row boxes.
    static QStringList testi(FrmOrvia2 &form)
    {
        QStringList texts;
        for (int index : form.txtFieldIndexes())
            texts << form.TxtFields(index)->text();
        return texts;
    }

    // The grams the grid shows in a row.
    static QString grammiInGriglia(FrmOrvia2 &form, int position)
    {
        QAbstractItemModel *model = form.TDBGrid2()->model();
        return model->data(model->index(position - 1, 3)).toString();
    }

    static QByteArray bytesOf(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
};

class FrmOrvia2ReadOnly : public FrmOrvia2Refusal, public ::testing::WithParamInterface<DatabaseFileCase>
{
};

// A file that may only be read: the grams are refused with the reason, the
// grid, the boxes and the label go back to the row as stored, a move stores
// nothing, "Esci" closes the sheet, also with grams still typed, and the
// file keeps every byte.
TEST_P(FrmOrvia2ReadOnly, refusedGramsGiveWayToTheStoredRowAndTheSheetCloses)
{
    if (orvia::test::ranAsUnprivilegedUser())
        return;
    giornata();
    db.connection()->close();
    PreparedDatabaseFile file(db, GetParam());
    ctx.CnAzienda = db::Connection::open(db.path());
    ASSERT_TRUE(cn().isReadOnly());

    FrmOrvia2 &form = apriSecondaRiga();
    const QStringList stored = testi(form);
    scriviGrammi(form, "150");
    EXPECT_EQ(grammiInGriglia(form, 2), "150") << "the grid shows the grams typed";
    t.dialogs.expectMessageBox(Answer::Ok, BoxMatch{QString("Orvia"), NonSalvate});
    QTest::keyClick(form.TxtFields(8), Qt::Key_Tab);
    QCoreApplication::processEvents();

    const QString told = t.dialogs.last().text;
    EXPECT_TRUE(told.contains("Il database si può solo leggere")) << told.toStdString();
    EXPECT_TRUE(told.contains("Nessuna modifica è stata registrata.")) << told.toStdString();
    EXPECT_EQ(t.dialogs.last().icon, platform::Icon::Critical);
    EXPECT_EQ(mostrata(form), riga(2));
    EXPECT_EQ(testi(form), stored);
    EXPECT_EQ(grammiInGriglia(form, 2), "80");
    EXPECT_EQ(form.Datsecondaryrs->editMode(), db::Recordset::EditMode::None);

    // Nothing is left to store: the rows move, the sheet closes.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(mostrata(form), riga(3));
    form.menuItem("MnuEsci")->trigger();
    EXPECT_FALSE(form.isFormLoaded());

    // Grams typed and not left: closing, by "Esci", by Esc or by the close
    // box, says once that they cannot be stored, and closes.
    const std::pair<const char *, std::function<void(FrmOrvia2 &)>> closings[] = {
        {"Esci", [](FrmOrvia2 &sheet) { sheet.menuItem("MnuEsci")->trigger(); }},
        {"Esc", [](FrmOrvia2 &sheet) { QTest::keyClick(sheet.TxtFields(8), Qt::Key_Escape); }},
        {"close box", [](FrmOrvia2 &sheet) { sheet.close(); }},
    };
    for (const auto &[how, close] : closings) {
        SCOPED_TRACE(how);
        FrmOrvia2 &again = apriSecondaRiga();
        scriviGrammi(again, "160");
        t.dialogs.expectMessageBox(Answer::Ok, BoxMatch{QString("Orvia"), NonSalvate});
        close(again);
        QCoreApplication::processEvents();
        EXPECT_FALSE(again.isFormLoaded());
        EXPECT_EQ(t.dialogs.pendingAnswers(), 0);
    }

    EXPECT_EQ(cn().scalar("SELECT quantita FROM SchedaPranzo WHERE ID = ?", {riga(2).id}).toDouble(), 80.0);
    cn().close();
    EXPECT_EQ(file.bytesNow(), file.bytesBefore()) << "the file is unchanged, byte for byte";
}

INSTANTIATE_TEST_SUITE_P(Files, FrmOrvia2ReadOnly, ::testing::ValuesIn(readOnlyDatabaseFileCases),
                         [](const ::testing::TestParamInfo<DatabaseFileCase> &info) { return testName(info.param); });

// Another program holds the write lock past the wait: grams typed and moved
// away from are refused with the engine's reason, the row stays where it was
// with its stored values, and once the lock is gone a move stores nothing:
// no connection sees a change, and the file keeps every byte.
TEST_F(FrmOrvia2Refusal, gramsRefusedUnderAnotherProgramsLockAreNeverStoredLater)
{
    giornata();
    db.connection()->close();
    const QByteArray before = bytesOf(db.path());
    ctx.CnAzienda = db.openConnection();
    const std::vector<std::string> prima = righeEsatte();
    auto witness = db.openConnection();
    const QVariant version = witness->scalar("PRAGMA data_version");

    FrmOrvia2 &form = apriSecondaRiga();
    const QStringList stored = testi(form);
    auto other = db.openConnection();
    other->execute("BEGIN IMMEDIATE");
    scriviGrammi(form, "150");
    t.dialogs.expectMessageBox(Answer::Ok, BoxMatch{QString("Orvia"), NonSalvate});
    QTest::keyClick(form.TxtFields(8), Qt::Key_Down);
    QCoreApplication::processEvents();

    // The engine's number, then its cause in the user's words.
    EXPECT_EQ(t.dialogs.last().text,
              "Le modifiche della riga corrente non possono essere salvate:\r5 * Il database '" + db.path()
                  + "' è in uso da un altro programma, che lo sta modificando: riprovare tra qualche istante e, se il "
                    "problema resta, chiudere gli altri programmi che usano il database.");
    EXPECT_EQ(mostrata(form), riga(2)) << "the move is not made";
    EXPECT_EQ(testi(form), stored);
    EXPECT_EQ(grammiInGriglia(form, 2), "80");

    other->execute("ROLLBACK");
    other->close();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(mostrata(form), riga(3));
    form.menuItem("MnuEsci")->trigger();
    EXPECT_FALSE(form.isFormLoaded());
    EXPECT_EQ(t.dialogs.pendingAnswers(), 0);

    EXPECT_EQ(righeEsatte(), prima);
    EXPECT_EQ(witness->scalar("PRAGMA data_version"), version) << "nobody wrote";
    witness->close();
    cn().close();
    EXPECT_EQ(bytesOf(db.path()), before) << "the file is unchanged, byte for byte";
}

} // namespace
} // namespace orvia::testing
