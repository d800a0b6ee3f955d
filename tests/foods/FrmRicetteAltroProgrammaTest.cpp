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
#include <QComboBox>
#include <QLabel>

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

    // The row of Pasta put back as it was made (350 kcal per 100 g, 80 g and
    // 100 g); its ID.
    QVariant pastaComeEra()
    {
        altro->execute(QStringLiteral("UPDATE Piatti SET KC100gr = 350, quantita = 80, quantita2 = 100, "
                                      "Totale1 = 280, Totale2 = 350 WHERE Alimento = 'Pasta'"));
        return altro->scalar(QStringLiteral("SELECT ID FROM Piatti WHERE Alimento = 'Pasta'"));
    }

    // The other program's store on the row of Pasta: what it sets.
    void altroScrive(const QVariant &id, const char *set)
    {
        altro->execute(QStringLiteral("UPDATE Piatti SET %1 WHERE ID = ?").arg(QString::fromLatin1(set)), {id});
    }

    // The editor active on "Pasta al sugo", on the row of Pasta.
    FrmRicette &sullaPasta()
    {
        FrmRicette &w = FrmRicette::ref(ctx);
        w.show();
        w.DataCombo1()->setEditText(QStringLiteral("Pasta al sugo"));
        QApplication::setActiveWindow(&w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        EXPECT_EQ(w.TxtFields(3)->text(), QStringLiteral("Pasta"));
        return w;
    }

    // Typed over a box's text, as the user types: a "Dose" box stores at
    // every key, the others when left with Tab.
    static void scrivi(FrmRicette &w, int box, const QString &text)
    {
        QLineEdit *typed = w.TxtFields(box);
        QTest::mouseClick(typed, Qt::LeftButton);
        QTest::keyClick(typed, Qt::Key_A, Qt::ControlModifier);
        platform::testing::typeAhead(typed, text + QLatin1Char('\t'));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    // The kcal per 100 g, each member's grams and kcal, as the boxes show
    // them and as the file holds them.
    static std::vector<std::string> mostrati(FrmRicette &w)
    {
        std::vector<std::string> shown;
        for (int box : {5, 8, 10, 9, 4})
            shown.push_back(w.TxtFields(box)->text().toStdString());
        return shown;
    }
    std::vector<std::string> nelFile(const QVariant &id)
    {
        std::vector<std::string> values;
        for (const QVariant &value :
             altro->query(QStringLiteral("SELECT KC100gr, quantita, Totale1, quantita2, Totale2 FROM Piatti "
                                         "WHERE ID = ?"),
                          {id})
                 .value(0))
            values.push_back(platform::Formats::number(value.toDouble()).toStdString());
        return values;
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
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QVariant id = pastaComeEra();
        FrmRicette &w = sullaPasta();
        altroScrive(id, c.altroScrive);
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

// Another program changes the very column the user then types into: one
// box, nothing of it stored, and the boxes show the row as the file holds
// it; the window closes without another box.
TEST_F(FrmRicetteAltroProgramma, aColumnAnotherProgramChanged_isNotOverwritten_andTheBoxesShowTheFile)
{
    const struct
    {
        const char *name;
        const char *altroScrive;
        int box;
        const char *typed;
        const char *what; // the box's lead
    } cases[] = {
        {"member 1's grams", "quantita = 300, Totale1 = 1050", 8, "90", "Salvataggio della quantità"},
        {"member 2's grams", "quantita2 = 500, Totale2 = 1750", 9, "90", "Salvataggio della quantità"},
        {"kcal per 100 g", "KC100gr = 500, Totale1 = 400, Totale2 = 500", 5, "400", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QVariant id = pastaComeEra();
        FrmRicette &w = sullaPasta();
        altroScrive(id, c.altroScrive);
        const std::vector<std::string> file = nelFile(id);

        const size_t boxes = t.dialogs.records().size();
        t.dialogs.expectMessageBox(platform::Answer::Ok,
                                   {QStringLiteral("Errore Database"), QString::fromUtf8(c.what)});
        scrivi(w, c.box, QString::fromLatin1(c.typed));
        ASSERT_EQ(t.dialogs.records().size(), boxes + 1) << "one box";
        EXPECT_TRUE(t.dialogs.last().text.contains(QStringLiteral("Un altro programma ha modificato la riga")))
            << t.dialogs.last().text.toStdString();
        EXPECT_EQ(nelFile(id), file) << "the other program's values kept";
        EXPECT_EQ(mostrati(w), file) << "the boxes show the file";

        QTest::keyClick(w.TxtFields(3), Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_FALSE(w.isFormLoaded()) << "the window closes";
        EXPECT_EQ(t.dialogs.records().size(), boxes + 1) << "no box at the closing";
        EXPECT_EQ(nelFile(id), file);
    }
}

// The editor's own stores to one row, one after the other ("Dose" of each
// member stored at every key, kcal per 100 g, a row added with "Salva",
// "Dose" again), are never taken for another program's: no box.
TEST_F(FrmRicetteAltroProgramma, theEditorsOwnStoresToOneRow_bringNoBox)
{
    const QVariant id = pastaComeEra();
    FrmRicette &w = sullaPasta();
    const size_t boxes = t.dialogs.records().size();
    const auto nessunBox = [&](const char *step) {
        EXPECT_EQ(t.dialogs.records().size(), boxes) << step;
        EXPECT_EQ(kcalFuoriRegola(*altro, QStringLiteral("Piatti")), std::vector<std::string>()) << step;
    };

    scrivi(w, 8, QStringLiteral("95"));
    nessunBox("member 1's grams, stored at each key");
    scrivi(w, 9, QStringLiteral("120"));
    nessunBox("member 2's grams");
    scrivi(w, 5, QStringLiteral("360"));
    nessunBox("kcal per 100 g");
    EXPECT_EQ(nelFile(id), (std::vector<std::string>{"360", "95", "342", "120", "432"}));

    QTest::mouseClick(child<QLabel>(w, QStringLiteral("Label1")), Qt::LeftButton);
    child<QComboBox>(w, QStringLiteral("Combo2"))->setEditText(QStringLiteral("Pomodoro /Kcal 20"));
    QTest::keyClicks(w.TxtFields(8), QStringLiteral("50"));
    QTest::keyClicks(w.TxtFields(9), QStringLiteral("60"));
    QTest::mouseClick(child<QLabel>(w, QStringLiteral("Label1")), Qt::LeftButton);
    QCoreApplication::processEvents();
    nessunBox("a row added with Salva");
    EXPECT_EQ(altro->scalar(QStringLiteral("SELECT count(*) FROM Piatti WHERE Piatto = 'Pasta al sugo'")).toInt(), 3);

    QTableView *grid = griglia(w);
    QModelIndexList pasta;
    for (int column = 0; pasta.isEmpty() && column < grid->model()->columnCount(); ++column)
        pasta = grid->model()->match(grid->model()->index(0, column), Qt::DisplayRole, QStringLiteral("Pasta"), 1,
                                     Qt::MatchExactly);
    ASSERT_FALSE(pasta.isEmpty()) << "the grid lists the row of Pasta";
    grid->setFocus();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(pasta.first()).center());
    QCoreApplication::processEvents();
    ASSERT_EQ(w.TxtFields(3)->text(), QStringLiteral("Pasta"));
    scrivi(w, 8, QStringLiteral("96"));
    nessunBox("member 1's grams again");
    EXPECT_EQ(nelFile(id), (std::vector<std::string>{"360", "96", "345,6", "120", "432"}));
    QTest::keyClick(w.TxtFields(3), Qt::Key_Escape);
    QCoreApplication::processEvents();
    nessunBox("the closing");
}

} // namespace
} // namespace orvia::testing
