// The database file deleted or replaced under the open dish editor (a backup
// restored, a folder-syncing program): grams typed into "Dose", a new row
// saved with "Salva" and "Cancella Piatto" are each refused with one box
// saying why and that nothing was stored; the window shows the dish as the
// file it opened holds it and closes at the first press, the file opened
// stays as it was, and the file now at the path is not touched.
#include "RicetteFixture.h"

#include "db/Recordset.h"
#include "fixtures/MovedDatabaseFile.h"
#include "foods/FrmRicette.h"
#include "platform/testing/Typing.h"
#include "widgets/DataCombo.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>

#include <functional>

namespace orvia::testing {
namespace {

namespace Answer = platform::Answer;
using platform::testing::BoxMatch;

class FrmRicetteFileMoved : public RicetteFixture, public ::testing::WithParamInterface<FileFate>
{
protected:
    const QString Agnello = QStringLiteral("Agnello al forno con patate");

    // Every ingredient row as stored, one line a row.
    std::vector<std::string> righe(db::Connection &connection)
    {
        std::vector<std::string> rows;
        for (const QVariantList &row : connection.query(QStringLiteral(
                 "SELECT quote(ID) || ' ' || quote(Piatto) || ' ' || quote(Alimento) || ' ' || quote(quantita) || ' ' "
                 "|| quote(Totale1) || ' ' || quote(quantita2) || ' ' || quote(Totale2) FROM Piatti ORDER BY ID")))
            rows.push_back(row.value(0).toString().toStdString());
        return rows;
    }

    // The dish, the food and member 1's grams and kcal in the boxes, and
    // the food and grams the grid shows in every row.
    QStringList mostrato(FrmRicette &w)
    {
        QStringList shown{w.DataCombo1()->currentText(), w.TxtFields(3)->text(), w.TxtFields(8)->text(),
                          w.TxtFields(10)->text()};
        QAbstractItemModel *model = griglia(w)->model();
        for (int row = 0; row < model->rowCount(); ++row)
            shown << model->data(model->index(row, 3)).toString() + QLatin1Char('/')
                         + model->data(model->index(row, 5)).toString();
        return shown;
    }
};

TEST_P(FrmRicetteFileMoved, eachStoreIsRefusedWithOneBox_andTheFileAtThePathIsNotTouched)
{
    riga(Agnello, QStringLiteral("Agnello"), 162, 120, 160);
    riga(Agnello, QStringLiteral("Patate"), 85, 150, 200);
    scheda(Agnello, QStringLiteral("Menu"), QStringLiteral("Carne"));
    cibo(1, 1, QStringLiteral("Mela"), 45);
    const std::vector<std::string> prima = righe(*ctx.CnAzienda);
    ctx.CnAzienda->close();
    DatabaseSnapshot snapshot(database.path());

    const struct
    {
        const char *name;
        const char *question; // the title of a question answered Yes first
        const char *what;     // the box names what was refused
        std::function<void(FrmRicette &)> store;
    } cases[] = {
        {"grams typed into Dose", nullptr, "Salvataggio della quantità",
         [](FrmRicette &w) {
             QTest::mouseClick(w.TxtFields(8), Qt::LeftButton);
             QTest::keyClick(w.TxtFields(8), Qt::Key_A, Qt::ControlModifier);
             platform::testing::typeAhead(w.TxtFields(8), QStringLiteral("125"));
         }},
        {"a new row saved", nullptr, "Salvataggio dell'alimento",
         [this](FrmRicette &w) {
             QTest::mouseClick(child<QLabel>(w, QStringLiteral("Label1")), Qt::LeftButton);
             child<QComboBox>(w, QStringLiteral("Combo2"))->setEditText(QStringLiteral("Mela /Kcal 45"));
             QTest::keyClicks(w.TxtFields(8), QStringLiteral("100"));
             QTest::keyClicks(w.TxtFields(9), QStringLiteral("100"));
             ASSERT_TRUE(w.inInserimento());
             QTest::mouseClick(child<QLabel>(w, QStringLiteral("Label1")), Qt::LeftButton);
         }},
        {"Cancella Piatto", "Cancellazione Record", "Cancellazione del piatto",
         [this](FrmRicette &w) { child<QAction>(w, QStringLiteral("MnuDelete"))->trigger(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        snapshot.restore();
        ctx.CnAzienda = database.openConnection();
        FrmRicette &w = apri();
        const QStringList stored = mostrato(w);
        ASSERT_EQ(stored.value(0), Agnello);
        const SecondName opened(database.path());
        befall(*ctx.CnAzienda, GetParam());
        const FileAtPath atPath = fileAtPath(database.path());
        const size_t boxes = t.dialogs.records().size();
        if (c.question)
            t.dialogs.expectMessageBox(Answer::Yes, BoxMatch{QString::fromUtf8(c.question)});
        t.dialogs.expectMessageBox(Answer::Ok, BoxMatch{QStringLiteral("Errore Database"), QString::fromUtf8(c.what)});
        c.store(w);
        // The box a store raised comes once the event that led to it is over.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        ASSERT_EQ(t.dialogs.records().size(), boxes + (c.question ? 2 : 1)) << "one box";
        const QString told = t.dialogs.last().text;
        EXPECT_TRUE(told.contains(QStringLiteral("non è più quello aperto: un altro programma l'ha spostato, "
                                                 "cancellato o sostituito")))
            << told.toStdString();
        EXPECT_EQ(told.count(QStringLiteral("Nessuna modifica è stata registrata.")), 1) << told.toStdString();
        EXPECT_EQ(mostrato(w), stored) << "the dish as the file holds it";
        EXPECT_EQ(w.IngredientiRs()->editMode(), db::Recordset::EditMode::None);
        EXPECT_FALSE(w.inInserimento());
        child<QAction>(w, QStringLiteral("mnuEsci"))->trigger();
        QCoreApplication::processEvents();
        EXPECT_FALSE(w.isFormLoaded()) << "closed at the first press";
        EXPECT_EQ(t.dialogs.records().size(), boxes + (c.question ? 2 : 1)) << "no other box";

        ctx.CnAzienda->close();
        EXPECT_EQ(fileAtPath(database.path()), atPath) << "the file at the path, byte for byte";
        EXPECT_EQ(righe(*db::Connection::open(opened.path())), prima) << "the file opened as it was";
        if (GetParam() == FileFate::Replaced)
            EXPECT_EQ(righe(*database.openConnection()), prima);
    }
    EXPECT_EQ(t.dialogs.pendingAnswers(), 0);
}

INSTANTIATE_TEST_SUITE_P(Fates, FrmRicetteFileMoved, ::testing::ValuesIn(fatesOfAnotherFile),
                         [](const ::testing::TestParamInfo<FileFate> &info) { return fateName(info.param); });

} // namespace
} // namespace orvia::testing
