/*
 * Tests the main window through a shared test context. The fixture registers a factory so that
 * Menu::ref builds the window from the context, a background window and the shell. Each test then
 * writes a profile file into the program folder, shows or resizes the window, and processes the
 * queued events. It checks the banner labels, the caption, the Cont.log counter, the background
 * marker, the menu actions, the status bars and the dialogs recorded. Most checks hang on
 * resizing: each handled resize bumps the counter, rereads the marker and, with no profile, shows
 * the first-run notice. A parameterized suite checks which sequences of Alt, Esc, arrow and click
 * gestures leave the program running, and that the final Esc ends it.
 */
#include "app/Menu.h"

#include "app/FileAnagrafica.h"
#include "app/Sfondo.h"
#include "data/TestContext.h"
#include "fixtures/FixtureDb.h"
#include "db/Connection.h"
#include "fixtures/MenuBarGestures.h"
#include "platform/TextFile.h"
#include "platform/testing/Typing.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <gtest/gtest.h>

namespace orvia {
namespace {

using platform::testing::ProgramEnded;

// Holds the test context and a background window built on its context; the two members below must
// stay in this order, because members initialize in declaration order and sfondo reads t.ctx.
class MenuTest : public ::testing::Test
{
protected:
    MenuTest()
    {
        // The factory captures this, so the Menu it builds uses this fixture's sfondo and shell;
        // tests that write the profile before their first menu() call see it read when the window
        // loads.
        t.t.forms.registerFactory<Menu>([this] { return new Menu(t.ctx, sfondo, t.shell); });
    }

    Menu &menu() { return Menu::ref(t.ctx); }
    // The named label must exist, since the result of findChild is dereferenced without a check;
    // the tests use Label2, Label3 and Label4.
    QString label(const char *name) { return menu().findChild<QLabel *>(QLatin1String(name))->text(); }
    // Unlike label, this returns the pointer unchecked so that a test can assert the action
    // exists, as the caption test does before using it.
    QAction *action(const char *name) { return menu().findChild<QAction *>(QLatin1String(name)); }
    void writeProfile(const QStringList &lines)
    {
        // The Ini folder is created first so that writing the profile path inside it can succeed
        // on a fresh folder.
        t.t.folder.ensureFolder(platform::ProgramFolder::Ini);
        platform::TextFile::writeLines(t.t.folder.path(FileAnagrafica::Percorso), lines);
    }
    static QStringList profile(const QString &nome2, const QString &kcal2 = QStringLiteral("2200"))
    {
        return {QStringLiteral("01/01/2024"), QStringLiteral("02/01/2024"), QStringLiteral("Anna"), nome2,
                QStringLiteral("70"),         QStringLiteral("85"),         QStringLiteral("1800"), kcal2};
    }
    // Shows the main window and runs the resize work it queued.
    void display()
    {
        menu().show();
        QCoreApplication::processEvents();
    }
    void resizeOnce()
    {
        // Growing the width by 10 makes a real size change, so a resize is queued, and
        // processEvents lets the handler run and add one to the counter.
        menu().resize(menu().width() + 10, menu().height());
        QCoreApplication::processEvents();
    }
    // Returns the first line of Cont.log, or an empty string when the file is missing or empty,
    // because value(0) falls back to a default QString.
    QString contLog() { return platform::TextFile::readLines(t.t.folder.path(QStringLiteral("Cont.log"))).value(0); }

    testing::TestContext t;
    // Built from t.ctx, which is already constructed because t is declared above.
    Sfondo sfondo{t.ctx};
};

TEST_F(MenuTest, bannerShowsOneOrTwoMembersOrDashes)
{
    struct Case
    {
        const char *name;
        // nullopt means no profile file at all, which is a different case from a file whose second
        // name is blank.
        std::optional<QStringList> file;
        QString line1, line2;
    };
    const Case cases[] = {
        {"two members", profile(QStringLiteral("Bruno")), QStringLiteral("Anna - Bruno"),
         QStringLiteral("Kcal. 1800 -  Kcal. 2200")},
        {"blank second name", profile(QStringLiteral("   ")), QStringLiteral("Anna"), QStringLiteral("Kcal. 1800")},
        {"no profile", std::nullopt, QStringLiteral("----------------------- - -----------------------"),
         QStringLiteral("----KCal-------- - --------KCal----------")},
    };
    // Each case removes the file first so that the previous case's profile cannot leak in;
    // aggiornaBanner then reads whatever is there. A second name of three spaces counts as no
    // second member, so only Anna and Kcal. 1800 are shown.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(t.t.folder.path(FileAnagrafica::Percorso));
        if (c.file)
            writeProfile(*c.file);
        menu().aggiornaBanner();
        EXPECT_EQ(label("Label3"), c.line1);
        EXPECT_EQ(label("Label4"), c.line2);
    }
    // Label2 is a fixed caption that does not depend on the profile.
    EXPECT_EQ(label("Label2"), QStringLiteral("Persone In regime dietetico :"));
}

TEST_F(MenuTest, loadReadsTheProfileIntoTheSharedStrings)
{
    writeProfile(profile(QStringLiteral("Bruno")));
    // Calling menu() alone builds the window, and building it loads the profile into the context
    // strings that FileAnagrafica::valori returns.
    menu();
    EXPECT_EQ(FileAnagrafica::valori(t.ctx), profile(QStringLiteral("Bruno")));
    EXPECT_EQ(label("Label3"), QStringLiteral("Anna - Bruno"));
}

TEST_F(MenuTest, aShortProfileKeepsTheBannerAndTakesTheLinesItHas)
{
    writeProfile(profile(QStringLiteral("Bruno")));
    menu();
    // A three-line file with an empty second line: the context takes the lines present (Nome1
    // becomes Carla) and keeps Nome2 from before, while the banner still shows the earlier Anna -
    // Bruno.
    writeProfile({QStringLiteral("03/03/2024"), {}, QStringLiteral("Carla")});
    menu().aggiornaBanner();
    EXPECT_EQ(t.ctx.Nome1, QStringLiteral("Carla"));
    EXPECT_EQ(t.ctx.Nome2, QStringLiteral("Bruno"));
    EXPECT_EQ(label("Label3"), QStringLiteral("Anna - Bruno"));
}

TEST_F(MenuTest, eachResizeAddsOneToTheCounterInTheCaption)
{
    writeProfile(profile(QStringLiteral("Bruno")));
    // Each pair is what Cont.log holds before showing and what it must hold afterwards. A missing
    // file counts from 0 to 1, 41 goes to 42, and text that is not a number counts as 0, giving 1.
    const std::pair<std::optional<QString>, QString> cases[] = {
        {std::nullopt, QStringLiteral("1")},
        {QStringLiteral("41"), QStringLiteral("42")},
        {QStringLiteral("non numero"), QStringLiteral("1")},
    };
    for (const auto &[stored, expected] : cases) {
        QFile::remove(t.t.folder.path(QStringLiteral("Cont.log")));
        if (stored)
            platform::TextFile::writeLines(t.t.folder.path(QStringLiteral("Cont.log")), {*stored});
        // Hiding first lets display() show the window again, so the caption and counter are set
        // anew for each case.
        menu().hide();
        display();
        EXPECT_EQ(menu().windowTitle(), QStringLiteral("Applicazione per la Gestione Orvia  - n. Rev.   :  ") + expected);
        EXPECT_EQ(contLog(), expected);
    }
    // After the last case Cont.log holds 1; one more resize makes 2, and minimising then restoring
    // adds two more, making 4.
    resizeOnce();
    EXPECT_EQ(contLog(), QStringLiteral("2"));
    menu().showMinimized();
    QCoreApplication::processEvents();
    menu().showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(contLog(), QStringLiteral("4")) << "minimising and restoring add two";
}

TEST_F(MenuTest, manyResizeEventsBeforeTheHandlerRunsCountOnce)
{
    writeProfile(profile(QStringLiteral("Bruno")));
    display();
    // Five resizes are queued before processEvents runs the handler; the counter goes from 1 after
    // display() to 2, not to 6.
    for (int i = 1; i <= 5; ++i)
        menu().resize(menu().width() + i, menu().height());
    QCoreApplication::processEvents();
    EXPECT_EQ(contLog(), QStringLiteral("2"));
}

TEST_F(MenuTest, backgroundFollowsTheMarkerAndTheToggleFlipsAllThree)
{
    writeProfile(profile(QStringLiteral("Bruno")));
    // Only the marker's existence matters here: it makes the background visible and the toggle
    // checked when the window is shown.
    platform::TextFile::writeLines(t.t.folder.path(Menu::MarcatoreSfondo), {QString()});
    display();
    EXPECT_TRUE(sfondo.isVisible());
    EXPECT_TRUE(action("mnuVisualizza")->isChecked());

    action("mnuVisualizza")->trigger();
    EXPECT_FALSE(sfondo.isVisible());
    EXPECT_FALSE(action("mnuVisualizza")->isChecked());
    EXPECT_FALSE(t.t.folder.exists(Menu::MarcatoreSfondo));

    action("mnuVisualizza")->trigger();
    EXPECT_TRUE(sfondo.isVisible());
    EXPECT_TRUE(action("mnuVisualizza")->isChecked());
    QFile marker(t.t.folder.path(Menu::MarcatoreSfondo));
    ASSERT_TRUE(marker.open(QIODevice::ReadOnly));
    // Toggling back on recreates the marker, and the file holds a single CRLF line ending.
    EXPECT_EQ(marker.readAll(), QByteArray("\r\n"));

    QFile::remove(t.t.folder.path(Menu::MarcatoreSfondo));
    resizeOnce();
    EXPECT_FALSE(sfondo.isVisible()) << "every resize decides again from the marker";
}

TEST_F(MenuTest, firstRunAsksForTheProfileAtEveryResizeUntilOneIsSaved)
{
    // The first display finds no profile, so it shows an information box with OK and this text,
    // then opens FrmAnagrafica as a modal; with no handler given, the modal closes without saving.
    t.t.dialogs.expectMessageBox(platform::Answer::Ok, {QStringLiteral("OK"), QStringLiteral("Devi inserire i dati di default per la orvia")});
    t.modals.expect(QStringLiteral("FrmAnagrafica")); // closed with Esc
    display();
    EXPECT_EQ(t.t.dialogs.last().icon, platform::Icon::Information);
    EXPECT_EQ(label("Label3"), QStringLiteral("----------------------- - -----------------------"));

    // The profile is still missing, so the next resize brings the notice again; this time the
    // modal writes a profile, and the banner shows it straight after.
    t.t.dialogs.expectMessageBox(platform::Answer::Ok, {QStringLiteral("OK")});
    t.modals.expect(QStringLiteral("FrmAnagrafica"), [&](platform::Form &) { writeProfile(profile(QStringLiteral("Bruno"))); });
    resizeOnce();
    EXPECT_EQ(label("Label3"), QStringLiteral("Anna - Bruno"));

    resizeOnce();
    // Two modals in all: the third resize finds the profile and opens nothing.
    EXPECT_EQ(t.modals.shown().size(), 2) << "no notice once the profile exists";
}

TEST_F(MenuTest, theFirstRunNoticeIsNeverShownTwiceAtOnce)
{
    t.t.dialogs.expectMessageBox(platform::Answer::Ok, {QStringLiteral("OK")});
    // Resizing from inside the modal queues more resize handling while the notice's window is
    // still open; only one message box may be recorded.
    t.modals.expect(QStringLiteral("FrmAnagrafica"), [&](platform::Form &) {
        menu().resize(menu().width() + 20, menu().height());
        QCoreApplication::processEvents();
    });
    display();
    EXPECT_EQ(t.t.dialogs.records().size(), 1u);
}

TEST_F(MenuTest, menusCarryTheirCaptionsAndMissingWindowsAreDisabled)
{
    // Captions are compared exactly, so their trailing and doubled spaces must match.
    const std::pair<const char *, QString> items[] = {
        {"mnucalcolaOrvia", QStringLiteral("Orvia")},
        {"mnumenuPiatti", QStringLiteral("Ricette ")},
        {"mnuPreferiti", QStringLiteral("Piatti  Preferiti ")},
        {"MnugeneraMenu", QStringLiteral("Genera nuovo programma di Orvia ")},
        {"MnuAgenda", QStringLiteral("Agenda Peso")},
        {"mnuRegistrazione", QStringLiteral("Registrazione")},
        {"mnuDatabase", QStringLiteral("Gestione Database")},
        {"mnuHTML", QStringLiteral("Mostra Pagina HTML per Orvia")},
        {"mnuVisualizza", QStringLiteral("Visualizza Sfondo")},
        {"mnuAlternativi", QStringLiteral("Crea nuove voci Menu alternativi")},
        {"MnuAlimenti", QStringLiteral("Scheda Valori Chimici  Alimento ")},
        {"mnuesciRete", QStringLiteral("Uscita ")},
        {"MnuAbout", QStringLiteral("?")},
    };
    for (const auto &[name, caption] : items) {
        ASSERT_TRUE(action(name)) << name;
        EXPECT_EQ(action(name)->text(), caption) << name;
    }
    int opened = 0;
    // setComando replaces what MnuAgenda runs, so the trigger increments the counter here instead
    // of opening a window.
    menu().setComando(QStringLiteral("MnuAgenda"), [&] { ++opened; });
    EXPECT_TRUE(action("MnuAgenda")->isEnabled());
    action("MnuAgenda")->trigger();
    EXPECT_EQ(opened, 1);
    action("MnuAbout")->trigger();
    EXPECT_TRUE(t.t.dialogs.records().empty());
}

// Each item of a menu as name=caption, separators as name=-, submenus by
// their own name, in display order.
QStringList voci(const QList<QAction *> &actions)
{
    QStringList items;
    for (const QAction *action : actions) {
        // For an entry that opens a submenu, the name comes from its QMenu's object name, so the
        // Tabelle entry appears as mnuTabelle=Tabelle.
        const QString name = action->menu() ? action->menu()->objectName() : action->objectName();
        // Separators are written as name=- (for example mnu22=-), so their position in the list is
        // checked along with the items.
        items << name + u'=' + (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return items;
}

TEST_F(MenuTest, menusShowTheirItemsInOrderWithTheirSeparators)
{
    auto *bar = menu().findChild<QMenuBar *>();
    ASSERT_TRUE(bar);
    EXPECT_EQ(voci(bar->actions()), (QStringList{QStringLiteral("mnuInserisciOrvia=Orvia"),
                                                QStringLiteral("mnuUtility=Utility"),
                                                QStringLiteral("mnuesciRete=Uscita "), QStringLiteral("MnuAbout=?")}));
    // Looks up a submenu by object name; the submenu must exist, because the result is
    // dereferenced.
    const auto submenu = [&](const char *name) { return menu().findChild<QMenu *>(QLatin1String(name))->actions(); };
    EXPECT_EQ(voci(submenu("mnuInserisciOrvia")),
              (QStringList{QStringLiteral("mnucalcolaOrvia=Orvia"), QStringLiteral("mnu22=-"),
                           QStringLiteral("mnumenuPiatti=Ricette "), QStringLiteral("mnuPreferiti=Piatti  Preferiti "),
                           QStringLiteral("mnusep=-"), QStringLiteral("MnugeneraMenu=Genera nuovo programma di Orvia "),
                           QStringLiteral("mmm=-"), QStringLiteral("MnuAgenda=Agenda Peso"),
                           QStringLiteral("mnuRegistrazione=Registrazione")}));
    EXPECT_EQ(voci(submenu("mnuUtility")),
              (QStringList{QStringLiteral("mnuDatabase=Gestione Database"),
                           QStringLiteral("mnuHTML=Mostra Pagina HTML per Orvia"),
                           QStringLiteral("mnuVisualizza=Visualizza Sfondo"), QStringLiteral("mnu7=-"),
                           QStringLiteral("mnuTabelle=Tabelle")}));
    EXPECT_EQ(voci(submenu("mnuTabelle")),
              (QStringList{QStringLiteral("mnuAlternativi=Crea nuove voci Menu alternativi"),
                           QStringLiteral("MnuAlimenti=Scheda Valori Chimici  Alimento ")}));
    // mnuVisualizza is the only item checked for being checkable, because the background toggle
    // relies on its checked state.
    EXPECT_TRUE(action("mnuVisualizza")->isCheckable());
}

TEST_F(MenuTest, aCounterFileThatCannotBeReadCountsFromOne)
{
    writeProfile(profile(QStringLiteral("Bruno")));
    // A directory named Cont.log cannot be read as a counter file, so counting starts from 0 and
    // the caption ends in 1.
    ASSERT_TRUE(QDir(t.root()).mkpath(QStringLiteral("Cont.log")));
    display();
    EXPECT_EQ(menu().windowTitle(), QStringLiteral("Applicazione per la Gestione Orvia  - n. Rev.   :  1"));
}

TEST_F(MenuTest, refreshingCommandsReadTheProfileAgainButRegistrazioneDoesNot)
{
    writeProfile(profile(QStringLiteral("Bruno")));
    // With true as the third argument, the banner is read again after the command runs; the
    // replacement command writes Carlo, and the banner shows him.
    menu().setComando(QStringLiteral("mnumenuPiatti"), [&] { writeProfile(profile(QStringLiteral("Carlo"))); }, true);
    action("mnumenuPiatti")->trigger();
    EXPECT_EQ(label("Label3"), QStringLiteral("Anna - Carlo"));

    // Registrazione opens FrmAnagrafica; the Dario written inside it does not reach the banner,
    // which stays Anna - Carlo.
    t.modals.expect(QStringLiteral("FrmAnagrafica"), [&](platform::Form &) { writeProfile(profile(QStringLiteral("Dario"))); });
    action("mnuRegistrazione")->trigger();
    EXPECT_EQ(label("Label3"), QStringLiteral("Anna - Carlo"));
}

TEST_F(MenuTest, databasePathGoesToTheFirstPanelOfSb)
{
    menu().scriviPercorsoDatabase(QStringLiteral("/dati/Orvia.db"));
    auto *sb = menu().findChild<QStatusBar *>(QStringLiteral("sb"));
    // The path goes to Panel1 of the status bar named sb, which is a different bar from
    // StatusBar1.
    EXPECT_EQ(sb->findChild<QLabel *>(QStringLiteral("Panel1"))->text(), QStringLiteral("/dati/Orvia.db"));
}

TEST_F(MenuTest, statusBar1ShowsTheClocksDateAndTimeAndFollowsIt)
{
    writeProfile(profile(QStringLiteral("Bruno")));
    // Starting at 23:58:59 makes the next second a change of minute and the minute after that a
    // change of day.
    t.t.clock.set(QDateTime(QDate(2024, 3, 15), QTime(23, 58, 59)));
    display();
    auto *statusBar1 = menu().findChild<QStatusBar *>(QStringLiteral("StatusBar1"));
    const auto panel = [&](const char *name) {
        return statusBar1->findChild<QLabel *>(QLatin1String(name))->text();
    };
    // Panel1 of StatusBar1 stays empty; only the date and the time panels are filled.
    EXPECT_EQ(panel("Panel1"), QString());
    EXPECT_EQ(panel("Panel2"), QStringLiteral("15/03/2024"));
    EXPECT_EQ(panel("Panel3"), QStringLiteral("23:58"));

    t.t.clock.advanceSeconds(1); // a new minute
    EXPECT_EQ(panel("Panel3"), QStringLiteral("23:59"));
    EXPECT_EQ(panel("Panel2"), QStringLiteral("15/03/2024"));

    t.t.clock.advanceSeconds(59); // 23:59:59: the same minute
    EXPECT_EQ(panel("Panel3"), QStringLiteral("23:59"));

    t.t.clock.advanceSeconds(1); // midnight
    EXPECT_EQ(panel("Panel3"), QStringLiteral("00:00"));
    EXPECT_EQ(panel("Panel2"), QStringLiteral("16/03/2024"));

    // A clock put back by hand shows too; the window hidden and shown again
    // still shows the clock's time.
    menu().hide();
    // The clock is set back a day while the window is hidden, and after display() the panels show
    // the earlier date and time.
    t.t.clock.set(QDateTime(QDate(2024, 3, 14), QTime(9, 5, 30)));
    display();
    EXPECT_EQ(panel("Panel2"), QStringLiteral("14/03/2024"));
    EXPECT_EQ(panel("Panel3"), QStringLiteral("09:05"));
}

// The README's first steps: a first start, names typed in the profile window
// and not saved yet, then the calculator.
TEST_F(MenuTest, firstStartTheMemberChooserNamesTheMembersTypedAndFillsThePressedOnesBox)
{
    const auto textBox = [](platform::Form &window, int n) {
        // Finds the box named TextN: in this window Text5 and Text6 hold the names, Text7 and
        // Text8 the kcal, and Text9 to Text11 age, height and weight.
        return window.findChild<QLineEdit *>(QStringLiteral("Text%1").arg(n));
    };
    const auto click = [](QWidget &window, const char *name) {
        auto *button = window.findChild<QPushButton *>(QLatin1String(name));
        // ASSERT inside a lambda returns only from that lambda, so a missing button skips the
        // click while the test goes on.
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    };
    const auto typeInto = [](QLineEdit *box, const QString &text) {
        // Select-all then Backspace clears the box through key events before typing, so the window
        // sees the edit as a user would make it.
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        platform::testing::typeText(box, text);
    };
    const auto captions = [](platform::Form &chooser) {
        QStringList offered;
        for (const char *name : {"Command1", "Command2"}) {
            auto *button = chooser.findChild<QPushButton *>(QLatin1String(name));
            offered << (button->isVisible() ? button->text() : QStringLiteral("<none>"));
        }
        return offered;
    };
    // The kcal the calculator must give for age 40, height 175 and weight 70, written with a
    // decimal comma.
    const QString result = QStringLiteral("1598,75");

    t.t.dialogs.expectMessageBox(platform::Answer::Ok, {QStringLiteral("OK")});
    t.modals.expect(QStringLiteral("FrmAnagrafica"), [&](platform::Form &profilo) {
        typeInto(textBox(profilo, 5), QStringLiteral("Nicolò"));
        click(profilo, "Command2"); // "Secondo"
        typeInto(textBox(profilo, 6), QStringLiteral("Bruno"));
        click(profilo, "Command5"); // "Calcolo Orvia"
        typeInto(textBox(profilo, 9), QStringLiteral("40"));
        typeInto(textBox(profilo, 10), QStringLiteral("175"));
        typeInto(textBox(profilo, 11), QStringLiteral("70"));

        t.modals.expect(QStringLiteral("InserimentoKCal"), [&](platform::Form &chooser) {
            EXPECT_EQ(captions(chooser), (QStringList{QStringLiteral("Nicolò"), QStringLiteral("Bruno")}));
            // Command2 picks the second member, so the result goes to Text8 and Text7 stays empty.
            click(chooser, "Command2");
        });
        click(profilo, "Command4"); // "** Calcola le tue Kcal per la orvia **"
        EXPECT_EQ(textBox(profilo, 8)->text(), result);
        EXPECT_EQ(textBox(profilo, 7)->text(), QString());

        // Emptying the second name hides the chooser's second button, so Command1 sends the result
        // to Text7.
        typeInto(textBox(profilo, 6), QString());
        t.modals.expect(QStringLiteral("InserimentoKCal"), [&](platform::Form &chooser) {
            EXPECT_EQ(captions(chooser), (QStringList{QStringLiteral("Nicolò"), QStringLiteral("<none>")}));
            click(chooser, "Command1");
        });
        click(profilo, "Command4");
        EXPECT_EQ(textBox(profilo, 7)->text(), result);
    });
    display();
    EXPECT_EQ(t.modals.pending(), 0);
    EXPECT_EQ(t.modals.shown(),
              (QStringList{QStringLiteral("FrmAnagrafica"), QStringLiteral("InserimentoKCal"),
                           QStringLiteral("InserimentoKCal")}));
    // The profile window was closed without registering, so no profile file exists and Nome1 stays
    // empty.
    EXPECT_FALSE(QFile::exists(t.t.folder.path(FileAnagrafica::Percorso))) << "nothing was saved";
    EXPECT_TRUE(t.ctx.Nome1.isEmpty());
}

TEST_F(MenuTest, escAndUscitaEndAtOnceAndClosingAlsoClosesTheConnection)
{
    FixtureDb db;
    // A real connection is put in the context so that the test can see whether closing the window
    // closes it.
    t.ctx.CnAzienda = db.openConnection();
    writeProfile(profile(QStringLiteral("Bruno")));
    display();
    // Esc and Uscita each end the program but leave the connection open; done(Rejected) also ends
    // it and closes the connection, making three ends in all.
    EXPECT_THROW(QTest::keyClick(&menu(), Qt::Key_Escape), ProgramEnded);
    EXPECT_THROW(action("mnuesciRete")->trigger(), ProgramEnded);
    EXPECT_TRUE(t.ctx.CnAzienda->isOpen());
    EXPECT_THROW(menu().done(QDialog::Rejected), ProgramEnded);
    EXPECT_FALSE(t.ctx.CnAzienda->isOpen());
    EXPECT_EQ(t.t.programEnd.ends(), 3);
}

using testing::MenuGesture;

struct EscCase
{
    const char *name;
    // Gestures performed before the last Esc; none of them may end the program.
    std::vector<MenuGesture> before;
    // Another window is the active one, and the keys come to the main window
    // all the same, as an X server without a window manager sends them to
    // the window under the pointer.
    bool altraFinestraAttiva = false;
};

// Lets gtest print a case by its name in failure messages.
void PrintTo(const EscCase &c, std::ostream *out)
{
    *out << c.name;
}

class MenuEsc : public MenuTest, public ::testing::WithParamInterface<EscCase>
{
};

// Esc in an open menu closes it; Esc after a lone Alt, while a title of the
// bar is highlighted, is the bar's. Whenever no menu is open otherwise, a
// menu just closed by Esc or by a click elsewhere included, Esc ends the
// program at once.
TEST_P(MenuEsc, endsTheProgramAtTheLastEscAndNotBefore)
{
    writeProfile(profile(QStringLiteral("Bruno")));
    display();
    // With altraFinestraAttiva the background window is the active one, while the gestures are
    // still sent to the main window.
    QWidget &attiva = GetParam().altraFinestraAttiva ? static_cast<QWidget &>(sfondo) : menu();
    attiva.show();
    attiva.activateWindow();
    QApplication::setActiveWindow(&attiva);
    // Waiting until the window is active makes sure the key gestures reach the windows as they
    // would in use.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&attiva));
    for (MenuGesture gesture : GetParam().before) {
        ASSERT_NO_THROW(testing::perform(menu(), gesture));
        ASSERT_EQ(t.t.programEnd.ends(), 0);
    }
    // Every case must leave no popup open, so the final Esc is always tested with no menu showing.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "every menu opened is closed";
    EXPECT_THROW(testing::perform(menu(), MenuGesture::Esc), ProgramEnded);
    EXPECT_EQ(t.t.programEnd.ends(), 1);
}

// The main window's menu titles have no letter of their own: Alt+O opens
// nothing.
using G = MenuGesture;
// In AltThenEsc the first Esc clears the highlight that Alt set and the second one ends the
// program; in SubmenuThenEscEsc two Escs close the submenu and then Utility, and a third ends the
// program.
const EscCase escCases[] = {
    {"AtOnce", {}},
    {"AltThenAlt", {G::Alt, G::Alt}},
    {"AltThenEsc", {G::Alt, G::Esc}},
    {"AltFourTimes", {G::Alt, G::Alt, G::Alt, G::Alt}},
    {"AltEscTwice", {G::Alt, G::Esc, G::Alt, G::Esc}},
    {"AltWithALetter", {G::AltLetter}},
    {"OrviaOpenedByKeysThenEsc", {G::Alt, G::Down, G::Esc}},
    {"UtilityOpenedByKeysThenEsc", {G::Alt, G::Right, G::Down, G::Esc}},
    {"OrviaClickedThenEsc", {G::ClickTitle, G::Esc}},
    {"UtilityClickedThenEsc", {G::ClickSecondTitle, G::Esc}},
    // The submenu's Esc closes it alone, the next one "Utility".
    {"SubmenuThenEscEsc", {G::ClickSecondTitle, G::IntoSubmenu, G::Esc, G::Esc}},
    {"OrviaClickedThenAClickElsewhere", {G::ClickTitle, G::ClickElsewhere}},
    {"OrviaOpenedByKeysThenAClickElsewhere", {G::Alt, G::Down, G::ClickElsewhere}},
    {"OrviaClickedEscThenAltEsc", {G::ClickTitle, G::Esc, G::Alt, G::Esc}},
    {"AltThenEscWithAnotherWindowActive", {G::Alt, G::Esc}, true},
};

// Each case's name becomes its test name, so the names must be unique and may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Keys, MenuEsc, ::testing::ValuesIn(escCases),
                         [](const ::testing::TestParamInfo<EscCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace orvia
