// The household profile window, alone and opened from the main window's
// menu, with a value a box refuses typed into it (letters for a daily kcal
// target or an age): every key, menu letter, button and click a user may
// press next, sent as real events with boxes that wait as real ones do. The
// program survives each; a press brings at most one box, never from inside
// its own events when a save raised it, and naming only the box typed into;
// every way of closing closes, telling once at most; the profile file never
// changes.
#include "app/FileAnagrafica.h"
#include "app/FrmAnagrafica.h"
#include "app/Menu.h"
#include "app/Sfondo.h"
#include "data/TestContext.h"
#include "fixtures/WindowSweep.h"
#include "platform/TextFile.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace orvia::testing {
namespace {

namespace Answer = platform::Answer;
using platform::testing::BoxKind;

const QStringList Profilo{QStringLiteral("01/02/2024"), QStringLiteral("03/02/2024"), QStringLiteral("Anna"),
                          QStringLiteral("Bruno"),      QStringLiteral("70,5"),       QStringLiteral("85"),
                          QStringLiteral("1800"),       QStringLiteral("2200")};

// A box typed into, with the button that shows it and how a save refuses it.
struct Casella
{
    const char *name;
    int box;                 // TextN
    const char *shownBy;     // the button that shows its frame, or nullptr
    QString refusedBySave;   // what "Registra nuovi dati" says, empty when it saves
    QString refusedByCalculator; // what "Calcola" says, empty when it is not shown
};

const Casella caselle[] = {
    {"Kcal Giornaliere of member 1", 7, nullptr,
     QStringLiteral("Kcal Giornaliere del primo componente: inserire un numero da 500 a 10000."), {}},
    {"Kcal Giornaliere of member 2", 8, "Command2",
     QStringLiteral("Kcal Giornaliere del secondo componente: inserire un numero da 500 a 10000."), {}},
    {"Eta in anni", 9, "Command5", {}, QStringLiteral("Eta in anni: inserire un numero.")},
};

// What a box names that the user did not type into.
QStringList altriCampi(const Casella &own)
{
    QStringList others{QStringLiteral("Kcal Giornaliere del primo componente"),
                       QStringLiteral("Kcal Giornaliere del secondo componente"), QStringLiteral("Eta in anni"),
                       QStringLiteral("Altezza in cm."), QStringLiteral("Peso in Kg"),
                       QStringLiteral("Peso inizio Orvia"), QStringLiteral("Data inizio Orvia"),
                       QStringLiteral("Nome del primo componente"), QStringLiteral("Nome del secondo componente")};
    others.removeIf([&own](const QString &other) {
        return own.refusedBySave.startsWith(other) || own.refusedByCalculator.startsWith(other);
    });
    return others;
}

const QString NonSalvati = QStringLiteral("I dati non sono stati salvati:\r\n");

class AnagraficaSweep : public ::testing::Test
{
protected:
    AnagraficaSweep()
    {
        t.t.folder.ensureFolder(platform::ProgramFolder::Ini);
        platform::TextFile::writeLines(profilo(), Profilo);
        before = bytesOf(profilo());
    }

    QString profilo() const { return t.t.folder.path(FileAnagrafica::Percorso); }

    FrmAnagrafica &window()
    {
        FrmAnagrafica &w = FrmAnagrafica::ref(t.ctx);
        w.setApriIndirizzo([](const QUrl &) { return true; });
        return w;
    }

    QLineEdit *box(FrmAnagrafica &w, int n) { return w.findChild<QLineEdit *>(QStringLiteral("Text%1").arg(n)); }

    // The window shown, the letters typed into the box, its frame shown.
    FrmAnagrafica &conLettere(const Casella &c)
    {
        FrmAnagrafica &w = window();
        showActive(w);
        if (c.shownBy)
            QTest::mouseClick(w.findChild<QPushButton *>(QLatin1String(c.shownBy)), Qt::LeftButton);
        typeOver(box(w, c.box), QStringLiteral("abc"));
        return w;
    }

    // "Chiudi" answered as given: the question, then what the save refused.
    static std::vector<ExpectedBox> chiudi(const Casella &c, int answer)
    {
        std::vector<ExpectedBox> boxes{{BoxKind::Message, QStringLiteral("Salvataggio dati"),
                                        QStringLiteral("Vuoi salvare i dati inseriti?"), answer, true}};
        if (answer == Answer::Yes && !c.refusedBySave.isEmpty())
            boxes.push_back({BoxKind::Message, QStringLiteral("Anagrafica"), NonSalvati + c.refusedBySave});
        return boxes;
    }

    TestContext t;
    QByteArray before;
};

void click(QWidget &w, const char *button)
{
    QTest::mouseClick(w.findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
}

TEST_F(AnagraficaSweep, everyPressWithLettersInANumberBox_bringsAtMostOneBoxNamingIt_afterItsEvents)
{
    struct Press
    {
        const char *name;
        std::function<void(FrmAnagrafica &, QWidget *)> press;
        std::function<std::vector<ExpectedBox>(const Casella &)> boxes;
    };
    const auto none = [](const Casella &) { return std::vector<ExpectedBox>{}; };
    std::vector<Press> presses = {
        {"Alt", [](FrmAnagrafica &w, QWidget *) { pressAlt(w); }, none},
        {"Alt+C", [](FrmAnagrafica &w, QWidget *) { pressAltLetter(w, Qt::Key_C); }, none},
        {"Tab", [](FrmAnagrafica &, QWidget *box) { QTest::keyClick(box, Qt::Key_Tab); }, none},
        {"Return", [](FrmAnagrafica &, QWidget *box) { QTest::keyClick(box, Qt::Key_Return); }, none},
        {"Primo", [](FrmAnagrafica &w, QWidget *) { click(w, "Command1"); }, none},
        {"Secondo", [](FrmAnagrafica &w, QWidget *) { click(w, "Command2"); }, none},
        {"Calcolo Orvia", [](FrmAnagrafica &w, QWidget *) { click(w, "Command5"); }, none},
        {"Consulta Calcolo HTML", [](FrmAnagrafica &w, QWidget *) { click(w, "Command6"); }, none},
        {"Registra nuovi dati", [](FrmAnagrafica &w, QWidget *) { click(w, "Command3"); },
         [](const Casella &c) {
             return c.refusedBySave.isEmpty()
                        ? std::vector<ExpectedBox>{}
                        : std::vector<ExpectedBox>{{BoxKind::Message, QStringLiteral("Anagrafica"), c.refusedBySave}};
         }},
        {"Calcola, where the calculator shows",
         [](FrmAnagrafica &w, QWidget *) {
             if (w.findChild<QWidget *>(QStringLiteral("Frame4"))->isVisible())
                 click(w, "Command4");
         },
         [](const Casella &c) {
             return c.refusedByCalculator.isEmpty()
                        ? std::vector<ExpectedBox>{}
                        : std::vector<ExpectedBox>{{BoxKind::Message, QStringLiteral("Calcolo KCal"),
                                                    c.refusedByCalculator, Answer::Ok, true}};
         }},
    };
    for (Qt::Key key : FunctionKeys) {
        presses.push_back(
            {"function key", [key](FrmAnagrafica &, QWidget *box) { QTest::keyClick(box, key); }, none});
    }
    for (const Casella &c : caselle) {
        SCOPED_TRACE(c.name);
        for (const Press &press : presses) {
            SCOPED_TRACE(press.name);
            FrmAnagrafica &w = conLettere(c);
            QLineEdit *typed = box(w, c.box);
            pressExpecting(t.t.dialogs, [&] { press.press(w, typed); }, press.boxes(c), altriCampi(c));
            ASSERT_TRUE(w.isVisible());
            EXPECT_EQ(typed->text(), QStringLiteral("abc")) << "the letters stay for the user to correct";
            QTest::keyClick(&w, Qt::Key_Escape);
            settle();
        }
    }
    EXPECT_EQ(bytesOf(profilo()), before) << "the profile file is unchanged, byte for byte";
}

TEST_F(AnagraficaSweep, everyWayOfClosingWithLettersInANumberBox_closesTellingOnceAtMost)
{
    struct Closing
    {
        const char *name;
        std::function<void(FrmAnagrafica &, QWidget *)> close;
        std::function<std::vector<ExpectedBox>(const Casella &)> boxes;
    };
    const auto none = [](const Casella &) { return std::vector<ExpectedBox>{}; };
    const Closing closings[] = {
        {"Esc", [](FrmAnagrafica &, QWidget *box) { QTest::keyClick(box, Qt::Key_Escape); }, none},
        {"close box", [](FrmAnagrafica &w, QWidget *) { w.close(); }, none},
        {"Chiudi clicked, No", [](FrmAnagrafica &w, QWidget *) { menuByClick(barOf(w), QStringLiteral("mnuChiudi")); },
         [](const Casella &c) { return chiudi(c, Answer::No); }},
        {"Chiudi clicked, Yes",
         [](FrmAnagrafica &w, QWidget *) { menuByClick(barOf(w), QStringLiteral("mnuChiudi")); },
         [](const Casella &c) { return chiudi(c, Answer::Yes); }},
        {"Chiudi by keys, Yes", [](FrmAnagrafica &w, QWidget *) { menuByKeys(w, 0); },
         [](const Casella &c) { return chiudi(c, Answer::Yes); }},
    };
    for (const Casella &c : caselle) {
        SCOPED_TRACE(c.name);
        for (const Closing &closing : closings) {
            SCOPED_TRACE(closing.name);
            FrmAnagrafica &w = conLettere(c);
            pressExpecting(t.t.dialogs, [&] { closing.close(w, box(w, c.box)); }, closing.boxes(c), altriCampi(c));
            EXPECT_FALSE(w.isVisible());
            EXPECT_FALSE(w.isFormLoaded());
        }
    }
    EXPECT_EQ(bytesOf(profilo()), before) << "the profile file is unchanged, byte for byte";
}

// The main window's keys and menus show no box and leave it open; it opens
// the profile window from its menu, by keys and by a click, and the profile
// window is closed every way with letters in a kcal box: the main window
// stays, its banner as the file holds it.
TEST_F(AnagraficaSweep, fromTheMainWindowsMenu_everyWayOfClosingTheProfileReturnsToIt)
{
    Sfondo sfondo{t.ctx};
    t.t.forms.registerFactory<Menu>([&] { return new Menu(t.ctx, sfondo, t.shell); });
    Menu &menu = Menu::ref(t.ctx);
    showActive(menu);
    settle();
    const QString banner = menu.findChild<QLabel *>(QStringLiteral("Label4"))->text();
    ASSERT_EQ(banner, QStringLiteral("Kcal. 1800 -  Kcal. 2200"));

    // The main window's own keys and menus, left as they were opened.
    std::vector<std::pair<const char *, std::function<void()>>> presses = {
        {"Alt", [&] { pressAlt(menu); }},
        {"Alt+O", [&] { pressAltLetter(menu, Qt::Key_O); }},
        {"Alt+U", [&] { pressAltLetter(menu, Qt::Key_U); }},
        {"Orvia by keys, Esc", [&] { menuByKeys(menu, 0); }},
        {"Utility by keys, Esc", [&] { menuByKeys(menu, 1); }},
        {"Orvia clicked, Esc", [&] { menuByClick(barOf(menu), QStringLiteral("mnuInserisciOrvia")); }},
        {"Utility clicked, Esc", [&] { menuByClick(barOf(menu), QStringLiteral("mnuUtility")); }},
        // The pointer comes to "?" and leaves the bar after the click, so
        // that no title stays under it for Alt to start from.
        {"? clicked",
         [&] {
             QMenuBar &bar = barOf(menu);
             QTest::mouseMove(&bar, bar.actionGeometry(menu.findChild<QAction *>(QStringLiteral("MnuAbout"))).center());
             menuByClick(bar, QStringLiteral("MnuAbout"));
             QTest::mouseMove(&menu, menu.rect().center());
         }},
    };
    for (Qt::Key key : FunctionKeys)
        presses.push_back({"function key", [&menu, key] { QTest::keyClick(&menu, key); }});
    for (const auto &[name, press] : presses) {
        SCOPED_TRACE(name);
        showActive(menu);
        pressExpecting(t.t.dialogs, press, {});
        ASSERT_TRUE(menu.isVisible());
    }

    const std::pair<const char *, std::function<void()>> openings[] = {
        {"Orvia by keys, Registrazione", [&] { menuByKeys(menu, 0, {Qt::Key_Return}); }},
        {"Orvia clicked, Registrazione",
         [&] { menuItemByClick(barOf(menu), QStringLiteral("mnuInserisciOrvia"), QStringLiteral("mnuRegistrazione")); }},
    };
    const std::pair<const char *, std::function<void(FrmAnagrafica &)>> closings[] = {
        {"Esc", [](FrmAnagrafica &w) { QTest::keyClick(w.findChild<QLineEdit *>(QStringLiteral("Text7")), Qt::Key_Escape); }},
        {"close box", [](FrmAnagrafica &w) { w.close(); }},
        {"Chiudi clicked, Yes", [](FrmAnagrafica &w) { menuByClick(barOf(w), QStringLiteral("mnuChiudi")); }},
    };
    const Casella &kcal = caselle[0];
    for (const auto &[opening, open] : openings) {
        SCOPED_TRACE(opening);
        for (const auto &[closingName, close] : closings) {
            SCOPED_TRACE(closingName);
            showActive(menu);
            const bool asks = QString::fromLatin1(closingName).startsWith(QStringLiteral("Chiudi"));
            t.modals.expect(QStringLiteral("FrmAnagrafica"), [&](platform::Form &form) {
                auto &w = static_cast<FrmAnagrafica &>(form);
                showActive(w);
                typeOver(box(w, kcal.box), QStringLiteral("abc"));
                pressExpecting(t.t.dialogs, [&] { close(w); },
                               asks ? chiudi(kcal, Answer::Yes) : std::vector<ExpectedBox>{}, altriCampi(kcal));
                EXPECT_FALSE(w.isVisible());
            });
            const size_t from = t.t.dialogs.records().size();
            open();
            settle();
            EXPECT_EQ(t.modals.pending(), 0);
            EXPECT_EQ(t.t.dialogs.records().size() - from, asks ? 2u : 0u) << "only the profile window's boxes";
            ASSERT_TRUE(menu.isVisible());
            EXPECT_EQ(menu.findChild<QLabel *>(QStringLiteral("Label4"))->text(), banner);
        }
    }
    EXPECT_EQ(bytesOf(profilo()), before) << "the profile file is unchanged, byte for byte";
}

} // namespace
} // namespace orvia::testing
