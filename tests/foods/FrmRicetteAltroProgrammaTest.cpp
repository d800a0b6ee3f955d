// Another program (a second Orvia on the shared database, here a second
// connection on the file) changes the ingredient row the dish editor shows,
// then the user types into it: the row ends with the kcal of the grams and
// kcal per 100 g the file holds, in the store itself, no box, and the boxes
// show the row as the file holds it.
#include "RicetteFixture.h"

#include "fixtures/KcalFuoriRegola.h"
#include "foods/FrmRicette.h"
#include "platform/Formats.h"
#include "widgets/DataCombo.h"

#include <QAction>

namespace orvia::testing {
namespace {

class FrmRicetteAltroProgramma : public RicetteFixture
{
protected:
    // The row of Pasta: 350 kcal per 100 g, 80 g and 100 g.
    FrmRicetteAltroProgramma()
    {
        riga(QStringLiteral("Pasta al sugo"), QStringLiteral("Pasta"), 350, 80, 100);
        riga(QStringLiteral("Pasta al sugo"), QStringLiteral("Pomodoro"), 20, 50, 60);
        scheda(QStringLiteral("Pasta al sugo"), QStringLiteral("Menu"), QStringLiteral("Pasta - Minestra"));
        ctx.CnAzienda = database.openConnection();
        altro = database.openConnection();
    }

    std::shared_ptr<db::Connection> altro;
};

TEST_F(FrmRicetteAltroProgramma, kcalStoredAreThoseOfTheGramsAndKcalPer100gTheFileHolds)
{
    const struct
    {
        const char *name;
        const char *altroScrive; // the other program's store on the row
        int box;                 // 5: "Kcal 100 gr./ml", 8 and 9: each member's "Dose"
        const char *typed;
        double kc100, q1, q2; // what the file holds afterwards; the kcal by the rule
    } cases[] = {
        {"member 2's grams changed, kcal per 100 g typed", "quantita2 = 500, Totale2 = 1750", 5, "400", 400, 80, 500},
        {"member 1's grams changed, kcal per 100 g typed", "quantita = 300, Totale1 = 1050", 5, "400", 400, 300, 100},
        {"kcal per 100 g changed, member 1's grams typed", "KC100gr = 500, Totale1 = 400, Totale2 = 500", 8, "90",
         500, 90, 100},
        {"kcal per 100 g changed, member 2's grams typed", "KC100gr = 500, Totale1 = 400, Totale2 = 500", 9, "90",
         500, 80, 90},
        // Grams of one key are stored once, at that key.
        {"kcal per 100 g changed, member 1's grams of one key", "KC100gr = 500, Totale1 = 400, Totale2 = 500", 8, "9",
         500, 9, 100},
        {"kcal per 100 g changed, member 2's grams of one key", "KC100gr = 500, Totale1 = 400, Totale2 = 500", 9, "9",
         500, 80, 9},
    };
    const QString reset = QStringLiteral("UPDATE Piatti SET KC100gr = 350, quantita = 80, quantita2 = 100, "
                                         "Totale1 = 280, Totale2 = 350 WHERE Alimento = 'Pasta'");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        altro->execute(reset);
        const QVariant id = altro->scalar(QStringLiteral("SELECT ID FROM Piatti WHERE Alimento = 'Pasta'"));
        FrmRicette &w = FrmRicette::ref(ctx);
        w.show();
        w.DataCombo1()->setEditText(QStringLiteral("Pasta al sugo"));
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        ASSERT_EQ(w.TxtFields(3)->text(), QStringLiteral("Pasta"));

        altro->execute(QStringLiteral("UPDATE Piatti SET %1 WHERE ID = ?").arg(QString::fromLatin1(c.altroScrive)),
                       {id});
        QLineEdit *typed = w.TxtFields(c.box);
        QTest::mouseClick(typed, Qt::LeftButton);
        QTest::keyClick(typed, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(typed, QString::fromLatin1(c.typed));
        const size_t boxes = t.dialogs.records().size();
        QTest::keyClick(typed, Qt::Key_Tab);
        QCoreApplication::processEvents();

        EXPECT_EQ(t.dialogs.records().size(), boxes) << "no box";
        const std::vector<std::string> expected{numeroEsatto(c.kc100), numeroEsatto(c.q1),
                                                numeroEsatto(c.kc100 / 100 * c.q1), numeroEsatto(c.q2),
                                                numeroEsatto(c.kc100 / 100 * c.q2)};
        EXPECT_EQ(grammiKcalEsatti(*altro, QStringLiteral("Piatti"), id), expected);
        EXPECT_EQ(kcalFuoriRegola(*altro, QStringLiteral("Piatti")), std::vector<std::string>());
        // The boxes show the row as the file holds it.
        const auto shown = [&w](int box) { return w.TxtFields(box)->text().toStdString(); };
        const auto number = [](double value) { return platform::Formats::number(value).toStdString(); };
        EXPECT_EQ(shown(5), number(c.kc100));
        EXPECT_EQ(shown(8), number(c.q1));
        EXPECT_EQ(shown(10), number(c.kc100 / 100 * c.q1));
        EXPECT_EQ(shown(9), number(c.q2));
        EXPECT_EQ(shown(4), number(c.kc100 / 100 * c.q2));

        child<QAction>(w, QStringLiteral("mnuEsci"))->trigger();
        QCoreApplication::processEvents();
        EXPECT_FALSE(w.isFormLoaded()) << "the window closes";
        EXPECT_EQ(t.dialogs.records().size(), boxes) << "no box at the closing";
        EXPECT_EQ(grammiKcalEsatti(*altro, QStringLiteral("Piatti"), id), expected);
    }
}

} // namespace
} // namespace orvia::testing
