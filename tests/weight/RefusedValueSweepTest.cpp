// The weight diary with a value a box or a grid cell refuses typed into it
// (letters for a weight, a date that is none), on a real database file:
// every key, menu, button and click a user may press next, sent as real
// events with boxes that wait as real ones do. The program survives each; a
// press brings at most one box, never from inside its own events when a
// store raised it, and naming only what was typed into; a menu, the menu
// bar or a box taking the focus stores nothing; every way of closing
// closes, telling nothing; the file never changes.
#include "weight/FrmPeso.h"

#include "DiarioFixture.h"
#include "fixtures/WindowSweep.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace orvia::testing {
namespace {

namespace Answer = platform::Answer;
using platform::testing::BoxKind;

// What the user typed into: a box of the input band, or a cell of a
// member's grid being edited (stored when the user leaves it).
struct Typed
{
    const char *name;
    const char *box;  // the band's box, or the grid
    int column;       // the grid's column; -1 for a box
    const char *text;
    const char *field; // what names it to the user
    const char *otherField;
};

const Typed typedInto[] = {
    {"Data box", "Text1", -1, "32/13/2024", "Data", "Peso"},
    {"Peso box", "Text2", -1, "abc", "Peso", "Giorno"},
    {"Peso cell of member 1", "TDBGrid2", 1, "abc", "Peso", "Giorno"},
    {"Giorno cell of member 1", "TDBGrid2", 0, "32/13/2024", "Giorno", "Peso"},
    {"Peso cell of member 2", "TDBGrid3", 1, "abc", "Peso", "Giorno"},
};

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class FrmPesoSweep : public DiarioFixture
{
protected:
    FrmPesoSweep()
    {
        const QString insert = QStringLiteral("INSERT INTO Pesi (Nome, Giorno, Peso) VALUES (?, ?, ?)");
        database.connection()->execute(insert, {ctx.Nome1, QStringLiteral("2024-03-02"), 80});
        database.connection()->execute(insert, {ctx.Nome1, QStringLiteral("2024-03-09"), 79});
        database.connection()->execute(insert, {ctx.Nome2, QStringLiteral("2024-03-03"), 94});
        database.connection()->execute(insert, {ctx.Nome2, QStringLiteral("2024-03-10"), 93});
        // The file as nobody holds it open; the window reads it through a
        // connection of its own.
        database.connection()->close();
        before = bytesOf(database.path());
        ctx.CnAzienda = database.openConnection();
    }

    // The diary shown, the text typed: into the band's box, or into the
    // first row's cell, left being edited.
    FrmPeso &conTesto(const Typed &typed)
    {
        FrmPeso &w = t.forms.ref<FrmPeso>([this] { return new FrmPeso(ctx); });
        showActive(w);
        if (typed.column < 0) {
            typeOver(w.findChild<QLineEdit *>(QString::fromLatin1(typed.box)), QString::fromLatin1(typed.text));
            return w;
        }
        auto *grid = w.findChild<QTableView *>(QString::fromLatin1(typed.box));
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, typed.column));
        QTest::keyClick(grid, Qt::Key_F2);
        auto *editor = grid->viewport()->findChild<QLineEdit *>();
        EXPECT_NE(editor, nullptr) << "F2 edits the cell";
        if (editor)
            typeOver(editor, QString::fromLatin1(typed.text));
        return w;
    }

    // Where the text stands: the box, or the cell's editor while it is open.
    static QWidget *doveScritto(FrmPeso &w, const Typed &typed)
    {
        if (typed.column < 0)
            return w.findChild<QLineEdit *>(QString::fromLatin1(typed.box));
        return w.findChild<QTableView *>(QString::fromLatin1(typed.box))->viewport()->findChild<QLineEdit *>();
    }

    static std::vector<ExpectedBox> cellaRifiutata(const Typed &typed)
    {
        return {{BoxKind::Message, QStringLiteral("Errore Database"),
                 QStringLiteral("Modifica del peso non riuscita:\n-2147217887 * Valore non ammesso nel campo ")
                     + QString::fromLatin1(typed.field) + QStringLiteral(": \"") + QString::fromLatin1(typed.text)}};
    }

    QByteArray before;
};

TEST_F(FrmPesoSweep, everyPressWithAValueRefused_bringsAtMostOneBoxNamingIt_afterItsEvents)
{
    // What a press brings with the text in a band's box (checked only by
    // "Inserisci") and in a cell being edited (stored when it is left).
    struct Press
    {
        const char *name;
        std::function<void(FrmPeso &, QWidget *)> press;
        bool leavesTheCell;
        std::function<std::vector<ExpectedBox>(const Typed &)> boxOfCommand;
    };
    const auto none = [](const Typed &) { return std::vector<ExpectedBox>{}; };
    std::vector<Press> presses = {
        {"Alt", [](FrmPeso &w, QWidget *) { pressAlt(w); }, false, none},
        {"Alt+S", [](FrmPeso &w, QWidget *) { pressAltLetter(w, Qt::Key_S); }, false, none},
        {"grouping menu by keys, Esc", [](FrmPeso &w, QWidget *) { menuByKeys(w, 0); }, false, none},
        {"grouping menu clicked, Esc", [](FrmPeso &w, QWidget *) { menuByClick(barOf(w), QStringLiteral("mnug")); },
         false, none},
        {"grouping menu, Raggruppa in Settimane clicked",
         [](FrmPeso &w, QWidget *) {
             menuItemByClick(barOf(w), QStringLiteral("mnug"), QStringLiteral("mnuSettimane"));
         },
         false, none},
        {"grouping menu by keys, first item with Return",
         [](FrmPeso &w, QWidget *) { menuByKeys(w, 0, {Qt::Key_Return}); }, false, none},
        {"Tab", [](FrmPeso &, QWidget *at) { QTest::keyClick(at, Qt::Key_Tab); }, true, none},
        {"Return", [](FrmPeso &, QWidget *at) { QTest::keyClick(at, Qt::Key_Return); }, true, none},
        {"member 2 chosen",
         [](FrmPeso &w, QWidget *) {
             auto *option = w.findChild<QRadioButton *>(QStringLiteral("Option2(1)"));
             QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
         },
         true, none},
        {"Inserisci clicked",
         [](FrmPeso &w, QWidget *) {
             QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("Command9")), Qt::LeftButton);
         },
         true,
         [](const Typed &typed) {
             return std::vector<ExpectedBox>{
                 QString::fromLatin1(typed.box) == QStringLiteral("Text1")
                     ? ExpectedBox{BoxKind::Message, QStringLiteral("KO Data"), QStringLiteral("Data Errata"),
                                   Answer::Ok, true}
                     : ExpectedBox{BoxKind::Message, QStringLiteral("KO"), QStringLiteral("Il Peso deve essere"),
                                   Answer::Ok, true}};
         }},
        {"a row of member 2 double clicked (answered No)",
         [](FrmPeso &w, QWidget *) {
             auto *grid = w.findChild<QTableView *>(QStringLiteral("TDBGrid3"));
             const QPoint cell = grid->visualRect(grid->model()->index(1, 0)).center();
             QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
             QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
         },
         true,
         [](const Typed &) {
             return std::vector<ExpectedBox>{{BoxKind::Message, QStringLiteral("Cancellazione in corso"),
                                              QStringLiteral("vuoi dancellare"), Answer::No, true}};
         }},
    };
    for (Qt::Key key : FunctionKeys) {
        presses.push_back({"function key", [key](FrmPeso &, QWidget *at) { QTest::keyClick(at, key); }, false, none});
    }

    for (const Typed &typed : typedInto) {
        SCOPED_TRACE(typed.name);
        const bool cell = typed.column >= 0;
        for (const Press &press : presses) {
            SCOPED_TRACE(press.name);
            FrmPeso &w = conTesto(typed);
            QWidget *at = doveScritto(w, typed);
            ASSERT_NE(at, nullptr);
            // A cell left stores what was typed, refused, and the press
            // itself goes no further; a band's box is checked only by the
            // command that reads it.
            const std::vector<ExpectedBox> expected =
                cell && press.leavesTheCell ? cellaRifiutata(typed) : press.boxOfCommand(typed);
            pressExpecting(t.dialogs, [&] { press.press(w, at); }, expected,
                           {QString::fromLatin1(typed.otherField)});
            ASSERT_TRUE(w.isFormLoaded());
            if (!cell || !press.leavesTheCell) {
                QWidget *still = doveScritto(w, typed);
                ASSERT_NE(still, nullptr) << "the cell is still being edited";
                EXPECT_EQ(static_cast<QLineEdit *>(still)->text(), QString::fromLatin1(typed.text));
            }
            w.reject();
            settle();
        }
    }
    ctx.CnAzienda->close();
    EXPECT_EQ(bytesOf(database.path()), before) << "the file is unchanged, byte for byte";
}

TEST_F(FrmPesoSweep, everyWayOfClosingWithAValueRefused_closesAndStoresNothing)
{
    const auto closings = closingsWithEsci<FrmPeso>();
    for (const Typed &typed : typedInto) {
        SCOPED_TRACE(typed.name);
        for (const auto &[name, close] : closings) {
            SCOPED_TRACE(name);
            FrmPeso &w = conTesto(typed);
            pressExpecting(t.dialogs, [&] { close(w, doveScritto(w, typed)); }, {});
            EXPECT_FALSE(w.isFormLoaded());
            EXPECT_FALSE(w.isVisible());
        }
    }
    ctx.CnAzienda->close();
    EXPECT_EQ(bytesOf(database.path()), before) << "the file is unchanged, byte for byte";
}

} // namespace
} // namespace orvia::testing
