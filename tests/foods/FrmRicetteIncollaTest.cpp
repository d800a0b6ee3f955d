// A long text pasted into the dish editor's "Dose" box (3,779 characters of
// several lines) is refused with a box that quotes one line of it, cut with
// "…": the real box made from that text fits a 1024×768 screen.
#include "RicetteFixture.h"

#include "db/ColumnType.h"
#include "platform/QtDialogs.h"
#include "widgets/DataCombo.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>

namespace orvia::testing {
namespace {

namespace Answer = platform::Answer;

using FrmRicetteIncolla = RicetteFixture;

TEST_F(FrmRicetteIncolla, aLongTextPastedIntoDose_isQuotedOneLineLong_andItsBoxFitsTheScreen)
{
    riga(QStringLiteral("Pasta al sugo"), QStringLiteral("Pasta"), 350, 80, 100);
    QString pasted = QStringLiteral("Ricetta della nonna: pasta, sugo di pomodoro e basilico fresco.\n").repeated(60);
    pasted.truncate(3779);
    QGuiApplication::clipboard()->setText(pasted);
    FrmRicette &w = apri();
    ASSERT_EQ(w.TxtFields(3)->text(), QStringLiteral("Pasta"));

    QTest::mouseClick(w.TxtFields(8), Qt::LeftButton);
    QTest::keyClick(w.TxtFields(8), Qt::Key_A, Qt::ControlModifier);
    t.dialogs.expectMessageBox(Answer::Ok, {QString(), QStringLiteral("Tipo non corrispondente")});
    QTest::keyClick(w.TxtFields(8), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(w.TxtFields(8), Qt::Key_Tab);
    QCoreApplication::processEvents();
    ASSERT_EQ(t.dialogs.records().size(), 1u) << "one box";

    const platform::testing::BoxRecord &told = t.dialogs.last();
    const QString typed = w.TxtFields(8)->text();
    ASSERT_GT(typed.size(), db::QuotedLength) << "the paste is in the box";
    EXPECT_TRUE(told.text.contains(QLatin1Char('"') + typed.left(db::QuotedLength) + QStringLiteral("…\"")))
        << told.text.toStdString();
    EXPECT_LT(told.text.size(), 200) << told.text.toStdString();

    // The box the program shows for that text, as the user sees it.
    const auto box = platform::QtDialogs::makeMessageBox(
        {told.text, told.title, told.icon, told.buttons, told.defaultButton, &w});
    box->show();
    QCoreApplication::processEvents();
    const QSize size = box->frameGeometry().size();
    EXPECT_LE(size.width(), 1024);
    EXPECT_LE(size.height(), 768) << "the box fits the screen";
    box->close();
}

} // namespace
} // namespace orvia::testing
