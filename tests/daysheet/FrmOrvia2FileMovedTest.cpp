// The database file deleted or replaced under the open diet sheet (a backup
// restored, a folder-syncing program): grams or kcal per 100 g typed and
// left, "Cancella Alimento presente" and "Cancella Giornata" are each refused
// with one box saying why; the sheet shows the day as the file it opened
// holds it, ▶▶ and "Esci" store nothing, the file opened stays as it was, and
// the file now at the path is not touched.
#include "FrmOrvia2Fixture.h"

#include "db/Recordset.h"
#include "fixtures/MovedDatabaseFile.h"
#include "platform/testing/Typing.h"

#include <QPushButton>
#include <QTest>

#include <functional>

namespace orvia::testing {
namespace {

namespace Answer = platform::Answer;
using platform::testing::BoxMatch;

class FrmOrvia2FileMoved : public FrmOrvia2Fixture, public ::testing::WithParamInterface<FileFate>
{
protected:
    // The row boxes, the grams of the grid's current row and the day's
    // total for member 1.
    static QStringList mostrati(FrmOrvia2 &form)
    {
        QStringList shown;
        for (int index : form.txtFieldIndexes())
            shown << form.TxtFields(index)->text();
        QAbstractItemModel *model = form.TDBGrid2()->model();
        shown << model->data(model->index(form.TDBGrid2()->currentIndex().row(), 3)).toString()
              << form.findChild<QLineEdit *>(QStringLiteral("Text2"))->text();
        return shown;
    }
};

TEST_P(FrmOrvia2FileMoved, eachStoreIsRefusedWithOneBox_andTheFileAtThePathIsNotTouched)
{
    giornata();
    const std::vector<std::string> prima = righeEsatte();
    const RigaMostrata seconda = riga(2);
    const RigaMostrata ultima = riga(5);
    cn().close();
    DatabaseSnapshot snapshot(db.path());
    const QString reason = "1032 * Il file del database '" + db.path()
                           + "' non è più quello aperto: un altro programma l'ha spostato, cancellato o sostituito.";
    // What the sheet's commands say of a write the database refused.
    const QString rifiutata = "Il database non ha accettato la modifica: nulla è stato cambiato.\r\n" + reason;
    const struct
    {
        const char *name;
        const char *question; // the title of a question answered Yes first
        QString told;
        std::function<void(FrmOrvia2 &)> store;
    } cases[] = {
        {"grams typed and Tab", nullptr, "Le modifiche della riga corrente non possono essere salvate:\r" + reason,
         [](FrmOrvia2 &form) {
             QLineEdit *grams = form.TxtFields(8);
             ASSERT_EQ(form.LbLabel(11)->text(), "Quantità Selvira");
             grams->setFocus();
             grams->selectAll();
             platform::testing::typeText(grams, "150");
             QTest::keyClick(grams, Qt::Key_Tab);
         }},
        {"kcal per 100 g typed and Tab", nullptr,
         "Le modifiche della riga corrente non possono essere salvate:\r" + reason,
         [](FrmOrvia2 &form) {
             QLineEdit *kcal = form.TxtFields(5);
             kcal->setFocus();
             kcal->selectAll();
             platform::testing::typeText(kcal, "400");
             QTest::keyClick(kcal, Qt::Key_Tab);
         }},
        {"Cancella Alimento presente", "Cancellazione Record", rifiutata,
         [](FrmOrvia2 &form) { dalMenuRecord(form, "mnuCancellaAlimento"); }},
        {"Cancella Giornata", "Cancello menu 07/03/2021", rifiutata,
         [](FrmOrvia2 &form) { dalMenuRecord(form, "mnucancellagiorno"); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        snapshot.restore();
        ctx.CnAzienda = db.openConnection();
        FrmOrvia2 &form = apri();
        scegli(form, Giorno);
        attiva(form, form.TxtFields(3));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        ASSERT_EQ(mostrata(form), seconda);
        const QStringList stored = mostrati(form);
        const SecondName opened(db.path());
        befall(cn(), GetParam());
        const FileAtPath atPath = fileAtPath(db.path());
        const size_t boxes = t.dialogs.records().size() + (c.question ? 1 : 0);
        if (c.question)
            t.dialogs.expectMessageBox(Answer::Yes, BoxMatch{QString::fromUtf8(c.question)});
        t.dialogs.expectMessageBox(Answer::Ok, BoxMatch{QString("Orvia")});
        c.store(form);
        QCoreApplication::processEvents();

        ASSERT_EQ(t.dialogs.records().size(), boxes + 1) << "one box";
        EXPECT_EQ(t.dialogs.last().text, c.told);
        EXPECT_EQ(t.dialogs.last().icon, platform::Icon::Critical);
        EXPECT_EQ(mostrata(form), seconda);
        EXPECT_EQ(mostrati(form), stored) << "the boxes, the grid and the total show the row as the file holds it";
        EXPECT_EQ(form.Datsecondaryrs->editMode(), db::Recordset::EditMode::None);

        // ▶▶ and "Esci" have nothing left to store.
        QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("cmdLast")), Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(mostrata(form), ultima);
        form.menuItem("MnuEsci")->trigger();
        QCoreApplication::processEvents();
        EXPECT_FALSE(form.isFormLoaded());
        EXPECT_EQ(t.dialogs.records().size(), boxes + 1) << "no other box";

        cn().close();
        EXPECT_EQ(fileAtPath(db.path()), atPath) << "the file at the path, byte for byte";
        EXPECT_EQ(righeEsatte(*db::Connection::open(opened.path())), prima) << "the file opened as it was";
        if (GetParam() == FileFate::Replaced)
            EXPECT_EQ(righeEsatte(*db.openConnection()), prima);
    }
    EXPECT_EQ(t.dialogs.pendingAnswers(), 0);
}

INSTANTIATE_TEST_SUITE_P(Fates, FrmOrvia2FileMoved, ::testing::ValuesIn(fatesOfAnotherFile),
                         [](const ::testing::TestParamInfo<FileFate> &info) { return fateName(info.param); });

} // namespace
} // namespace orvia::testing
