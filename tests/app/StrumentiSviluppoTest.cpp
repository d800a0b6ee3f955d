/*
 * Tests the hidden developer buttons of the Menu form against a fixture database. The fixture
 * points the context's company connection at that database. It then registers a factory that
 * builds Menu with the fixture's Sfondo and shell and connects its commands through
 * collegaComandi. Tests fetch the menu through Menu::ref, press buttons by invoking their click
 * slot, and read the effects back with scalar SQL queries. The Sostituisci button must fill
 * SostituisciMaster, and the Totalizza button must fill the Piattinew levels and confirm with a
 * message box.
 */
#include "app/ComandiMenu.h"
#include "app/Menu.h"
#include "app/Sfondo.h"
#include "data/TestContext.h"
#include "db/Connection.h"
#include "fixtures/FixtureDb.h"
#include "foods/DataToolsTabelle.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace orvia {
namespace {

// Members are built in declaration order (t, then db, then sfondo), so sfondo can use the context
// before the constructor body runs.
class StrumentiSviluppoTest : public ::testing::Test
{
protected:
    StrumentiSviluppoTest()
    {
        // Set before any form is built, so every form made through the factory sees the fixture
        // database.
        t.ctx.CnAzienda = db.connection();
        // The factory captures this, so it must not be used after the fixture is destroyed.
        t.t.forms.registerFactory<Menu>([this] {
            auto *menu = new Menu(t.ctx, sfondo, t.shell);
            collegaComandi(*menu, t.ctx);
            return menu;
        });
    }

    Menu &menu() { return Menu::ref(t.ctx); }
    // Clicks a button through its click() slot, as nothing can show it.
    void click(const char *name)
    {
        auto *button = menu().findChild<QPushButton *>(QLatin1String(name));
        ASSERT_TRUE(button) << name;
        // invokeMethod returns false when the object has no such slot, so a failed invocation
        // fails here rather than doing nothing silently.
        ASSERT_TRUE(QMetaObject::invokeMethod(button, "click"));
    }
    // Returns the query's single value as text, for compact comparisons of aggregated rows.
    QString scalar(const QString &sql) { return db.connection()->scalar(sql).toString(); }

    testing::TestContext t;
    FixtureDb db;
    Sfondo sfondo{t.ctx};
};

TEST_F(StrumentiSviluppoTest, theFourDeveloperButtonsExistWithTheirCaptionsAndStayHidden)
{
    // Object names paired with the captions the buttons must carry.
    const std::pair<const char *, QString> buttons[] = {
        {"Command10", QStringLiteral("No Corrispondenti")},
        {"Command133", QStringLiteral("Sostituisci")},
        {"Command1t", QStringLiteral("Totalizza totali")},
        {"CommandPozzoDati", QStringLiteral("(1) Crea Piatti.log")},
    };
    menu().show();
    for (const auto &[name, caption] : buttons) {
        SCOPED_TRACE(name);
        auto *button = menu().findChild<QPushButton *>(QLatin1String(name));
        ASSERT_TRUE(button);
        EXPECT_EQ(button->text(), caption);
        // The menu is shown first, so isVisible reports the buttons' own hidden state rather than
        // that of a hidden parent.
        EXPECT_FALSE(button->isVisible());
    }
}

TEST_F(StrumentiSviluppoTest, sostituisciButtonFillsSostituisciMasterAndTitlesTheWindowWithTheDish)
{
    // Zuppa's value holds three CRLF-separated lines and Arrosto's holds one.
    db.connection()->execute(QStringLiteral("INSERT INTO Sostituisci (Piatto, sostituisci1100) VALUES (?, ?), (?, ?)"),
                             {QStringLiteral("Zuppa"), QStringLiteral("Minestra\r\n---\r\nBrodo"),
                              QStringLiteral("Arrosto"), QStringLiteral("Bistecca")});
    click("Command133");
    // Expected result: Arrosto's Bistecca gets TipoId 2 and comes first. Zuppa's Minestra and
    // Brodo each get TipoId 1, and the "---" line yields no row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(TipoId || '|' || Piatto, ',') FROM "
                                    "(SELECT TipoId, Piatto FROM SostituisciMaster ORDER BY ID)")),
              QStringLiteral("2|Bistecca,1|Minestra,1|Brodo"));
    // After the click, the window title is expected to read "1".
    EXPECT_EQ(menu().windowTitle(), QStringLiteral("1"));
}

TEST_F(StrumentiSviluppoTest, totalizzaButtonFillsTheLevelsOfPiattinewAndSaysItEnded)
{
    // The developer table is the tools' own: made before the developer fills it.
    DataToolsTabelle::crea(*db.connection(), QStringLiteral("Piattinew"));
    // Input row: KC100gr 200, qt1100 100 and qt1500 150. The expected levels are qt1200 120,
    // qt2500 250 and tot2500 500.
    db.connection()->execute(QStringLiteral("INSERT INTO Piattinew (ID, KC100gr, qt1100, qt1500) VALUES (1, 200, 100, 150)"));
    // The message box expectation is queued before the click that raises it, with the Ok answer
    // the dialog will receive.
    t.t.dialogs.expectMessageBox(platform::Answer::Ok, {QStringLiteral("Orvia"), QStringLiteral("terminato")});
    click("Command1t");
    EXPECT_EQ(scalar(QStringLiteral("SELECT printf('%g|%g|%g', qt1200, qt2500, tot2500) FROM Piattinew")),
              QStringLiteral("120|250|500"));
}

} // namespace
} // namespace orvia
