/*
 * Tests what the menu generation window shows when it is loaded and reopened: the ranges taken
 * from the clock, the captions, tooltips and menu entries, the courses and the switch restored
 * from Check.log, and the errors told when Check.log or the dish catalogue cannot be read. They
 * also check that Esc and "Esci" unload the window, that reopening resets the boxes to their load
 * values, and that a window loaded unseen through ref() is shown later by open() without a second
 * load.
 */
#include "GeneraMenuFixture.h"

#include "db/Connection.h"

#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace orvia {
namespace {

namespace Answer = platform::Answer;
using platform::testing::BoxMatch;

// The lunch and dinner boxes row by row: the boxes at the same index share a caption.
const QStringList LunchBoxes{"Check8", "Check1", "Check2", "Check3", "Check7"};
const QStringList DinnerBoxes{"Check9", "Check4", "Check5", "Check6", "Check11"};

// The names come back in the order given; each name must belong to a check box of the window.
QStringList tickedOf(GeneraMenu &window, const QStringList &names)
{
    QStringList ticked;
    for (const QString &name : names) {
        if (window.findChild<QCheckBox *>(name)->isChecked())
            ticked << name;
    }
    return ticked;
}

// The clock stands on 15/01/2024, so both ranges run from that day to 22/01/2024, seven days
// later; the menu day on 16/01 does not move them.
TEST_F(GeneraMenuTest, firstLoad_showsTodayToAWeekLaterInBothRangesAndTheSettingsPanel)
{
    db.addMenuDay(QDate(2024, 1, 16), {"Qualcosa"});
    GeneraMenu &window = open();

    EXPECT_EQ(window.windowTitle(), "Generazione nuovi menu");
    EXPECT_EQ(box(window, "Text1")->text(), "15/01/2024");
    EXPECT_EQ(box(window, "Text3")->text(), "15/01/2024");
    EXPECT_EQ(box(window, "Text2")->text(), "22/01/2024");
    EXPECT_EQ(box(window, "Text4")->text(), "22/01/2024");
    EXPECT_EQ(child<QPushButton>(window, "Command2")->text(), "Cancella Blocco 15/01/2024 al 22/01/2024");
    EXPECT_TRUE(child<QRadioButton>(window, "Periodo(0)")->isChecked());
    EXPECT_TRUE(panelVisible(window, "Frame1"));
    EXPECT_FALSE(panelVisible(window, "Frame2"));
    EXPECT_EQ(child<QFrame>(window, "Frame1")->pos(), QPoint(0, 0));
    EXPECT_FALSE(check(window, "Check10")->isChecked());
    EXPECT_TRUE(tickedOf(window, LunchBoxes + DinnerBoxes).isEmpty());
    EXPECT_FALSE(check(window, "Check12")->isChecked());
    EXPECT_FALSE(child<QFrame>(window, "Picture1")->isVisibleTo(&window));
    EXPECT_FALSE(child<QLabel>(window, "Label5")->isVisibleTo(&window));
    EXPECT_EQ(window.larghezzaBarra(), 105);
}

TEST_F(GeneraMenuTest, controls_carryTheirCaptionsAndTooltips)
{
    GeneraMenu &window = open();
    // The backslashes are part of the captions.
    const QStringList captions{"Piatto Unico", "Panino\\Pizza", "Pasta \\ Minestra", "Pesce", "Carne"};
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(check(window, LunchBoxes[row])->text(), captions[row]);
        EXPECT_EQ(check(window, DinnerBoxes[row])->text(), captions[row]);
    }
    EXPECT_EQ(check(window, "Check10")->text(), "Solo Preferiti");
    EXPECT_EQ(check(window, "Check10")->toolTip(), "Verra creato un menu solamente con i piatti preferiti");
    EXPECT_EQ(check(window, "Check12")->text(),
              "Sincronizza sempre le eccedenze delle  Kcal dei menu, dopo la creazione dei Menu ");
    EXPECT_EQ(child<QPushButton>(window, "Command1")->text(), "Crea Menu provvisori");
    EXPECT_EQ(child<QPushButton>(window, "Command1")->toolTip(),
              "Tabelle 'SOSTITUISCI', 'MENU', 'SCHEDAPRANZO', 'PIATTI' ");
    EXPECT_EQ(child<QRadioButton>(window, "Periodo(0)")->text(), "Settimana");
    EXPECT_EQ(child<QRadioButton>(window, "Periodo(1)")->text(), "Mensile");
    EXPECT_EQ(child<QRadioButton>(window, "Periodo(2)")->text(), "Annuale");
    QStringList labels;
    for (QLabel *label : window.findChildren<QLabel *>())
        labels << label->text();
    for (const char *text : {"Genero nuovi menu a partire dalla data", "A finire con la data",
                             "A pranzo vuoi mangiare", "A Cena vuoi mangiare", "Frequenza",
                             "Inserisce nella tabella MENU i dati relativi ai menu giornalieri creati",
                             "Visualizza dalla data :", "a"})
        EXPECT_TRUE(labels.contains(QString::fromUtf8(text))) << text;
    // Two "Frequenza" headings, one per meal column, each with the same tooltip.
    int frequencyHeads = 0;
    for (QLabel *label : window.findChildren<QLabel *>()) {
        if (label->text() == "Frequenza") {
            ++frequencyHeads;
            EXPECT_EQ(label->toolTip(), "Frequenza settimanale");
        }
    }
    EXPECT_EQ(frequencyHeads, 2);
    // Enter in a box types nothing into a button: no button is the default.
    for (QPushButton *button : window.findChildren<QPushButton *>())
        EXPECT_FALSE(button->autoDefault() || button->isDefault()) << button->objectName().toStdString();
}

TEST_F(GeneraMenuTest, menu_holdsTheEntriesInOrderAndEsciCloses)
{
    GeneraMenu &window = open();
    auto *menu = child<QMenu>(window, "mnuElabora");
    EXPECT_EQ(menu->title(), "Elaborazione Orvia");
    QStringList entries;
    for (QAction *action : menu->actions())
        entries << (action->isSeparator() ? "-" : action->objectName() + ":" + action->text());
    EXPECT_EQ(entries, QStringList({"mnuAnagrafica:Anagrafica", "-", "mnuCrea:Crea Menu  (Setta Valori Default)", "-",
                                    "mnuVisualizza:Visualizza Menu generati",
                                    "mnuGenera:Genera nuovo calendario di Menu",
                                    "MnukcCalcolo:Calcolo KCal in HTML", "-", "mnuPreferiti:Preferiti"}));
    for (QAction *action : menu->actions())
        EXPECT_TRUE(action->isEnabled() && action->isVisible());
    QAction *exit = child<QAction>(window, "mnuEsci");
    EXPECT_EQ(exit->text(), "Esci");
    EXPECT_TRUE(child<QMenuBar>(window, "MenuBar")->actions().contains(exit));

    // "Esci" unloads the window, not only hides it.
    exit->trigger();
    EXPECT_FALSE(window.isFormLoaded());
    EXPECT_FALSE(window.isVisible());
}

TEST_F(GeneraMenuTest, escape_closesTheWindowFromAnyBox)
{
    GeneraMenu &window = open();
    QTest::keyClick(box(window, "Freq(3)"), Qt::Key_Escape);
    EXPECT_FALSE(window.isFormLoaded());
}

// A Check.log content and the boxes and switch it should restore.
struct CheckLogCase
{
    const char *name;
    // An empty list means the file is removed and not written again.
    QStringList lines; // empty: no file
    QStringList ticked;
    bool synchronise;
};

TEST_F(GeneraMenuTest, load_restoresTheCoursesAndTheSwitchFromCheckLog)
{
    const CheckLogCase cases[] = {
        {"pasta and meat, switch on", {"2", "11", " 1"}, {"Check2", "Check11"}, true},
        {"no course", {"0", "0", " 0"}, {}, false},
        {"no file", {}, {}, false},
        {"one line only", {"8"}, {"Check8"}, false},
        {"numeric value 1 written otherwise", {"3", "9", "1"}, {"Check3", "Check9"}, true},
        {"switch other than 1", {"7", "6", " 2"}, {"Check7", "Check6"}, false},
        {"codes of the other meal", {"4", "1", " 1"}, {}, true},
        {"code with a blank", {" 8", "5 ", "0"}, {}, false},
    };
    for (const CheckLogCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Removed first, so a case never reads the file the previous case wrote.
        QFile::remove(checkLogPath());
        if (!c.lines.isEmpty())
            writeCheckLog(c.lines);
        GeneraMenu &window = open();
        EXPECT_EQ(tickedOf(window, LunchBoxes + DinnerBoxes), c.ticked);
        EXPECT_EQ(check(window, "Check12")->isChecked(), c.synchronise);
        window.reject();
    }
}

TEST_F(GeneraMenuTest, unreadableCheckLog_isToldAndLeavesEveryBoxUnticked)
{
    // A directory where Check.log should be makes the file unreadable.
    ASSERT_TRUE(QDir(t.folder.root()).mkdir("Check.log"));
    t.dialogs.expectMessageBox(Answer::Ok, BoxMatch{QStringLiteral("KO"), QStringLiteral("Impostazioni")});
    GeneraMenu &window = open();
    EXPECT_EQ(t.dialogs.last().icon, platform::Icon::Critical);
    EXPECT_TRUE(tickedOf(window, LunchBoxes + DinnerBoxes).isEmpty());
    EXPECT_EQ(box(window, "Text2")->text(), "22/01/2024");
}

TEST_F(GeneraMenuTest, unreadableDishCatalogue_isToldAndTheWindowStillOpens)
{
    db.connection().execute("DROP TABLE Sostituisci");
    t.dialogs.expectMessageBox(Answer::Ok, BoxMatch{QStringLiteral("KO"), QStringLiteral("Lettura dei piatti")});
    GeneraMenu &window = open();
    EXPECT_EQ(box(window, "Text2")->text(), "22/01/2024");
    EXPECT_TRUE(panelVisible(window, "Frame1"));
}

// Changes to frequencies, favourites, period and panel before the window is closed must not
// survive the next open.
TEST_F(GeneraMenuTest, reopening_resetsFrequenciesFavouritesAndTheRangeToTheirLoadValues)
{
    GeneraMenu &window = open();
    type(window, "Freq(2)", "3");
    type(window, "Freq(9)", "5");
    tick(window, "Check10");
    tick(window, "Periodo(2)");
    trigger(window, "mnuVisualizza");
    window.reject();

    // A new date makes the reopened range 01/03/2024 to 08/03/2024, a week later.
    t.clock.setDate(QDate(2024, 3, 1));
    GeneraMenu &again = open();
    EXPECT_EQ(&again, &window);
    QStringList frequencies;
    for (int i = 0; i < 10; ++i)
        frequencies << box(again, QStringLiteral("Freq(%1)").arg(i))->text();
    // The load values: Freq(2) and Freq(7) are 7, every other frequency is 1.
    EXPECT_EQ(frequencies, QStringList({"1", "1", "7", "1", "1", "1", "1", "7", "1", "1"}));
    EXPECT_FALSE(check(again, "Check10")->isChecked());
    EXPECT_EQ(box(again, "Text1")->text(), "01/03/2024");
    EXPECT_EQ(box(again, "Text2")->text(), "08/03/2024");
    EXPECT_TRUE(panelVisible(again, "Frame1"));
    EXPECT_FALSE(panelVisible(again, "Frame2"));
}

// ref() loads the window unseen and nascondiPannelli() hides both panels; open() later only shows
// it.
TEST_F(GeneraMenuTest, loadedUnseenWithPanelsHidden_isShownLaterWithoutASecondLoad)
{
    GeneraMenu &unseen = ref();
    unseen.nascondiPannelli();
    EXPECT_FALSE(unseen.isVisible());

    // What changes before the user opens it is not read again.
    t.clock.setDate(QDate(2024, 2, 1));
    writeCheckLog({"2", "5", " 1"});
    GeneraMenu &window = open();
    EXPECT_EQ(&window, &unseen);
    EXPECT_EQ(box(window, "Text1")->text(), "15/01/2024");
    EXPECT_FALSE(check(window, "Check2")->isChecked());
    EXPECT_FALSE(check(window, "Check12")->isChecked());
    EXPECT_FALSE(panelVisible(window, "Frame1"));
    EXPECT_FALSE(panelVisible(window, "Frame2"));

    // "Crea Menu" brings the settings panel back on its own.
    trigger(window, "mnuCrea");
    EXPECT_TRUE(panelVisible(window, "Frame1"));
    EXPECT_FALSE(panelVisible(window, "Frame2"));
}

// The household profile window is counted through the fixture's anagrafiche; each Preferiti window
// must be scripted in modals before its trigger.
TEST_F(GeneraMenuTest, anagraficaAndPreferiti_openTheirWindowsModally)
{
    GeneraMenu &window = open();
    trigger(window, "mnuAnagrafica");
    EXPECT_EQ(anagrafiche, 1);
    modals.expect(QStringLiteral("Preferiti")).expect(QStringLiteral("Preferiti"));
    trigger(window, "mnuPreferiti");
    trigger(window, "mnuPreferiti");
    EXPECT_EQ(modals.shown(), QStringList({"Preferiti", "Preferiti"}));
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isFormLoaded());
}

} // namespace
} // namespace orvia
