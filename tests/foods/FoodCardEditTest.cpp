#include "FoodCardFixture.h"

#include "platform/TextFile.h"
#include "platform/testing/Typing.h"
#include "widgets/DataCombo.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <functional>
#include <utility>
#include <vector>

namespace orvia::testing {
namespace {

using platform::testing::typeText;

class FoodCardEdit : public FoodCardFixture
{
protected:
    // Replaces the box's text as a user would.
    static void retype(QLineEdit *box, const QString &text)
    {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        typeText(box, text);
    }
};

TEST_F(FoodCardEdit, typedChange_isStoredWhenMovingToAnotherFood)
{
    seedFoods(3);
    FrmCategorie &form = open();
    retype(form.TxtFields(2), QStringLiteral("Mela cotta è buona"));
    retype(form.TxtFields(4), QStringLiteral("52,5"));
    form.cmdNext_Click();
    EXPECT_EQ(form.lblStatus()->text(), QStringLiteral("2\\3"));
    EXPECT_EQ(stored(QStringLiteral("Alimento"), 1).toString(), QStringLiteral("Mela cotta è buona"));
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("Kcal"), 1).toDouble(), 52.5);
}

TEST_F(FoodCardEdit, chosenCategory_isStoredInTipoOnMove)
{
    seedFoods(3);
    FrmCategorie &form = open();
    ASSERT_EQ(stored(QStringLiteral("TIPO"), 1).toInt(), 2);
    const int verdura = form.DataCombo1()->findText(QStringLiteral("Frutta"));
    ASSERT_GE(verdura, 0);
    form.DataCombo1()->setCurrentIndex(verdura);
    emit form.DataCombo1()->activated(verdura);
    form.cmdNext_Click();
    EXPECT_EQ(stored(QStringLiteral("TIPO"), 1).toInt(), 1);
}

TEST_F(FoodCardEdit, typedChange_isStoredByEveryWayOfClosing)
{
    seedFoods(2);
    const std::pair<const char *, std::function<void(FrmCategorie &)>> ways[] = {
        {"Esc", [](FrmCategorie &f) { QTest::keyClick(f.TxtFields(2), Qt::Key_Escape); }},
        {"F11", [](FrmCategorie &f) { QTest::keyClick(f.TxtFields(2), Qt::Key_F11); }},
        {"Chiudi", [](FrmCategorie &f) { f.menuItem(QStringLiteral("MnuClose"))->trigger(); }},
        {"Esci", [](FrmCategorie &f) { f.menuItem(QStringLiteral("MnuEsci"))->trigger(); }},
        {"close box", [](FrmCategorie &f) { f.close(); }},
    };
    for (const auto &[name, close] : ways) {
        FrmCategorie &form = open();
        const QString typed = QStringLiteral("Pera ") + QLatin1String(name);
        retype(form.TxtFields(2), typed);
        close(form);
        EXPECT_FALSE(form.isFormLoaded()) << name;
        EXPECT_EQ(stored(QStringLiteral("Alimento"), 1).toString(), typed) << name;
    }
}

TEST_F(FoodCardEdit, refusedStoreOnClose_showsErrorAndKeepsCardAndText)
{
    seedFoods(2);
    FrmCategorie &form = open();
    retype(form.TxtFields(4), QStringLiteral("tanto"));
    t.dialogs.expectMessageBox(platform::Answer::Ok, {QStringLiteral("Errore Generico")});
    form.MnuClose_Click();
    EXPECT_TRUE(form.isFormLoaded());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.TxtFields(4)->text(), QStringLiteral("tanto"));
    EXPECT_TRUE(t.dialogs.last().text.contains(QStringLiteral("Kcal")));
    EXPECT_EQ(t.dialogs.last().icon, platform::Icon::Critical);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("Kcal"), 1).toDouble(), 10);
}

TEST_F(FoodCardEdit, refusedStoreOnMove_staysOnTheFood_logsAndGivesUpWithoutLosingText)
{
    seedFoods(3);
    FrmCategorie &form = open();
    retype(form.TxtFields(4), QStringLiteral("tanto"));
    t.dialogs.expectExtendedBox(6, {QStringLiteral("Dati Incongruenti! Mi arrendo.")});
    form.cmdNext_Click();

    const auto &box = t.dialogs.last();
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("I Dati inseriti sono talmente Incongruenti da non essere sistemati!\rCampo Kcal: ")));
    EXPECT_EQ(box.iconNumber, 10);
    EXPECT_EQ(box.captions, QStringList{QStringLiteral("OK!")});
    EXPECT_TRUE(form.isFormLoaded());
    EXPECT_EQ(form.Datprimaryrs->AbsolutePosition(), 1);
    EXPECT_EQ(form.TxtFields(4)->text(), QStringLiteral("tanto"));
    EXPECT_TRUE(sfondo.errorImageVisible());
    const QStringList log = platform::TextFile::readLines(t.folder.path(QStringLiteral("Errori/ErrFrmCategorie.txt")));
    EXPECT_TRUE(log.contains(QStringLiteral("Procedura : cmdNext_Click ")));
    EXPECT_TRUE(log.contains(QStringLiteral("Procedura : AggiustaCasini ")));

    // Corrected, the next move stores it and goes on.
    retype(form.TxtFields(4), QStringLiteral("77"));
    form.cmdNext_Click();
    EXPECT_EQ(form.Datprimaryrs->AbsolutePosition(), 2);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("Kcal"), 1).toDouble(), 77);
}

// Another program holds the write lock past the wait when the card stores a
// changed food, moving on or closing: one wait, then one box naming the
// engine's reason and the fields changed (never the fitting's give-up, which
// blames the data), and the card closes, as the fitting's give-up closes it.
// The change is dropped: nothing of it is stored once the lock is gone, and
// the card opens again on the food as stored.
TEST_F(FoodCardEdit, storeRefusedByALock_namesTheReasonAndTheFieldsChanged_andClosesTheCard)
{
    seedFoods(3);
    const struct
    {
        const char *name;
        std::vector<std::pair<int, QString>> typed;
        std::function<void(FrmCategorie &)> store;
        QString fields;
        QStringList logged;
    } cases[] = {
        {"moving on", {{4, QStringLiteral("77")}}, [](FrmCategorie &f) { f.cmdNext_Click(); },
         QStringLiteral("\rCampo modificato: Kcal"), {QStringLiteral("cmdNext_Click "), QStringLiteral("AggiustaCasini ")}},
        {"closing", {{2, QStringLiteral("Mela rossa")}, {4, QStringLiteral("52")}},
         [](FrmCategorie &f) { QTest::keyClick(f.TxtFields(4), Qt::Key_Escape); },
         QStringLiteral("\rCampi modificati: Alimento, Kcal"), {QStringLiteral("MnuClose_Click ")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FrmCategorie &form = open();
        for (const auto &[index, text] : c.typed)
            retype(form.TxtFields(index), text);
        auto other = m_db->openConnection();
        other->execute(QStringLiteral("BEGIN IMMEDIATE"));
        t.dialogs.expectMessageBox(platform::Answer::Ok, {QStringLiteral("Errore Generico")});
        c.store(form);

        const auto &box = t.dialogs.last();
        EXPECT_EQ(box.icon, platform::Icon::Critical);
        EXPECT_TRUE(box.text.startsWith(QStringLiteral("Le modifiche del record corrente non possono essere salvate:\r")))
            << box.text.toStdString();
        EXPECT_TRUE(box.text.contains(QStringLiteral(" * database is locked\r"))) << box.text.toStdString();
        EXPECT_TRUE(box.text.endsWith(c.fields)) << box.text.toStdString();
        EXPECT_FALSE(form.isFormLoaded());
        EXPECT_EQ(t.dialogs.pendingAnswers(), 0);
        const QStringList log =
            platform::TextFile::readLines(t.folder.path(QStringLiteral("Errori/ErrFrmCategorie.txt")));
        for (const QString &label : c.logged)
            EXPECT_TRUE(log.contains(QStringLiteral("Procedura : ") + label)) << label.toStdString();

        other->execute(QStringLiteral("ROLLBACK"));
        other->close();
        FrmCategorie &again = open();
        EXPECT_EQ(again.TxtFields(2)->text(), QStringLiteral("Cibo 1"));
        EXPECT_EQ(again.TxtFields(4)->text(), QStringLiteral("10"));
        again.cmdNext_Click();
        EXPECT_EQ(again.Datprimaryrs->AbsolutePosition(), 2);
        EXPECT_EQ(stored(QStringLiteral("Alimento"), 1).toString(), QStringLiteral("Cibo 1"));
        EXPECT_DOUBLE_EQ(stored(QStringLiteral("Kcal"), 1).toDouble(), 10);
        again.MnuClose_Click();
    }
}

// A fitting case: the columns redefined in both the food table and the
// reference table, what is typed into which box, and how the fitting ends.
struct FitCase
{
    const char *name;
    QString column;   // redefined column
    QString declared; // its new declared type in both tables
    int box;
    QString typed;
    QString expectedBox;   // the box's text afterwards
    QVariant expectedStored; // what the food table holds afterwards
    QString noticeTitle;     // the notice shown, empty for none
    int noticeIcon;
};

class FoodCardFitting : public FoodCardEdit, public ::testing::WithParamInterface<FitCase>
{
};

TEST_P(FoodCardFitting, refusedMove_fitsTheBoxes)
{
    const FitCase c = GetParam();
    const QString original = c.column + QLatin1String(c.column == QLatin1String("Alimento") ? " VARCHAR(255)" : " DOUBLE");
    redefine(QStringLiteral("Categorie"), original, c.column + QLatin1Char(' ') + c.declared);
    redefine(QStringLiteral("Amministratori"), original, c.column + QLatin1Char(' ') + c.declared);
    seedFoods(2);
    FrmCategorie &form = open();
    QLineEdit *box = form.TxtFields(c.box);
    box->setMaxLength(32767); // as if typed before the limits were set
    retype(box, c.typed);
    if (!c.noticeTitle.isEmpty())
        t.dialogs.expectExtendedBox(6, {c.noticeTitle});

    form.cmdNext_Click();

    EXPECT_EQ(box->text(), c.expectedBox);
    EXPECT_EQ(stored(c.column, 1), c.expectedStored);
    EXPECT_EQ(form.Datprimaryrs->AbsolutePosition(), 1) << "the card stays on the food";
    if (!c.noticeTitle.isEmpty()) {
        EXPECT_EQ(t.dialogs.last().iconNumber, c.noticeIcon);
        EXPECT_EQ(t.dialogs.last().captions, QStringList{QStringLiteral("OK!")});
    }
}

const QString Sixty = QString(60, QLatin1Char('m'));

INSTANTIATE_TEST_SUITE_P(
    Cases, FoodCardFitting,
    ::testing::Values(
        FitCase{"sixtyIntoFifty", QStringLiteral("Alimento"), QStringLiteral("VARCHAR(50)"), 2, Sixty, Sixty.left(50),
                QVariant(Sixty.left(50)), {}, 0},
        FitCase{"digitsInTextColumn", QStringLiteral("Amido"), QStringLiteral("VARCHAR(8)"), 11,
                QStringLiteral("1234567890"), QStringLiteral("12345678"), QVariant(QStringLiteral("12345678")), {}, 0},
        FitCase{"shortDateKept_thenGivesUp", QStringLiteral("Amido"), QStringLiteral("VARCHAR(8)"), 11,
                QStringLiteral("12/05/2021"), QStringLiteral("12/05/2021"), QVariant(),
                QStringLiteral("Dati Incongruenti! Mi arrendo."), 10},
        FitCase{"dateWithTime_excess", QStringLiteral("Amido"), QStringLiteral("VARCHAR(8)"), 11,
                QStringLiteral("12/05/2021 10:30"), QStringLiteral("12/05/2021 10:30"), QVariant(),
                QStringLiteral("Dati eccessivi"), 7},
        FitCase{"numberBeyondShort_refused", QStringLiteral("Amido"), QStringLiteral("SHORT"), 11,
                QStringLiteral("40000"), QStringLiteral("40000"), QVariant(), QStringLiteral("Dati eccessivi"), 36}),
    [](const ::testing::TestParamInfo<FitCase> &info) { return std::string(info.param.name); });

TEST_F(FoodCardEdit, excessNotice_putsFocusOnTheBox_andNothingIsSaved)
{
    redefine(QStringLiteral("Categorie"), QStringLiteral("Amido DOUBLE"), QStringLiteral("Amido SHORT"));
    redefine(QStringLiteral("Amministratori"), QStringLiteral("Amido DOUBLE"), QStringLiteral("Amido SHORT"));
    seedFoods(2);
    FrmCategorie &form = open();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    retype(form.TxtFields(2), QStringLiteral("Nome nuovo"));
    retype(form.TxtFields(11), QStringLiteral("40000"));
    form.TxtFields(0)->setFocus();
    t.dialogs.expectExtendedBox(6, {QStringLiteral("Dati eccessivi")});
    form.cmdNext_Click();
    EXPECT_EQ(t.dialogs.last().text,
              QStringLiteral("Controllare il valore immesso, in quanto eccede, sui valori massimi consentiti, per "
                             "questo tipo di campo"));
    EXPECT_EQ(QApplication::focusWidget(), form.TxtFields(11));
    EXPECT_EQ(stored(QStringLiteral("Alimento"), 1).toString(), QStringLiteral("Cibo 1"));
    EXPECT_EQ(form.TxtFields(2)->text(), QStringLiteral("Nome nuovo"));
}

} // namespace
} // namespace orvia::testing
