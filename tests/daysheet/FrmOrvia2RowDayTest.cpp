// The row's "Data" box takes only a day: letters, a date that is none or an
// emptied box are refused as letters in grams are (one box naming "Data"
// and the value, nothing stored, the sheet still closes with one box), and
// a real other day moves the row there, after which the sheet shows the
// day shown as the file holds it. On a real database file read through a
// second connection, with real keys and clicks, in both members' views.
#include "FrmOrvia2Fixture.h"

#include "daysheet/GiornoScheda.h"
#include "db/Recordset.h"
#include "platform/testing/Typing.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace orvia::testing {
namespace {

namespace Answer = platform::Answer;
using platform::testing::BoxMatch;

// How the user leaves the "Data" box after typing.
enum class Uscita { Tab, Avanti, Esc };

struct DataDellaRiga
{
    const char *typed;
    Uscita uscita;
    // The day the row is stored on; empty: the text is refused.
    const char *stored;
};

class FrmOrvia2RowDay : public FrmOrvia2FileFixture
{
protected:
    FrmOrvia2RowDay() { giornata(); }

    // The sheet on the day, row 1, in the member's view; the text typed over
    // the row's "Data" box, clicked into as a user does.
    FrmOrvia2 &scriviData(int member, const QString &typed)
    {
        FrmOrvia2 &form = apri();
        attiva(form, form.TxtFields(3));
        clickInTheList(form.DataCombo2(), Giorno);
        if (member == 2)
            QTest::mouseClick(form.Command13(), Qt::LeftButton);
        EXPECT_EQ(mostrata(form), riga(1));
        QLineEdit *data = form.TxtFields(0);
        QTest::mouseClick(data, Qt::LeftButton);
        data->selectAll();
        QTest::keyClick(data, Qt::Key_Delete);
        platform::testing::typeText(data, typed);
        return form;
    }

    // The rows, the grid, the totals and the meals on show are the day's as
    // the file holds them.
    void comeNelFile(FrmOrvia2 &form, int member)
    {
        EXPECT_EQ(form.giornoMostrato().toStdString(), Giorno);
        EXPECT_EQ(form.TxtFields(0)->text().toStdString(), Giorno) << "the row on show is the day's";
        QStringList shown;
        const int id = form.Datsecondaryrs->fieldIndex("ID");
        for (int i = 0; i < form.Datsecondaryrs->RecordCount(); ++i)
            shown << form.Datsecondaryrs->valueAt(i, id).toString();
        EXPECT_EQ(shown.join(", ").toStdString(),
                  witness->queryTexts("SELECT ID FROM SchedaPranzo WHERE dataInserimento = ? ORDER BY ID", {Giorno})
                      .toList()
                      .join(", ")
                      .toStdString());
        EXPECT_EQ(form.TDBGrid2()->model()->rowCount(), shown.size());
        EXPECT_EQ((member == 2 ? form.Text3() : form.Text2())->text().toStdString(),
                  totaleDelFile(*witness, Giorno, member).toStdString());
        const QList<PastoGiorno> pasti = pastiGiorno(*witness, Giorno);
        ASSERT_FALSE(pasti.isEmpty());
        EXPECT_EQ(form.LbLabel(20)->text().toStdString(), testoKcal(pasti[0].kcal(member)).toStdString());
    }
};

TEST_F(FrmOrvia2RowDay, theRowsDataBox_takesOnlyADay_andARowMovedAwayLeavesTheDayShown)
{
    const DataDellaRiga casi[] = {
        {"abc", Uscita::Tab, ""},
        {"31/02/2026", Uscita::Tab, ""},
        {"", Uscita::Tab, ""},
        {"21/12/2026", Uscita::Tab, "21/12/2026"},
        {"1/2/2027", Uscita::Tab, "01/02/2027"},
        {"21/12/2026", Uscita::Avanti, "21/12/2026"},
        {"21/12/2026", Uscita::Esc, "21/12/2026"},
    };
    for (int member : {1, 2}) {
        for (const DataDellaRiga &caso : casi) {
            const QString typed = QString::fromUtf8(caso.typed);
            const QString stored = QString::fromUtf8(caso.stored);
            SCOPED_TRACE(::testing::Message() << "member " << member << ", \"" << caso.typed << "\", leaving by "
                                              << int(caso.uscita));
            cn().execute("DELETE FROM SchedaPranzo");
            giornata();
            const qint64 id = riga(1).id.toLongLong();
            const std::vector<std::string> before = righeEsatte(*witness);
            const size_t boxes = t.dialogs.records().size();
            FrmOrvia2 &form = scriviData(member, typed);
            QLineEdit *data = form.TxtFields(0);

            if (stored.isEmpty()) {
                // Tab: one box naming the box and the value; the value stays.
                t.dialogs.expectMessageBox(Answer::Ok, BoxMatch{QString("Orvia"), "Data: \"" + typed.toUpper() + "\""});
                QTest::keyClick(data, Qt::Key_Tab);
                QCoreApplication::processEvents();
                EXPECT_EQ(t.dialogs.pendingAnswers(), 0);
                EXPECT_EQ(t.dialogs.records().size(), boxes + 1) << "one box";
                EXPECT_TRUE(t.dialogs.last().text.contains("non è una data (gg/mm/aaaa)"))
                    << t.dialogs.last().text.toStdString();
                EXPECT_EQ(data->text().compare(typed, Qt::CaseInsensitive), 0) << data->text().toStdString();
                EXPECT_EQ(righeEsatte(*witness), before);
                EXPECT_EQ(mostrata(form), riga(1));

                // Esc: one box saying what was not stored; the sheet closes.
                t.dialogs.expectMessageBox(Answer::Ok, BoxMatch{QString("Orvia"), QString("casella Data non è stato salvato")});
                QTest::keyClick(data, Qt::Key_Escape);
                QCoreApplication::processEvents();
                EXPECT_EQ(t.dialogs.pendingAnswers(), 0);
                EXPECT_EQ(t.dialogs.records().size(), boxes + 2) << "one box more";
                EXPECT_TRUE(t.dialogs.last().text.contains("\"" + typed.toUpper() + "\""))
                    << t.dialogs.last().text.toStdString();
                EXPECT_FALSE(form.isFormLoaded());
                EXPECT_EQ(righeEsatte(*witness), before);
                continue;
            }

            switch (caso.uscita) {
            case Uscita::Tab: QTest::keyClick(data, Qt::Key_Tab); break;
            case Uscita::Avanti:
                QTest::mouseClick(form.picStatBox()->findChild<QPushButton *>("cmdNext"), Qt::LeftButton);
                break;
            case Uscita::Esc: QTest::keyClick(data, Qt::Key_Escape); break;
            }
            QCoreApplication::processEvents();
            EXPECT_EQ(t.dialogs.records().size(), boxes) << "no box";
            EXPECT_EQ(witness->scalar("SELECT dataInserimento FROM SchedaPranzo WHERE ID = ?", {id}).toString().toStdString(),
                      stored.toStdString());
            EXPECT_EQ(righeDelFile(Giorno), 4);
            if (caso.uscita == Uscita::Esc) {
                EXPECT_FALSE(form.isFormLoaded());
                continue;
            }
            comeNelFile(form, member);
            form.MnuClose_Click();
        }
    }
}

} // namespace
} // namespace orvia::testing
