/*
 * Exercises KeyBar through a fixture that builds seven panels, disables panels 0 and 3, hides 4
 * and 6, and shows the bar on screen before each test. Clicks are simulated with QTest and
 * observed through a QSignalSpy on panelClicked, whose two arguments are the panel's index and
 * text. The tests also cover lookup by object name and by text, the panel's own visibility flag,
 * clicks that must not count, and a click routed through the window handle the way a window-system
 * click arrives.
 */
#include "widgets/KeyBar.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using orvia::widgets::KeyBar;

// The food card's bar: seven panels, the add and delete panels disabled.
class KeyBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Panels are added in this order, so their indices run 0 to 6 along the list; the tests
        // refer to them by these indices, for example 3 for "F3 Cancella".
        for (const char *text : {"F5 New", "F4 Ricerca", "F7 Ric.Successiva", "F3 Cancella", "F10 Annulla",
                                 "Griglia", "F12 Salva"})
            bar.addPanel(QString::fromLatin1(text));
        bar.setPanelEnabled(0, false);
        bar.setPanelEnabled(3, false);
        bar.setPanelVisible(4, false);
        bar.setPanelVisible(6, false);
        bar.resize(700, 30);
        bar.show();
        // Simulated mouse events need a laid-out, exposed window; failing here stops the test
        // before any click is sent.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    }

    KeyBar bar;
};

TEST_F(KeyBarTest, clickOnEnabledOrDisabledPanel_reportsIndexAndText)
{
    QSignalSpy clicks(&bar, &KeyBar::panelClicked);
    struct Case
    {
        int index;
        const char *text;
        bool enabled;
    };
    // The cases mix enabled and disabled panels, and each expects exactly one signal, so a direct
    // click on a disabled panel is still reported.
    for (const Case &c : {Case{0, "F5 New", false}, Case{1, "F4 Ricerca", true}, Case{3, "F3 Cancella", false},
                          Case{5, "Griglia", true}}) {
        SCOPED_TRACE(c.text);
        ASSERT_EQ(bar.isPanelEnabled(c.index), c.enabled);
        QTest::mouseClick(bar.panel(c.index), Qt::LeftButton);
        ASSERT_EQ(clicks.count(), 1);
        EXPECT_EQ(clicks.at(0).at(0).toInt(), c.index);
        EXPECT_EQ(clicks.at(0).at(1).toString(), QString::fromLatin1(c.text));
        // Clearing the spy lets each case expect a count of exactly one.
        clicks.clear();
    }
}

TEST_F(KeyBarTest, panelsAreFoundByObjectNameAndText)
{
    KeyBar named;
    const int index = named.addPanel(QStringLiteral("F6 Modifica"), QStringLiteral("Modifica il contenuto di un Record"),
                                     QStringLiteral("PanelModifica"));
    EXPECT_EQ(named.findChild<QLabel *>(QStringLiteral("PanelModifica")), named.panel(index));
    EXPECT_EQ(named.panel(index)->toolTip(), QStringLiteral("Modifica il contenuto di un Record"));
    // With no object name given, the fourth panel's name is expected to be "Panel(5)", built from
    // its index.
    EXPECT_EQ(bar.findChild<QLabel *>(QStringLiteral("Panel(5)")), bar.panel(5));
    EXPECT_EQ(bar.indexOf(QStringLiteral("F3 Cancella")), 3);
    // Text that matches no panel gives -1.
    EXPECT_EQ(bar.indexOf(QStringLiteral("F11 Esci")), -1);
}

TEST_F(KeyBarTest, hiddenPanel_isNotShownAndKeepsItsState)
{
    EXPECT_FALSE(bar.isPanelVisible(4));
    EXPECT_FALSE(bar.panel(4)->isVisible());
    EXPECT_TRUE(bar.panel(5)->isVisible());
    bar.setPanelVisible(4, true);
    EXPECT_TRUE(bar.panel(4)->isVisible());
    // A panel of a hidden bar still counts as shown.
    bar.hide();
    EXPECT_TRUE(bar.isPanelVisible(4));
}

TEST_F(KeyBarTest, releaseOutsideThePanel_isNoClick)
{
    QSignalSpy clicks(&bar, &KeyBar::panelClicked);
    QLabel *panel = bar.panel(1);
    QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(2, 2));
    // The press alone emits nothing, and the release at x = -20 lies outside the panel, so no
    // click is reported.
    QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(-20, 2));
    EXPECT_EQ(clicks.count(), 0);
    // Only the left button counts as a click.
    QTest::mouseClick(panel, Qt::RightButton);
    EXPECT_EQ(clicks.count(), 0);
}

TEST_F(KeyBarTest, disabledPanel_deliversAClickThatComesThroughTheWindow)
{
    // A click from the window system reaches the label through the window,
    // where Qt drops input to disabled widgets unless someone filters it.
    QSignalSpy clicks(&bar, &KeyBar::panelClicked);
    // The click goes to the window handle, so the panel's centre is mapped into the bar's
    // coordinates, the bar being the top-level window.
    const QPoint centre = bar.panel(3)->mapTo(&bar, bar.panel(3)->rect().center());
    QTest::mouseClick(bar.windowHandle(), Qt::LeftButton, {}, centre);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(1).toString(), QStringLiteral("F3 Cancella"));
}
