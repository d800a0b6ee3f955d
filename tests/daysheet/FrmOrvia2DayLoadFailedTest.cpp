// A day whose rows the file refuses to give (another program renamed the
// sheet's table under it): one box says so, and the date box is given back
// the day shown, its highlighted item with it, so the date box, the day
// field, the rows and "Cancella menu del" go on naming one day. The day is
// pasted over the date box's text with Ctrl+V (the sheet's keys take the
// arrows for its rows), or clicked in the date box's list, which both
// changes the text and chooses an item: one action, one box. On a real
// database file.
#include "FrmOrvia2Fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace orvia::testing {
namespace {

namespace Answer = platform::Answer;

class FrmOrvia2DayLoadFailed : public FrmOrvia2Fixture
{
protected:
    FrmOrvia2DayLoadFailed() { altroProgramma = db.openConnection(); }

    std::shared_ptr<db::Connection> altroProgramma;
};

TEST_F(FrmOrvia2DayLoadFailed, aDayWhoseRowsCannotBeRead_givesTheDateBoxBackTheDayShown)
{
    giornata();
    aggiungi(cn(), "06/03/2021", {"Pranzo", "Riso in bianco", "Riso", 332.0, 70.0, 90.0});
    // A day of the list on either side, and one the list does not hold.
    struct Scelta
    {
        const char *day;
        bool fromTheList;
    };
    const Scelta scelte[] = {
        {"06/03/2021", false}, {"08/03/2021", false}, {"01/01/2030", false},
        {"06/03/2021", true},  {"08/03/2021", true},
    };
    for (const auto &[day, fromTheList] : scelte) {
        SCOPED_TRACE(::testing::Message() << day << (fromTheList ? ", clicked in the list" : ", pasted"));
        FrmOrvia2 &form = apri();
        scegli(form, Giorno);
        QComboBox *dateBox = form.DataCombo2();
        attiva(form, dateBox);
        ASSERT_EQ(form.text1()->text(), Giorno);
        const int rows = form.Datsecondaryrs->RecordCount();

        altroProgramma->execute("ALTER TABLE SchedaPranzo RENAME TO SchedaAltrove");
        const size_t boxes = t.dialogs.records().size();
        t.dialogs.expectMessageBox(Answer::Ok, {QStringLiteral("Orvia"), QStringLiteral("Impossibile caricare il giorno.")});
        if (fromTheList) {
            clickInTheList(dateBox, QString::fromLatin1(day));
        } else {
            QApplication::clipboard()->setText(QString::fromLatin1(day));
            dateBox->lineEdit()->selectAll();
            QTest::keyClick(dateBox->lineEdit(), Qt::Key_V, Qt::ControlModifier);
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(t.dialogs.records().size() - boxes, 1u) << "one box";

        EXPECT_EQ(dateBox->currentText().toStdString(), Giorno) << "the date box";
        EXPECT_EQ(dateBox->currentIndex(), dateBox->findText(Giorno)) << "the day highlighted in its list";
        EXPECT_EQ(form.text1()->text().toStdString(), Giorno) << "the day field";
        EXPECT_EQ(form.Datsecondaryrs->RecordCount(), rows) << "the day's rows";
        EXPECT_EQ(caption(form, "mnucancellagiorno").toStdString(), std::string("Cancella menu del ") + Giorno);

        altroProgramma->execute("ALTER TABLE SchedaAltrove RENAME TO SchedaPranzo");
        form.close();
    }
}

} // namespace
} // namespace orvia::testing
