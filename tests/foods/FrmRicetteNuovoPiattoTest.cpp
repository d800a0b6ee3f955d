/*
 * Drives the dish editor's new-dish frame against a seeded database. The fixture stores "Pasta al
 * sugo" and "Pasta al pesto" in one category and pairs them with each other both ways. The
 * openFrame helper opens the frame from its menu action, types "Risotto" and picks the category
 * and "Pasta al sugo" as the group's dish. Each test then presses a frame button or moves the
 * focus. The checks cover the dish shown, the pair rows written and the frame's state.
 */
#include "RicetteFixture.h"

#include "db/Recordset.h"
#include "foods/CreaGruppoFrame.h"
#include "foods/FrmRicette.h"
#include "widgets/DataCombo.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace orvia::testing {
namespace {

namespace Answer = platform::Answer;

// The dish editor's new-dish frame: "Pasta al sugo" is in a group with
// "Pasta al pesto"; a new dish joins both, both ways.
class FrmRicetteNuovoPiattoTest : public RicetteFixture
{
protected:
    // Seeds one ingredient row for "Pasta al sugo", dish records for both dishes in "Pasta -
    // Minestra", and the pair rows that make them one group.
    FrmRicetteNuovoPiattoTest()
    {
        riga(QStringLiteral("Pasta al sugo"), QStringLiteral("Pasta"), 350, 80, 100);
        scheda(QStringLiteral("Pasta al sugo"), QStringLiteral("Menu"), QStringLiteral("Pasta - Minestra"));
        scheda(QStringLiteral("Pasta al pesto"), QStringLiteral("Menu"), QStringLiteral("Pasta - Minestra"));
        // Pairs are stored once in each direction, so the yes test expects "Risotto" in both
        // orders with each group member.
        coppia(QStringLiteral("Pasta al sugo"), QStringLiteral("Pasta al pesto"));
        coppia(QStringLiteral("Pasta al pesto"), QStringLiteral("Pasta al sugo"));
    }

    // Fills the frame as a user would; the editor must be shown first so the frame's visibility
    // means something.
    CreaGruppoFrame *openFrame(FrmRicette &w)
    {
        w.show();
        child<QAction>(w, QStringLiteral("mnuNewRicetta"))->trigger();
        auto *frame = w.findChild<CreaGruppoFrame *>(QStringLiteral("Frame2"));
        // EXPECT rather than ASSERT, because gtest's fatal assertions only compile in functions
        // returning void.
        EXPECT_NE(frame, nullptr);
        frame->Text1()->setText(QStringLiteral("Risotto"));
        frame->ComboTipo()->setCurrentText(QStringLiteral("Menu"));
        frame->ComboCategoria()->setCurrentText(QStringLiteral("Pasta - Minestra"));
        // Setting the text from code is no click, so the category handler is called by hand after
        // the category is set and before the group dish is chosen.
        frame->ComboCategoria_Click();
        frame->DataCombo2()->setCurrentText(QStringLiteral("Pasta al sugo"));
        return frame;
    }
};

TEST_F(FrmRicetteNuovoPiattoTest, yes_showsTheNewDishJoinedToTheGroupAndHidesTheFrame)
{
    FrmRicette &w = FrmRicette::ref(ctx);
    CreaGruppoFrame *frame = openFrame(w);
    ASSERT_TRUE(frame->isVisible());
    // Queued before the click; the box raised by Command3 takes this Yes.
    t.dialogs.expectMessageBox(Answer::Yes, {QStringLiteral("Inserimento nuovo piatto")});
    QTest::mouseClick(frame->findChild<QPushButton *>(QStringLiteral("Command3")), Qt::LeftButton);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(w.DataCombo1()->currentText(), QStringLiteral("Risotto"));
    EXPECT_EQ(w.IngredientiRs()->RecordCount(), 0);
    EXPECT_EQ(child<QLineEdit>(w, QStringLiteral("Text2"))->text(), QStringLiteral("0"));
    // Matching 'Risotto' in either column catches both directions; two members times two
    // directions gives the four rows expected.
    const QList<QVariantList> pairs = dati().query(QStringLiteral(
        "SELECT alimento, sostituisci FROM GruppoPiattiSostituiti WHERE 'Risotto' IN (alimento, sostituisci) "
        "ORDER BY alimento, sostituisci"));
    EXPECT_EQ(pairs, (QList<QVariantList>{{QStringLiteral("Pasta al pesto"), QStringLiteral("Risotto")},
                                          {QStringLiteral("Pasta al sugo"), QStringLiteral("Risotto")},
                                          {QStringLiteral("Risotto"), QStringLiteral("Pasta al pesto")},
                                          {QStringLiteral("Risotto"), QStringLiteral("Pasta al sugo")}}));
}

TEST_F(FrmRicetteNuovoPiattoTest, noAndAnnulla_hideTheFrameAndWriteNothing)
{
    FrmRicette &w = FrmRicette::ref(ctx);
    for (const char *button : {"Command3", "Command4"}) {
        CreaGruppoFrame *frame = openFrame(w);
        // Only Command3 asks for confirmation; Command4 closes the frame with no box.
        if (QString::fromLatin1(button) == QStringLiteral("Command3"))
            t.dialogs.expectMessageBox(Answer::No, {QStringLiteral("Inserimento nuovo piatto")});
        QTest::mouseClick(frame->findChild<QPushButton *>(QString::fromLatin1(button)), Qt::LeftButton);
        EXPECT_FALSE(frame->isVisible()) << button;
        // Neither button moves the editor off the dish it showed before.
        EXPECT_EQ(w.DataCombo1()->currentText(), QStringLiteral("Pasta al sugo"));
        // The frame keeps its texts while the editor stays open.
        EXPECT_EQ(frame->Text1()->text(), QStringLiteral("Risotto"));
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM Sostituisci WHERE Piatto = 'Risotto'")), 0);
    // A new opening starts with the frame as designed.
    w.reject();
    FrmRicette &again = FrmRicette::ref(ctx);
    auto *frame = again.findChild<CreaGruppoFrame *>(QStringLiteral("Frame2"));
    EXPECT_TRUE(frame->Text1()->text().isEmpty());
    EXPECT_EQ(frame->ComboTipo()->currentText(), QStringLiteral("Colazione"));
    EXPECT_EQ(frame->ComboCategoria()->currentText(), QStringLiteral("Bevanda"));
    EXPECT_EQ(frame->DataCombo2()->count(), 0);
}

TEST_F(FrmRicetteNuovoPiattoTest, leavingTheName_movesTheFocusToTheType)
{
    FrmRicette &w = FrmRicette::ref(ctx);
    CreaGruppoFrame *frame = openFrame(w);
    // Qt gives focus only to widgets of the active window, so the focus checks below need this.
    QApplication::setActiveWindow(&w);
    frame->Text1()->setFocus();
    ASSERT_TRUE(frame->Text1()->hasFocus());
    // Focus sent elsewhere while leaving the name is expected to land on the type combo instead.
    w.TxtFields(6)->setFocus();
    EXPECT_TRUE(frame->ComboTipo()->hasFocus());
}

} // namespace
} // namespace orvia::testing
