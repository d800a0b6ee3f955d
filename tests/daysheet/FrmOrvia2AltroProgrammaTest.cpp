// Another program (a second Orvia on the shared database, here a second
// connection on the file) changes a row the sheet shows, then the user types
// into it: the kcal the sheet stores are those of the grams and kcal per
// 100 g the file holds at the store, never of what the sheet read before, in
// either member's view; no box, and the row shown as the file holds it.
#include "FrmOrvia2Fixture.h"

#include "fixtures/KcalFuoriRegola.h"
#include "platform/testing/Typing.h"

#include <QGroupBox>

#include <QPushButton>

namespace orvia::testing {
namespace {

// Row 2 of the day: Pasta di semola, 353 kcal per 100 g, 80 g and 110 g.
class FrmOrvia2AltroProgramma : public FrmOrvia2Fixture
{
protected:
    FrmOrvia2AltroProgramma()
    {
        giornata();
        ctx.CnAzienda = db.openConnection();
        altro = db.openConnection();
    }

    // Types into a row box and leaves it with Tab, as the user does.
    static void scriviEdEsci(QLineEdit *box, const QString &text)
    {
        box->setFocus();
        box->selectAll();
        platform::testing::typeText(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }

    // The kcal per 100 g, the member's grams and kcal, and the member's
    // day total, as the sheet shows them.
    static std::vector<std::string> mostrati(FrmOrvia2 &form, int member)
    {
        std::vector<std::string> shown;
        for (const QString &text : {form.TxtFields(5)->text(), form.TxtFields(8)->text(), form.TxtFields(10)->text(),
                                    (member == 2 ? form.Text3() : form.Text2())->text()})
            shown.push_back(text.toStdString());
        return shown;
    }
    // The same as the file holds them.
    std::vector<std::string> nelFile(const QString &id, int member)
    {
        const QVariantList row = altro->query(QStringLiteral("SELECT KC100gr, %1, %2 FROM SchedaPranzo WHERE ID = ?")
                                                  .arg(member == 2 ? "quantita2" : "quantita",
                                                       member == 2 ? "Totale2" : "Totale1"),
                                              {id})
                                     .value(0);
        std::vector<std::string> values;
        for (const QVariant &value : row)
            values.push_back(platform::Formats::number(value.toDouble()).toStdString());
        values.push_back(totaleDelFile(*altro, Giorno, member).toStdString());
        return values;
    }

    std::shared_ptr<db::Connection> altro;
};

struct Caso
{
    const char *nome;
    const char *altroScrive; // the other program's store on the row, its ID bound
    int casella;             // 5: "Kcal 100 gr./ml", 8: the member's grams
    const char *scritto;
    double kc100, q1, q2; // what the file holds before the typing; the kcal by the rule
};

const Caso Casi[] = {
    {"member 2's grams changed, kcal per 100 g typed",
     "UPDATE SchedaPranzo SET quantita2 = 500, Totale2 = 1765 WHERE ID = ?", 5, "400", 400, 80, 500},
    {"member 1's grams changed, kcal per 100 g typed",
     "UPDATE SchedaPranzo SET quantita = 300, Totale1 = 1059 WHERE ID = ?", 5, "400", 400, 300, 110},
    {"kcal per 100 g changed, grams typed",
     "UPDATE SchedaPranzo SET KC100gr = 500, Totale1 = 400, Totale2 = 550 WHERE ID = ?", 8, "90", 500, 80, 110},
};

TEST_F(FrmOrvia2AltroProgramma, kcalStoredAreThoseOfTheGramsAndKcalPer100gTheFileHolds)
{
    for (int member : {1, 2}) {
        for (const Caso &c : Casi) {
            SCOPED_TRACE(::testing::Message() << "member " << member << "'s view, " << c.nome);
            altro->execute("DELETE FROM SchedaPranzo");
            giornata();
            FrmOrvia2 &form = apriSecondaRiga(member);
            const QString id = riga(2).id;
            ASSERT_EQ(kcalFuoriRegola(*altro, "SchedaPranzo"), std::vector<std::string>());

            altro->execute(QString::fromLatin1(c.altroScrive), {id});
            // Grams typed are the member's shown.
            double q[] = {c.q1, c.q2};
            if (c.casella == 8)
                q[member - 1] = QString::fromLatin1(c.scritto).toDouble();
            QLineEdit *box = form.TxtFields(c.casella);
            box->setFocus();
            box->selectAll();
            platform::testing::typeText(box, QString::fromLatin1(c.scritto));
            const size_t boxes = t.dialogs.records().size();
            QTest::keyClick(box, Qt::Key_Tab);
            QCoreApplication::processEvents();

            EXPECT_EQ(t.dialogs.records().size(), boxes) << "no box";
            const std::vector<std::string> expected{numeroEsatto(c.kc100), numeroEsatto(q[0]), numeroEsatto(c.kc100 / 100 * q[0]),
                                                    numeroEsatto(q[1]), numeroEsatto(c.kc100 / 100 * q[1])};
            EXPECT_EQ(grammiKcalEsatti(*altro, "SchedaPranzo", id), expected);
            EXPECT_EQ(kcalFuoriRegola(*altro, "SchedaPranzo"), std::vector<std::string>());
            // The row shown as the file holds it.
            const double grams = q[member - 1];
            const auto testo = [](const QString &text) { return text.toStdString(); };
            EXPECT_EQ(testo(form.TxtFields(5)->text()), testo(platform::Formats::number(c.kc100)));
            EXPECT_EQ(testo(form.TxtFields(8)->text()), testo(platform::Formats::number(grams)));
            EXPECT_EQ(testo(form.TxtFields(10)->text()), testo(platform::Formats::number(c.kc100 / 100 * grams)));
            EXPECT_EQ(testo((member == 2 ? form.Text3() : form.Text2())->text()),
                      testo(totaleDelFile(*altro, Giorno, member)));

            form.MnuClose_Click();
            QCoreApplication::processEvents();
            EXPECT_EQ(t.dialogs.records().size(), boxes) << "no box at the closing";
            EXPECT_EQ(grammiKcalEsatti(*altro, "SchedaPranzo", id), expected);
        }
    }
}

// Another program changes the very column the user then types into: the
// store is refused with one box, nothing of it is stored, and the sheet
// shows the row and the day as the file holds them; closing brings no box.
TEST_F(FrmOrvia2AltroProgramma, aColumnAnotherProgramChanged_isNotOverwritten_andTheSheetShowsTheFile)
{
    const struct
    {
        const char *nome;
        const char *altroScrive; // the member's grams column as %1, its kcal as %2
        int casella;
        const char *scritto;
    } casi[] = {
        {"the member's grams", "UPDATE SchedaPranzo SET %1 = 500, %2 = 1765 WHERE ID = ?", 8, "90"},
        {"the kcal per 100 g",
         "UPDATE SchedaPranzo SET KC100gr = 500, Totale1 = 400, Totale2 = 550 WHERE ID = ?", 5, "400"},
    };
    for (int member : {1, 2}) {
        for (const auto &c : casi) {
            for (const bool avanti : {false, true}) {
                SCOPED_TRACE(::testing::Message() << "member " << member << "'s view, " << c.nome
                                                  << (avanti ? ", stored by moving on with ▶" : ", left with Tab"));
                altro->execute("DELETE FROM SchedaPranzo");
                giornata();
                FrmOrvia2 &form = apriSecondaRiga(member);
                const QString id = riga(2).id;
                altro->execute(QString::fromLatin1(c.altroScrive)
                                   .arg(member == 2 ? "quantita2" : "quantita", member == 2 ? "Totale2" : "Totale1"),
                               {id});
                const std::vector<std::string> file = righeEsatte(*altro);

                const size_t boxes = t.dialogs.records().size();
                t.dialogs.expectMessageBox(platform::Answer::Ok,
                                           platform::testing::BoxMatch{QString("Orvia"), QString()});
                QLineEdit *box = form.TxtFields(c.casella);
                if (avanti) {
                    box->setFocus();
                    box->selectAll();
                    platform::testing::typeText(box, QString::fromLatin1(c.scritto));
                    QTest::mouseClick(form.findChild<QPushButton *>("cmdNext"), Qt::LeftButton);
                    QCoreApplication::processEvents();
                } else {
                    scriviEdEsci(box, QString::fromLatin1(c.scritto));
                }
                ASSERT_EQ(t.dialogs.records().size(), boxes + 1) << "one box";
                EXPECT_TRUE(t.dialogs.last().text.contains("Un altro programma ha modificato la riga"))
                    << t.dialogs.last().text.toStdString();
                EXPECT_EQ(righeEsatte(*altro), file) << "the other program's values kept";
                EXPECT_EQ(mostrati(form, member), nelFile(id, member)) << "the sheet shows the file";
                EXPECT_EQ(mostrata(form), riga(2));

                chiudiConEsc(form);
                EXPECT_EQ(t.dialogs.records().size(), boxes + 1) << "no box at the closing";
                EXPECT_FALSE(form.isFormLoaded());
                EXPECT_EQ(righeEsatte(*altro), file);
            }
        }
    }
}

// The sheet's own stores to one row, one after the other (grams of both
// members by turns, kcal per 100 g, the balancing, a food substituted, grams
// again), are never taken for another program's: no box, every store in the
// file.
TEST_F(FrmOrvia2AltroProgramma, theSheetsOwnStoresToOneRow_bringNoBox)
{
    FrmOrvia2 &form = apriSecondaRiga(1);
    const QString id = riga(2).id;
    const size_t boxes = t.dialogs.records().size();
    const auto nessunBox = [&](const char *passo) {
        EXPECT_EQ(t.dialogs.records().size(), boxes) << passo;
        EXPECT_EQ(kcalFuoriRegola(*altro, "SchedaPranzo"), std::vector<std::string>()) << passo;
    };
    const auto grammi = [&](int member) {
        return altro->scalar(QStringLiteral("SELECT %1 FROM SchedaPranzo WHERE ID = ?")
                                 .arg(member == 2 ? "quantita2" : "quantita"),
                             {id})
            .toDouble();
    };

    scriviEdEsci(form.TxtFields(8), "91");
    nessunBox("member 1's grams");
    vistaSecondaRiga(form, 2);
    scriviEdEsci(form.TxtFields(8), "92");
    nessunBox("member 2's grams");
    EXPECT_EQ(grammi(1), 91);
    EXPECT_EQ(grammi(2), 92);
    vistaSecondaRiga(form, 1);
    scriviEdEsci(form.TxtFields(8), "93");
    nessunBox("member 1's grams again");
    scriviEdEsci(form.TxtFields(5), "360");
    nessunBox("kcal per 100 g");

    QTest::mouseClick(form.Command6(), Qt::LeftButton);
    QCoreApplication::processEvents();
    nessunBox("the balancing");
    const double bilanciati = grammi(1);

    secondaRiga(form);
    scriviEdEsci(form.TxtFields(8), "94");
    nessunBox("grams after the balancing");
    EXPECT_NE(bilanciati, 94);
    EXPECT_EQ(grammi(1), 94);

    secondaRiga(form);
    scriviAlimentoSostituto(form, "Carota");
    QTest::mouseClick(form.Command3(), Qt::LeftButton);
    QCoreApplication::processEvents();
    nessunBox("a food substituted");
    EXPECT_EQ(altro->scalar("SELECT Alimento FROM SchedaPranzo WHERE ID = ?", {id}).toString(), "Carota");

    secondaRiga(form);
    scriviEdEsci(form.TxtFields(8), "95");
    nessunBox("grams after the substitution");
    EXPECT_EQ(grammi(1), 95);
    chiudiConEsc(form);
    EXPECT_FALSE(form.isFormLoaded());
    nessunBox("the closing");
}

} // namespace
} // namespace orvia::testing
