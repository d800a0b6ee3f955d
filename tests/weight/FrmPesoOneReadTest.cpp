// The weight diary reads what it shows at once, both members' weighings and
// their summaries, in one read transaction: at its opening, and again after
// a weighing is stored. A box telling a read failed waits with the file free
// for other programs. Counted through the engine's calls to the file system,
// on a real file.
#include "weight/FrmPeso.h"

#include "DiarioFixture.h"
#include "fixtures/EngineFileCalls.h"
#include "fixtures/FileHeld.h"

#include <QAbstractItemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace orvia {
namespace {

namespace Answer = platform::Answer;

class FrmPesoOneRead : public DiarioFixture
{
protected:
    FrmPesoOneRead()
    {
        for (const auto &[name, day, weight] : {std::tuple{"Selvira", "2024-01-08", 81.0},
                                                std::tuple{"Selvira", "2024-01-14", 80.5},
                                                std::tuple{"Tobrin", "2024-01-09", 95.0}})
            database.connection()->execute(QStringLiteral("INSERT INTO Pesi (Nome, Giorno, Peso) VALUES (?, ?, ?)"),
                                           {QString::fromLatin1(name), QString::fromLatin1(day), weight});
    }

    FrmPeso &open()
    {
        FrmPeso &window = t.forms.ref<FrmPeso>([this] { return new FrmPeso(ctx); });
        window.show();
        return window;
    }

    static int rows(FrmPeso &window, const char *grid)
    {
        return window.findChild<QTableView *>(QString::fromLatin1(grid))->model()->rowCount();
    }
};

TEST_F(FrmPesoOneRead, theOpeningAndTheReadAfterAWeighing_eachReadTheFileOnce)
{
    const EngineFileCalls calls;
    ctx.CnAzienda = database.openConnection();
    // The first openings prepare the statements, as any opening after them
    // finds them.
    open().reject();
    open().reject();

    FrmPeso *window = nullptr;
    const EngineFileCalls::Counts opening = calls.of([&] { window = &open(); });
    EXPECT_EQ(rows(*window, "TDBGrid2"), 2);
    EXPECT_EQ(rows(*window, "TDBGrid3"), 1);
    EXPECT_EQ(window->pesoMax(0), QStringLiteral("81"));
    EXPECT_EQ(opening.sharedLocks, 1) << opening;
    EXPECT_EQ(opening.pathChecks, 1) << opening;

    // The store is a transaction of its own; what the diary then shows is
    // read in one more.
    auto *date = window->findChild<QLineEdit *>(QStringLiteral("Text1"));
    auto *weight = window->findChild<QLineEdit *>(QStringLiteral("Text2"));
    date->selectAll();
    QTest::keyClicks(date, QStringLiteral("15/01/2024"));
    QTest::keyClicks(weight, QStringLiteral("96"));
    auto *second = window->findChild<QRadioButton *>(QStringLiteral("Option2(1)"));
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(6, second->height() / 2));
    const EngineFileCalls::Counts weighing = calls.of([&] {
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("Command9")), Qt::LeftButton);
        QCoreApplication::processEvents();
    });
    EXPECT_EQ(rows(*window, "TDBGrid3"), 2);
    EXPECT_EQ(window->pesoMax(1), QStringLiteral("96"));
    EXPECT_EQ(weighing.sharedLocks, 2) << weighing;
    EXPECT_FALSE(ctx.CnAzienda->inTransaction());
}

TEST_F(FrmPesoOneRead, theBoxOfAReadThatFailed_waitsWithTheFileFree)
{
    database.connection()->execute(QStringLiteral("ALTER TABLE Pesi RENAME TO PesiAltrove"));
    bool fileFree = false;
    bool transactionOpen = true;
    const auto whileShown = [&] {
        fileFree = nobodyHoldsTheFile(database.path());
        transactionOpen = ctx.CnAzienda->inTransaction();
    };
    t.dialogs.expectMessageBox(Answer::Ok, {QStringLiteral("Errore Database"), QStringLiteral("Lettura delle pesate"),
                                            whileShown});
    t.dialogs.expectMessageBox(Answer::Ok,
                               {QStringLiteral("Errore Database"), QStringLiteral("Calcolo del peso perso")});
    FrmPeso &window = open();
    EXPECT_TRUE(fileFree) << "another program's commit would not wait for the box";
    EXPECT_FALSE(transactionOpen);
    EXPECT_TRUE(window.isFormLoaded());
}

} // namespace
} // namespace orvia
