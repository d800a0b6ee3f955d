// One day on show: letters left in a grams box keep the day's rows where
// they are, and a day asked for through the date box while the sheet is not
// the active window (as a window manager leaves it when the user clicks or
// turns the wheel over another window's box) is refused with one box; the
// date box, the day field, the rows, the totals and the day's delete command
// go on naming the day shown. On a real database file, with real clicks,
// wheel turns and keys.
#include "FrmOrvia2Fixture.h"

#include "db/Recordset.h"
#include "platform/testing/Typing.h"

#include <QApplication>
#include <QCheckBox>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QWheelEvent>

#include <functional>

namespace orvia::testing {
namespace {

namespace Answer = platform::Answer;
using platform::testing::BoxMatch;

const QString Prima = QStringLiteral("06/03/2021");
const QString Dopo = QStringLiteral("08/03/2021");

// One notch of the mouse wheel towards the end of the list, over the box, as
// the window system delivers it.
void wheelDown(QComboBox *combo)
{
    const QPointF at = QRectF(combo->rect()).center();
    QWheelEvent wheel(at, combo->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::instance()->notify(combo, &wheel);
}

class FrmOrvia2DayShown : public FrmOrvia2FileFixture
{
protected:
    // Three days of rows, the middle one to be shown.
    void treGiorni()
    {
        cn().execute("DELETE FROM SchedaPranzo");
        giornata();
        aggiungi(cn(), Prima, {"Pranzo", "Riso in bianco", "Riso", 332.0, 70.0, 90.0});
        aggiungi(cn(), Prima, {"Pranzo", "Riso in bianco", "Burro", 717.0, 10.0, 10.0});
    }

    // Every place of the sheet that names a day names the day shown.
    void nominaIlGiorno(FrmOrvia2 &form, const QString &day, int member)
    {
        QComboBox *dateBox = form.DataCombo2();
        EXPECT_EQ(dateBox->currentText().toStdString(), day.toStdString()) << "the date box";
        EXPECT_EQ(dateBox->currentIndex(), dateBox->findText(day)) << "the day highlighted in its list";
        EXPECT_EQ(form.text1()->text().toStdString(), day.toStdString()) << "the day field";
        EXPECT_EQ(form.TxtFields(0)->text().toStdString(), day.toStdString()) << "the \"Data\" box";
        ASSERT_GT(form.Datsecondaryrs->RecordCount(), 0);
        const QVariant first = form.Datsecondaryrs->valueAt(0, form.Datsecondaryrs->fieldIndex("dataInserimento"));
        EXPECT_EQ(first.toString().toStdString(), day.toStdString()) << "the first row";
        EXPECT_EQ(form.Datsecondaryrs->RecordCount(), righeDelFile(day));
        QLineEdit *total = member == 2 ? form.Text3() : form.Text2();
        EXPECT_TRUE(total->isVisible());
        EXPECT_EQ(total->text().toStdString(), totaleDelFile(*witness, day, member).toStdString()) << "the day total";
        EXPECT_EQ(caption(form, "mnucancellagiorno").toStdString(), ("Cancella menu del " + day).toStdString());
    }
};

// Letters in "Quantità <member>", then another day asked for through the
// date box's list and through its wheel while another window is active:
// each is one box naming the grams box; the sheet goes on showing its day.
// Then grams typed back and Tab store the row and total the day shown, and
// "Cancella menu del" deletes the day shown and no other.
TEST_F(FrmOrvia2DayShown, aDayRefusedForLettersInTheGrams_leavesEveryBoxOnTheDayShown_inBothMembersViews)
{
    const struct
    {
        const char *name;
        std::function<void(QComboBox *)> move;
    } moves[] = {
        {"a day clicked in the list", [](QComboBox *combo) { clickInTheList(combo, Dopo); }},
        {"the wheel turned over the box", wheelDown},
    };
    for (int member : {1, 2}) {
        for (const auto &move : moves) {
            SCOPED_TRACE(::testing::Message() << "member " << member << ", " << move.name);
            const QString nome = member == 2 ? "Tobrin" : "Selvira";
            const QString column = member == 2 ? "quantita2" : "quantita";
            treGiorni();
            FrmOrvia2 &form = apri();
            attiva(form, form.TxtFields(3));
            clickInTheList(form.DataCombo2(), Giorno);
            if (member == 2)
                form.Command13()->click();
            nominaIlGiorno(form, Giorno, member);

            QLineEdit *grams = form.TxtFields(8);
            grams->setFocus();
            grams->selectAll();
            platform::testing::typeText(grams, "4x");
            QWidget altra;
            altra.setWindowTitle("altra finestra");
            altra.show();
            altra.activateWindow();
            QApplication::setActiveWindow(&altra);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&altra));

            const size_t before = t.dialogs.records().size();
            t.dialogs.expectMessageBox(Answer::Ok, BoxMatch{QString("Orvia"), "Quantità " + nome + ": \"4"});
            move.move(form.DataCombo2());
            QCoreApplication::processEvents();
            EXPECT_EQ(t.dialogs.pendingAnswers(), 0);
            EXPECT_EQ(t.dialogs.records().size(), before + 1) << "one box";
            nominaIlGiorno(form, Giorno, member);
            EXPECT_EQ(grams->text().compare("4x", Qt::CaseInsensitive), 0) << "the letters stay";

            // A number typed back and Tab: the row of the day shown takes it,
            // and the total is that day's as the file holds it.
            attiva(form, grams);
            grams->selectAll();
            platform::testing::typeText(grams, "60");
            QTest::keyClick(grams, Qt::Key_Tab);
            EXPECT_EQ(witness->scalar("SELECT " + column + " FROM SchedaPranzo WHERE ID = ?", {riga(1).id}).toDouble(),
                      60.0);
            nominaIlGiorno(form, Giorno, member);

            // The delete command, from the menu, deletes the day shown.
            const int prima = righeDelFile(Prima), dopo = righeDelFile(Dopo);
            t.dialogs.expectMessageBox(Answer::Yes, BoxMatch{"Cancello menu " + QString(Giorno), QString()});
            dalMenuRecord(form, "mnucancellagiorno");
            EXPECT_EQ(t.dialogs.pendingAnswers(), 0);
            EXPECT_EQ(righeDelFile(Giorno), 0);
            EXPECT_EQ(righeDelFile(Prima), prima);
            EXPECT_EQ(righeDelFile(Dopo), dopo);
            form.MnuClose_Click();
        }
    }
}

// With the automatic balancing ticked, a day asked for and refused is
// neither shown nor balanced: no row of the file changes, the day shown
// included, and the one box is the refusal's.
TEST_F(FrmOrvia2DayShown, aDayRefusedWithTheAutomaticBalancingTicked_isNeitherShownNorBalanced)
{
    // Targets far below the days' kcal: a balancing would change grams.
    ctx.KcalGiornaliere1 = "500";
    ctx.KcalGiornaliere2 = "600";
    treGiorni();
    FrmOrvia2 &form = apri();
    attiva(form, form.TxtFields(3));
    clickInTheList(form.DataCombo2(), Giorno);
    QTest::mouseClick(form.Check1(), Qt::LeftButton);
    ASSERT_TRUE(form.Check1()->isChecked());
    const std::vector<std::string> before = righeEsatte();

    QLineEdit *grams = form.TxtFields(8);
    const QString shown = grams->text();
    grams->setFocus();
    grams->selectAll();
    platform::testing::typeText(grams, "4x");
    QWidget altra;
    altra.show();
    altra.activateWindow();
    QApplication::setActiveWindow(&altra);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&altra));
    t.dialogs.expectMessageBox(Answer::Ok, BoxMatch{QString("Orvia"), QString("Quantità Selvira: \"4")});
    const size_t boxes = t.dialogs.records().size();
    wheelDown(form.DataCombo2());
    QCoreApplication::processEvents();
    EXPECT_EQ(t.dialogs.records().size(), boxes + 1) << "one box";
    nominaIlGiorno(form, Giorno, 1);
    EXPECT_EQ(righeEsatte(), before);

    // Typed back to what the row showed, the sheet closes storing nothing.
    attiva(form, grams);
    grams->selectAll();
    platform::testing::typeText(grams, shown);
    form.MnuClose_Click();
    EXPECT_EQ(righeEsatte(), before);
}

} // namespace
} // namespace orvia::testing
