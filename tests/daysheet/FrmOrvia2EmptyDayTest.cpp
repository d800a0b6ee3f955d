// A day without rows is a day like any other: reached by typing it into the
// date box or by deleting the day shown, its row boxes take no typing, so
// grams typed there and Tab hold up nothing. Another day chosen by typing
// and from the list loads without a box, "Inserisci Piatto" fills the empty
// day, and Esc closes the sheet. On a real database file read through a
// second connection, with real keys and clicks, in both members' views.
#include "FrmOrvia2Fixture.h"

#include "daysheet/GiornoScheda.h"
#include "db/Recordset.h"
#include "widgets/DataCombo.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace orvia::testing {
namespace {

namespace Answer = platform::Answer;
using platform::testing::BoxMatch;

const QString GiornoPieno = QStringLiteral("08/03/2021");
const QString GiornoVuoto = QStringLiteral("01/01/2030");

class FrmOrvia2EmptyDay : public FrmOrvia2FileFixture
{
protected:
    FrmOrvia2EmptyDay() { giornata(); }

    // Types the day into the date box over what it shows, as a user does,
    // and leaves the box with Tab.
    static void scriviGiorno(FrmOrvia2 &form, const QString &day)
    {
        QLineEdit *edit = form.DataCombo2()->lineEdit();
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClicks(edit, day);
        QTest::keyClick(edit, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }

    // A click into the member's grams box, "50" typed, then Tab.
    static void grammiETab(FrmOrvia2 &form)
    {
        QLineEdit *grams = form.TxtFields(8);
        QTest::mouseClick(grams, Qt::LeftButton);
        QTest::keyClicks(grams, "50");
        QTest::keyClick(grams, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }

    // The sheet shows the day as the file holds it, in the member's columns.
    void mostraIlGiorno(FrmOrvia2 &form, const QString &day, int member)
    {
        EXPECT_EQ(form.giornoMostrato().toStdString(), day.toStdString());
        EXPECT_EQ(form.DataCombo2()->currentText().toStdString(), day.toStdString());
        const int rows = righeDelFile(day);
        ASSERT_TRUE(form.Datsecondaryrs);
        EXPECT_EQ(form.Datsecondaryrs->RecordCount(), rows);
        EXPECT_EQ(form.TDBGrid2()->model()->rowCount(), rows);
        EXPECT_EQ(form.fieldBinding().fieldOf(form.TxtFields(8)), colonnaQuantita(member));
        EXPECT_EQ((member == 2 ? form.Text3() : form.Text2())->text().toStdString(),
                  totaleDelFile(*witness, day, member).toStdString());
        // The boxes take typing exactly while a row is on show; the dish,
        // the kcal and the key never do.
        for (int index : {0, 1, 3, 5, 6, 8}) {
            QLineEdit *box = form.TxtFields(index);
            EXPECT_EQ(!box->isReadOnly() && !form.fieldBinding().waitsForRecord(box), rows != 0) << "box " << index;
        }
        for (int index : {2, 10, 11})
            EXPECT_TRUE(form.TxtFields(index)->isReadOnly()) << "box " << index;
    }

    // Grams typed on the empty day and Tab: nothing typed, no box, the file
    // as it was.
    void grammiSulGiornoVuoto(FrmOrvia2 &form, const QString &day, int member)
    {
        SCOPED_TRACE("50 and Tab on " + day.toStdString());
        const std::vector<std::string> before = righeEsatte(*witness);
        const size_t boxes = t.dialogs.records().size();
        grammiETab(form);
        EXPECT_EQ(form.TxtFields(8)->text(), QString()) << "the box took no typing";
        EXPECT_EQ(t.dialogs.records().size(), boxes) << "no box";
        EXPECT_EQ(righeEsatte(*witness), before);
        mostraIlGiorno(form, day, member);
    }
};

// How the sheet comes to show a day without rows.
struct ViaGiornoVuoto
{
    const char *name;
    QString day;
    std::function<void(FrmOrvia2 &)> reach;
};

TEST_F(FrmOrvia2EmptyDay, gramsTypedOnADayWithoutRows_holdUpNoDayChangeNoInsertNoClosing)
{
    const ViaGiornoVuoto vie[] = {
        {"typed into the date box", GiornoVuoto,
         [](FrmOrvia2 &form) { scriviGiorno(form, GiornoVuoto); }},
        {"deleted with Cancella menu del", QString(Giorno),
         [this](FrmOrvia2 &form) {
             t.dialogs.expectMessageBox(Answer::Yes, BoxMatch{"Cancello menu " + QString(Giorno), QString()});
             dalMenuRecord(form, "mnucancellagiorno");
             EXPECT_EQ(t.dialogs.pendingAnswers(), 0);
         }},
    };
    for (int member : {1, 2}) {
        for (const ViaGiornoVuoto &via : vie) {
            SCOPED_TRACE(::testing::Message() << "member " << member << ", " << via.name);
            cn().execute("DELETE FROM SchedaPranzo");
            giornata();
            FrmOrvia2 &form = apri();
            attiva(form, form.TxtFields(3));
            clickInTheList(form.DataCombo2(), Giorno);
            if (member == 2)
                QTest::mouseClick(form.Command13(), Qt::LeftButton);
            mostraIlGiorno(form, Giorno, member);

            via.reach(form);
            const size_t base = t.dialogs.records().size();
            mostraIlGiorno(form, via.day, member);
            grammiSulGiornoVuoto(form, via.day, member);

            // Another day typed into the date box loads at once.
            scriviGiorno(form, GiornoPieno);
            mostraIlGiorno(form, GiornoPieno, member);
            EXPECT_EQ(t.dialogs.records().size(), base) << t.dialogs.last().text.toStdString();

            // Back to the empty day; another day chosen from the list loads.
            scriviGiorno(form, via.day);
            grammiSulGiornoVuoto(form, via.day, member);
            clickInTheList(form.DataCombo2(), GiornoPieno);
            QCoreApplication::processEvents();
            mostraIlGiorno(form, GiornoPieno, member);
            EXPECT_EQ(t.dialogs.records().size(), base) << t.dialogs.last().text.toStdString();

            // On the empty day again, a dish inserted fills it.
            scriviGiorno(form, via.day);
            grammiSulGiornoVuoto(form, via.day, member);
            QLineEdit *tipo = form.Combo1()->lineEdit();
            QTest::mouseClick(tipo, Qt::LeftButton);
            tipo->selectAll();
            QTest::keyClicks(tipo, "Pranzo");
            QTest::keyClick(tipo, Qt::Key_Tab);
            QLineEdit *piatto = form.DataCombo1()->lineEdit();
            piatto->selectAll();
            QTest::keyClicks(piatto, "Riso in bianco");
            EXPECT_EQ(form.text1()->text().toStdString(), via.day.toStdString());
            t.dialogs.expectMessageBox(Answer::Yes, BoxMatch{"Nuovo inserimento del " + via.day, QString()});
            QTest::mouseClick(form.Command1(), Qt::LeftButton);
            QCoreApplication::processEvents();
            EXPECT_EQ(t.dialogs.pendingAnswers(), 0);
            EXPECT_EQ(t.dialogs.records().size(), base + 1) << "the question alone";
            EXPECT_EQ(witness
                          ->queryTexts("SELECT Alimento FROM SchedaPranzo WHERE dataInserimento = ? AND "
                                       "PranzoCenaSpuntino = 'Pranzo' AND Piatto = 'Riso in bianco' ORDER BY ID",
                                       {via.day})
                          .toList()
                          .join(", "),
                      "Burro, Riso");
            mostraIlGiorno(form, via.day, member);

            // A day without rows again, then Esc in the grams box closes.
            const QString altro = QStringLiteral("02/01/2030");
            scriviGiorno(form, altro);
            grammiSulGiornoVuoto(form, altro, member);
            const std::vector<std::string> before = righeEsatte(*witness);
            QLineEdit *grams = form.TxtFields(8);
            QTest::mouseClick(grams, Qt::LeftButton);
            QTest::keyClicks(grams, "50");
            QTest::keyClick(grams, Qt::Key_Escape);
            QCoreApplication::processEvents();
            EXPECT_FALSE(form.isFormLoaded());
            EXPECT_LE(t.dialogs.records().size(), base + 2) << "at most one box in the closing";
            EXPECT_EQ(righeEsatte(*witness), before);
        }
    }
}

} // namespace
} // namespace orvia::testing
