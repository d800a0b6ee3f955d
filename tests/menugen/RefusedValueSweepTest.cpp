// The menu generation window with a value a box refuses typed into it (a
// date that is none, letters for a frequency): every key, menu letter, menu
// item, button and click a user may press next, sent as real events with
// boxes that wait as real ones do. The program survives each; a press
// brings at most the boxes of the command it runs, naming only the box
// typed into; every way of closing closes without a word; nothing is
// written.
#include "GeneraMenuFixture.h"

#include "fixtures/WindowSweep.h"

#include <QFile>
#include <QMenuBar>
#include <QTest>

#include <vector>

namespace orvia {
namespace {

namespace Answer = platform::Answer;
using platform::testing::BoxKind;
using testing::barOf;
using testing::closingsWithEsci;
using testing::ExpectedBox;
using testing::FunctionKeys;
using testing::menuByClick;
using testing::menuByKeys;
using testing::menuItemByClick;
using testing::pressExpecting;
using testing::showActive;
using testing::typeOver;

// A box typed into, the panel it is on, and what the command that reads it
// says of the text.
struct Casella
{
    const char *name;
    const char *box;
    const char *typed;
    const char *tick;      // the course ticked for the box to be read, or nullptr
    bool review;           // on the review panel
    const char *refusal;   // what reading it says
};

const Casella caselle[] = {
    {"start date", "Text1", "32/13/2024", nullptr, false, "La data iniziale \"32/13/2024\" non è una data valida"},
    {"end date", "Text2", "32/13/2024", nullptr, false, "La data finale \"32/13/2024\" non è una data valida"},
    {"lunch frequency of Pasta", "Freq(2)", "abc", "Check2", false,
     "La frequenza di \"Pasta \\ Minestra\" a pranzo non è un numero: \"abc\"."},
    {"dinner frequency of Carne", "Freq(9)", "abc", "Check11", false,
     "La frequenza di \"Carne\" a cena non è un numero: \"abc\"."},
    {"review from", "Text3", "32/13/2024", nullptr, true, "La data iniziale \"32/13/2024\" non è una data valida"},
    {"review to", "Text4", "32/13/2024", nullptr, true, "La data finale \"32/13/2024\" non è una data valida"},
};

// What names a box the user did not type into.
QStringList altriCampi(const Casella &own)
{
    QStringList others{QStringLiteral("La data iniziale"), QStringLiteral("La data finale"), QStringLiteral("pranzo"),
                       QStringLiteral("cena")};
    others.removeIf([&own](const QString &other) { return QString::fromUtf8(own.refusal).contains(other); });
    return others;
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class GeneraMenuSweep : public GeneraMenuTest
{
protected:
    GeneraMenuSweep()
    {
        db.addMenuDishes(QStringLiteral("Pasta "), QStringLiteral("Pasta - Minestra"), 3);
        db.addMenuDishes(QStringLiteral("Carne "), QStringLiteral("Carne"), 3);
        addMenuDays(QDate(2024, 1, 8), QDate(2024, 1, 12));
        before = ondisk();
    }

    // The database file and its log, as they are on the disk.
    QByteArray ondisk() { return bytesOf(db.path()) + bytesOf(db.path() + QStringLiteral("-wal")); }

    // The window shown on the box's panel, its course ticked, the text typed.
    GeneraMenu &conTesto(const Casella &c)
    {
        GeneraMenu &w = ref();
        showActive(w);
        if (c.review)
            menuItemByClick(barOf(w), QStringLiteral("mnuElabora"), QStringLiteral("mnuVisualizza"));
        if (c.tick)
            tick(w, QString::fromLatin1(c.tick));
        typeOver(box(w, QString::fromLatin1(c.box)), QString::fromUtf8(c.typed));
        return w;
    }

    QByteArray before;
};

TEST_F(GeneraMenuSweep, everyPressWithAValueABoxRefuses_bringsOnlyItsCommandsBoxNamingIt)
{
    struct Press
    {
        const char *name;
        std::function<void(GeneraMenu &, QWidget *)> press;
        std::function<std::vector<ExpectedBox>(const Casella &)> boxes;
        // The window the press opens, by objectName.
        const char *opens = nullptr;
    };
    const auto none = [](const Casella &) { return std::vector<ExpectedBox>{}; };
    const auto ko = [](const Casella &c) {
        return std::vector<ExpectedBox>{
            {BoxKind::Message, QStringLiteral("KO"), QString::fromUtf8(c.refusal), Answer::Ok, true}};
    };
    const auto item = [](const char *name) {
        return [name](GeneraMenu &w, QWidget *) {
            menuItemByClick(barOf(w), QStringLiteral("mnuElabora"), QString::fromLatin1(name));
        };
    };
    const auto clickIfShown = [](const char *name) {
        return [name](GeneraMenu &w, QWidget *) {
            auto *button = w.findChild<QAbstractButton *>(QString::fromLatin1(name));
            if (button->isVisible())
                QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
        };
    };
    std::vector<Press> presses = {
        {"Alt", [](GeneraMenu &w, QWidget *) { testing::pressAlt(w); }, none},
        {"Alt+E", [](GeneraMenu &w, QWidget *) { testing::pressAltLetter(w, Qt::Key_E); }, none},
        {"Elaborazione by keys, Esc", [](GeneraMenu &w, QWidget *) { menuByKeys(w, 0); }, none},
        {"Elaborazione clicked, Esc", [](GeneraMenu &w, QWidget *) { menuByClick(barOf(w), QStringLiteral("mnuElabora")); },
         none},
        {"Anagrafica", item("mnuAnagrafica"), none},
        {"Visualizza Menu generati", item("mnuVisualizza"), none},
        {"Preferiti", item("mnuPreferiti"), none, "Preferiti"},
        {"Genera nuovo calendario di Menu, No", item("mnuGenera"),
         [](const Casella &) {
             return std::vector<ExpectedBox>{{BoxKind::Message, QStringLiteral("Generazione Menu"),
                                              QStringLiteral("Vuoi generare i menu dalla data"), Answer::No, true}};
         }},
        {"Genera nuovo calendario di Menu by keys, No", [](GeneraMenu &w, QWidget *) {
             menuByKeys(w, 0, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return});
         },
         [](const Casella &) {
             return std::vector<ExpectedBox>{{BoxKind::Message, QStringLiteral("Generazione Menu"),
                                              QStringLiteral("Vuoi generare i menu dalla data"), Answer::No, true}};
         }},
        {"Tab", [](GeneraMenu &, QWidget *box) { QTest::keyClick(box, Qt::Key_Tab); }, none},
        {"Return", [](GeneraMenu &, QWidget *box) { QTest::keyClick(box, Qt::Key_Return); }, none},
        {"Crea Menu provvisori, where shown", clickIfShown("Command1"),
         [ko](const Casella &c) { return c.review ? std::vector<ExpectedBox>{} : ko(c); }},
        {"Cancella Blocco, where shown", clickIfShown("Command2"),
         [ko](const Casella &c) { return c.review ? ko(c) : std::vector<ExpectedBox>{}; }},
        {"Solo Preferiti, where shown", clickIfShown("Check10"), none},
    };
    for (Qt::Key key : FunctionKeys) {
        presses.push_back({"function key", [key](GeneraMenu &, QWidget *box) { QTest::keyClick(box, key); }, none});
    }
    for (const Casella &c : caselle) {
        SCOPED_TRACE(c.name);
        for (const Press &press : presses) {
            SCOPED_TRACE(press.name);
            GeneraMenu &w = conTesto(c);
            QLineEdit *typed = box(w, QString::fromLatin1(c.box));
            if (press.opens)
                modals.expect(QString::fromLatin1(press.opens));
            pressExpecting(t.dialogs, [&] { press.press(w, typed); }, press.boxes(c), altriCampi(c));
            EXPECT_EQ(modals.pending(), 0) << "the window the press opens";
            ASSERT_TRUE(w.isVisible());
            w.reject();
            testing::settle();
        }
    }
    EXPECT_EQ(ondisk(), before) << "nothing was written";
    EXPECT_FALSE(QFile::exists(checkLogPath())) << "no settings were written";
}

TEST_F(GeneraMenuSweep, everyWayOfClosingWithAValueABoxRefuses_closesWithoutAWord)
{
    const auto closings = closingsWithEsci<GeneraMenu>();
    for (const Casella &c : caselle) {
        SCOPED_TRACE(c.name);
        for (const auto &[name, close] : closings) {
            SCOPED_TRACE(name);
            GeneraMenu &w = conTesto(c);
            pressExpecting(t.dialogs, [&] { close(w, box(w, QString::fromLatin1(c.box))); }, {}, altriCampi(c));
            EXPECT_FALSE(w.isVisible());
            EXPECT_FALSE(w.isFormLoaded());
        }
    }
    EXPECT_EQ(ondisk(), before) << "nothing was written";
}

} // namespace
} // namespace orvia
