// The set-up window with a choice it refuses pending (no main database
// selected, a search typed into the file list that names no file): every
// key, button and click a user may press next, sent as real events with
// boxes that wait as real ones do. The program survives each; a press
// brings at most the box of the command it runs; Esc and the close box
// close without a word; the paths file never changes.
#include "data/FileImpostazioni.h"
#include "data/GestioneRete.h"
#include "data/TestContext.h"
#include "fixtures/WindowSweep.h"
#include "platform/TextFile.h"
#include "platform/testing/Typing.h"
#include "widgets/FileList.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace orvia::testing {
namespace {

namespace Answer = platform::Answer;
using platform::testing::BoxKind;

class GestioneReteSweep : public ::testing::Test
{
protected:
    GestioneReteSweep()
    {
        // Paths stored earlier, to a file that is no longer there: nothing is
        // selected when the window opens.
        FileImpostazioni::creaCartellaIni(t.t.folder);
        platform::TextFile::writeLines(t.t.folder.path(FileImpostazioni::GestioneRete),
                                       FileImpostazioni::righeGestioneRete(t.root() + QStringLiteral("/Altrove"),
                                                                           QStringLiteral("Orvia.db")));
        before = bytesOf(t.t.folder.path(FileImpostazioni::GestioneRete));
    }

    // The window shown, nothing selected, the search typed into the file list.
    GestioneRete &conRicerca()
    {
        GestioneRete &w = GestioneRete::ref(t.ctx, t.shell);
        showActive(w);
        auto *files = w.findChild<widgets::FileList *>(QStringLiteral("File2"));
        files->setFocus();
        platform::testing::typeText(files, QStringLiteral("zzz"));
        EXPECT_LT(files->selectedRow(), 0) << "nothing is selected";
        return w;
    }

    TestContext t;
    QByteArray before;
};

TEST_F(GestioneReteSweep, everyPressWithNothingSelected_bringsOnlyItsCommandsBox_andEscAndTheCloseBoxClose)
{
    const ExpectedBox nessunaSelezione{BoxKind::Extended, QStringLiteral("Nessuna selezione ...."),
                                       QStringLiteral("Non è stato selezionato nessun Database Aziendale"),
                                       Answer::Yes, true};
    const auto click = [](const char *name) {
        return [name](GestioneRete &w, QWidget *) {
            QTest::mouseClick(w.findChild<QPushButton *>(QLatin1String(name)), Qt::LeftButton);
        };
    };
    struct Press
    {
        const char *name;
        std::function<void(GestioneRete &, QWidget *)> press;
        std::vector<ExpectedBox> boxes;
    };
    std::vector<Press> presses = {
        {"Alt", [](GestioneRete &w, QWidget *) { pressAlt(w); }, {}},
        {"Alt+C", [](GestioneRete &w, QWidget *) { pressAltLetter(w, Qt::Key_C); }, {}},
        {"Tab", [](GestioneRete &, QWidget *at) { QTest::keyClick(at, Qt::Key_Tab); }, {}},
        {"Return", [](GestioneRete &, QWidget *at) { QTest::keyClick(at, Qt::Key_Return); }, {}},
        {"Ctrl+Tab", [](GestioneRete &, QWidget *at) { QTest::keyClick(at, Qt::Key_Tab, Qt::ControlModifier); }, {}},
        {"Conferma", click("Command2"), {nessunaSelezione}},
        {"Collegamento con DSN", click("Command4"), {nessunaSelezione}},
    };
    for (Qt::Key key : FunctionKeys) {
        presses.push_back({"function key", [key](GestioneRete &, QWidget *at) { QTest::keyClick(at, key); }, {}});
    }
    for (const Press &press : presses) {
        SCOPED_TRACE(press.name);
        GestioneRete &w = conRicerca();
        pressExpecting(t.t.dialogs, [&] { press.press(w, QApplication::focusWidget()); }, press.boxes);
        ASSERT_TRUE(w.isVisible());
        w.reject();
        settle();
    }
    const std::pair<const char *, std::function<void(GestioneRete &)>> closings[] = {
        {"Esc", [](GestioneRete &) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
        {"close box", [](GestioneRete &w) { w.close(); }},
    };
    for (const auto &[name, close] : closings) {
        SCOPED_TRACE(name);
        GestioneRete &w = conRicerca();
        pressExpecting(t.t.dialogs, [&] { close(w); }, {});
        EXPECT_FALSE(w.isVisible());
        EXPECT_FALSE(w.isFormLoaded());
    }
    EXPECT_EQ(bytesOf(t.t.folder.path(FileImpostazioni::GestioneRete)), before)
        << "the paths file is unchanged, byte for byte";
}

} // namespace
} // namespace orvia::testing
