// The database file deleted or replaced under the open food card (a backup
// restored, a folder-syncing program): a change stored by moving on, by
// closing, by "Nuovo", by "Duplica Record" or by "Salva" is refused with one
// box saying why; the card closes where the store was its closing or a move,
// and otherwise shows the food as the file it opened holds it; the file
// opened stays as it was, and the file now at the path is not touched.
#include "FoodCardFixture.h"

#include "fixtures/MovedDatabaseFile.h"
#include "platform/testing/Typing.h"

#include <QAction>
#include <QApplication>
#include <QTest>

#include <functional>

namespace orvia::testing {
namespace {

class FoodCardFileMoved : public FoodCardFixture, public ::testing::WithParamInterface<FileFate>
{
protected:
    // Every food as stored, one line a food.
    static QStringList foods(db::Connection &connection)
    {
        QStringList rows;
        for (const QVariantList &row : connection.query(
                 QStringLiteral("SELECT quote(ID) || ' ' || quote(TIPO) || ' ' || quote(Alimento) || ' ' || quote(Kcal) "
                                "FROM Categorie ORDER BY ID")))
            rows << row.value(0).toString();
        return rows;
    }
};

TEST_P(FoodCardFileMoved, aChangeIsRefusedWithOneBox_andTheFileAtThePathIsNotTouched)
{
    seedFoods(3);
    ctx.LivelloUtente = 3;
    ctx.DataAvvio = QStringLiteral("15/03/2024");
    const QStringList prima = foods(database());
    ctx.CnAzienda->close();
    DatabaseSnapshot snapshot(m_db->path());

    const struct
    {
        const char *name;
        std::function<void(FrmCategorie &)> before; // what is done before the change is typed
        std::function<void(FrmCategorie &)> store;
        bool closes;
    } cases[] = {
        {"moving on", {}, [](FrmCategorie &f) { clickNext(f); }, true},
        {"closing", {}, [](FrmCategorie &f) { QTest::keyClick(f.TxtFields(4), Qt::Key_Escape); }, true},
        {"Nuovo", {}, [](FrmCategorie &f) { QTest::keyClick(f.TxtFields(4), Qt::Key_F5); }, false},
        {"Duplica Record", {}, [](FrmCategorie &f) { fromMenuRecord(f, QStringLiteral("mnuDuplica")); }, false},
        {"Salva", [](FrmCategorie &f) { QTest::keyClick(f.TxtFields(4), Qt::Key_F5); },
         [](FrmCategorie &f) { QTest::keyClick(f.TxtFields(4), Qt::Key_F12); }, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        snapshot.restore();
        ctx.CnAzienda = m_db->openConnection();
        FrmCategorie &form = open();
        form.activateWindow();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        const SecondName opened(m_db->path());
        befall(*ctx.CnAzienda, GetParam());
        const FileAtPath atPath = fileAtPath(m_db->path());
        if (c.before)
            c.before(form);
        form.TxtFields(4)->selectAll();
        platform::testing::typeText(form.TxtFields(4), QStringLiteral("77"));
        const size_t boxes = t.dialogs.records().size();
        t.dialogs.expectMessageBox(platform::Answer::Ok, {QStringLiteral("Errore Generico")});
        c.store(form);
        QCoreApplication::processEvents();

        ASSERT_EQ(t.dialogs.records().size(), boxes + 1) << "one box";
        const auto &box = t.dialogs.last();
        EXPECT_EQ(box.icon, platform::Icon::Critical);
        EXPECT_EQ(box.text, QStringLiteral("Le modifiche del record corrente non possono essere salvate:\r1032 * Il "
                                           "file del database '%1' non è più quello aperto: un altro programma l'ha "
                                           "spostato, cancellato o sostituito.")
                                .arg(m_db->path()));
        EXPECT_EQ(form.isFormLoaded(), !c.closes);
        if (!c.closes) {
            EXPECT_EQ(form.recordMode(), QStringLiteral("V"));
            EXPECT_EQ(form.Datprimaryrs->editMode(), db::Recordset::EditMode::None);
            EXPECT_EQ(form.Datprimaryrs->RecordCount(), 3);
            EXPECT_EQ(form.TxtFields(2)->text(), QStringLiteral("Cibo 1"));
            EXPECT_EQ(form.TxtFields(4)->text(), QStringLiteral("10"));
            clickNext(form);
            EXPECT_EQ(form.Datprimaryrs->AbsolutePosition(), 2);
            form.MnuClose_Click();
            EXPECT_FALSE(form.isFormLoaded());
        }
        EXPECT_EQ(t.dialogs.records().size(), boxes + 1) << "no other box";

        ctx.CnAzienda->close();
        EXPECT_EQ(fileAtPath(m_db->path()), atPath) << "the file at the path, byte for byte";
        EXPECT_EQ(foods(*db::Connection::open(opened.path())), prima) << "the file opened as it was";
        if (GetParam() == FileFate::Replaced)
            EXPECT_EQ(foods(*m_db->openConnection()), prima);
    }
    EXPECT_EQ(t.dialogs.pendingAnswers(), 0);
}

INSTANTIATE_TEST_SUITE_P(Fates, FoodCardFileMoved, ::testing::ValuesIn(fatesOfAnotherFile),
                         [](const ::testing::TestParamInfo<FileFate> &info) { return fateName(info.param); });

} // namespace
} // namespace orvia::testing
