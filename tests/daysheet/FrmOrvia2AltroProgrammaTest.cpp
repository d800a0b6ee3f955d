// Another program (a second Orvia on the shared database, here a second
// connection on the file) changes a row the sheet shows, then the user types
// into it: the kcal the sheet stores are those of the grams and kcal per
// 100 g the file holds at the store, never of what the sheet read before, in
// either member's view; no box, and the row shown as the file holds it.
#include "FrmOrvia2Fixture.h"

#include "fixtures/KcalFuoriRegola.h"
#include "platform/testing/Typing.h"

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
            FrmOrvia2 &form = apri();
            scegli(form, Giorno);
            attiva(form, form.TxtFields(3));
            QTest::mouseClick(member == 2 ? form.Command13() : form.Command12(), Qt::LeftButton);
            attiva(form, form.TxtFields(3));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            ASSERT_EQ(mostrata(form), riga(2));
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

} // namespace
} // namespace orvia::testing
