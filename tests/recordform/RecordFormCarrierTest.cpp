#include "recordform/RecordForm.h"

#include "data/AppContext.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "fixtures/FixtureDb.h"
#include "platform/TextFile.h"
#include "platform/testing/TestServices.h"
#include "platform/testing/Typing.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace orvia {
namespace {

// A carrier set up the way the diet sheet sets up the template: the F1 Help
// label, no field table, the background left alone, a hidden key bar.
class SheetLikeForm : public RecordForm
{
public:
    explicit SheetLikeForm(AppContext &context, const RecordFormConfig &config = sheetConfig())
        : RecordForm(context, config)
    {
        addTxtField(0, QStringLiteral("ID"));
        addTxtField(3, QStringLiteral("Alimento"));
        addTxtField(5, QStringLiteral("Kcal"));
    }

    static RecordFormConfig sheetConfig()
    {
        RecordFormConfig c;
        c.windowName = QStringLiteral("FrmProva");
        c.designCaption = QStringLiteral("Prova");
        c.labelToolTip = QStringLiteral("Tabella SCHEDAPRANZO");
        c.navigationFormat = PositionFormat::F1HelpPrefix;
        c.firstEmptyText = EmptyText::F1Help;
        c.moveEmptyText = EmptyText::F1Help;
        c.navigationTouchesBackground = false;
        c.centreLabel = false;
        c.panels = keyBarPanels(true);
        c.keyBarVisible = false;
        return c;
    }

protected:
    void Form_Load() override
    {
        setRecordMode(QStringLiteral("V"));
        Datprimaryrs = db::Recordset::open(context().CnAzienda, QStringLiteral("SELECT * FROM Categorie"));
        fieldBinding().setRecordset(Datprimaryrs);
        for (int index : txtFieldIndexes())
            fieldBinding().bind(TxtFields(index), dataFieldOf(index));
    }
};

// A carrier with a field table whose box 5, made for "Kcal", shows another
// column, as a member's view of the diet sheet shows the second member's
// columns in the first member's boxes.
class OtherColumnForm : public SheetLikeForm
{
public:
    explicit OtherColumnForm(AppContext &context) : SheetLikeForm(context, config())
    {
        auto *label = new QLabel(QStringLiteral("KJ del cibo"), this);
        label->setBuddy(TxtFields(5));
    }

    static RecordFormConfig config()
    {
        RecordFormConfig c = sheetConfig();
        c.windowName = QStringLiteral("FrmAltraColonna");
        c.usesFieldTable = true;
        return c;
    }

protected:
    void Form_Load() override
    {
        SheetLikeForm::Form_Load();
        fieldBinding().bind(TxtFields(5), QStringLiteral("KJ"));
    }
};

class RecordFormCarrier : public ::testing::Test
{
protected:
    void seed(int count)
    {
        for (int i = 1; i <= count; ++i)
            db.connection()->execute(QStringLiteral("INSERT INTO Categorie (ID, Alimento, Kcal) VALUES (?, ?, ?)"),
                                     {i, QStringLiteral("Cibo %1").arg(i), i});
    }

    SheetLikeForm &open()
    {
        ctx.CnAzienda = db.connection();
        SheetLikeForm &form = t.forms.ref<SheetLikeForm>([this] { return new SheetLikeForm(ctx); });
        form.show();
        return form;
    }

    FixtureDb db;
    platform::testing::TestServices t;
    SharedControls sfondo{t.dialogs, t.printing};
    AppContext ctx{t.services, sfondo};
};

TEST_F(RecordFormCarrier, navigation_writesF1HelpLabel_andLeavesBackgroundAlone)
{
    seed(12);
    SheetLikeForm &form = open();
    sfondo.setErrorImageVisible(true);
    sfondo.setMessageLine(QStringLiteral("invariato"));
    form.cmdPrevious_Click();
    EXPECT_EQ(form.lblStatus()->text(), QStringLiteral("F1 Help     *    Record: 12\\12"));
    EXPECT_EQ(t.feedback.beeps(), 1);
    form.cmdFirst_Click();
    EXPECT_EQ(form.lblStatus()->text(), QStringLiteral("F1 Help     *    Record: 1\\12"));
    EXPECT_TRUE(sfondo.errorImageVisible());
    EXPECT_EQ(sfondo.messageLine(), QStringLiteral("invariato"));
    EXPECT_NE(form.lblStatus()->alignment() & Qt::AlignLeft, 0);
}

TEST_F(RecordFormCarrier, emptySet_everyMoveWritesTheF1HelpNotice)
{
    SheetLikeForm &form = open();
    for (auto move : {&RecordForm::cmdFirst_Click, &RecordForm::cmdPrevious_Click, &RecordForm::cmdNext_Click,
                      &RecordForm::cmdLast_Click}) {
        (form.*move)();
        EXPECT_EQ(form.lblStatus()->text(), QStringLiteral("F1 Help     *    RecordSet Vuoto!!"));
    }
    EXPECT_EQ(t.feedback.beeps(), 0);
}

// Without a field table the fitting cannot fit a box. A value a box refuses
// is told once, naming that box and the value, and stays typed; any other
// refused store ends in the fitting's give-up, which names no box the user
// did not type into. The window stays on the record either way.
TEST_F(RecordFormCarrier, withoutFieldTable_aMoveRefusedNamesOnlyTheBoxTypedInto_andKeepsWindowAndText)
{
    seed(2);
    const struct
    {
        const char *name;
        int box;
        const char *typed;
        const char *trigger; // refuses the store whatever is typed, when set
        platform::testing::BoxKind kind;
        QString title;
        QString text;
    } cases[] = {
        {"letters in Kcal", 5, "x", nullptr, platform::testing::BoxKind::Message, QStringLiteral("Errore Generico"),
         QStringLiteral("Le modifiche del record corrente non possono essere salvate:\rKcal: \"1x\" non è un numero.")},
        {"a store the table refuses", 3, " cotto", "RAISE(ABORT, 'alimento rifiutato')",
         platform::testing::BoxKind::Extended, QStringLiteral("Dati Incongruenti! Mi arrendo."),
         QStringLiteral("I Dati inseriti sono talmente Incongruenti da non essere sistemati!")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.trigger)
            db.connection()->execute(QStringLiteral("CREATE TRIGGER rifiuto BEFORE UPDATE ON Categorie BEGIN SELECT ")
                                     + QLatin1String(c.trigger) + QStringLiteral("; END"));
        SheetLikeForm &form = open();
        QLineEdit *box = form.TxtFields(c.box);
        box->setFocus();
        box->end(false);
        platform::testing::typeText(box, QString::fromUtf8(c.typed));
        if (c.kind == platform::testing::BoxKind::Message)
            t.dialogs.expectMessageBox(platform::Answer::Ok, {c.title});
        else
            t.dialogs.expectExtendedBox(6, {c.title});
        QTest::mouseClick(form.picStatBox()->findChild<QWidget *>(QStringLiteral("cmdNext")), Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(t.dialogs.pendingAnswers(), 0);
        EXPECT_EQ(t.dialogs.last().text, c.text);
        EXPECT_TRUE(form.isFormLoaded());
        EXPECT_EQ(form.Datprimaryrs->AbsolutePosition(), 1);
        EXPECT_TRUE(box->text().endsWith(QString::fromUtf8(c.typed)));
        const QStringList log = platform::TextFile::readLines(t.folder.path(QStringLiteral("Errori/ErrFrmProva.txt")));
        EXPECT_TRUE(log.contains(QStringLiteral("Procedura : cmdNext_Click ")));
        EXPECT_TRUE(log.contains(QStringLiteral("Procedura : AggiustaCasini ")));
        form.unload();
    }
}

// A refusal of the column a box shows names that box, also where the box
// was made for another column: the give-up names it by its caption, with
// the value, and the focus goes back into it.
TEST_F(RecordFormCarrier, aRefusalNamesTheBoxShowingTheColumn_notTheColumnTheBoxWasMadeFor)
{
    seed(2);
    ctx.CnAzienda = db.connection();
    auto &form = t.forms.ref<OtherColumnForm>([this] { return new OtherColumnForm(ctx); });
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QLineEdit *box = form.TxtFields(5);
    box->setFocus();
    box->end(false);
    platform::testing::typeText(box, QStringLiteral("x"));
    t.dialogs.expectExtendedBox(6, {QStringLiteral("Dati Incongruenti! Mi arrendo.")});
    QTest::mouseClick(form.picStatBox()->findChild<QWidget *>(QStringLiteral("cmdNext")), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(t.dialogs.last().text.toStdString(),
              QStringLiteral("I Dati inseriti sono talmente Incongruenti da non essere sistemati!\r"
                             "Campo KJ del cibo: \"x\" non è un numero.").toStdString());
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(form.Datprimaryrs->AbsolutePosition(), 1);
    form.unload();
}

TEST_F(RecordFormCarrier, addedKeyRules_andCommands_extendTheDispatcher)
{
    seed(2);
    SheetLikeForm &form = open();
    int saves = 0;
    form.setCommand(FormCommand::Save, [&] {
        ++saves;
        form.setSaveFlag(true);
        form.setRecordMode(QStringLiteral("V"));
    });

    QTest::keyClick(form.TxtFields(3), Qt::Key_F12);
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(t.feedback.beeps(), 1);

    form.setRecordMode(QStringLiteral("M"));
    QTest::keyClick(form.TxtFields(3), Qt::Key_F12);
    EXPECT_EQ(saves, 1);

    // "&Esci  " outside view mode saves first, then closes.
    form.setRecordMode(QStringLiteral("M"));
    form.mnuEsci_Click();
    EXPECT_EQ(saves, 2);
    EXPECT_FALSE(form.isFormLoaded());
}

// Outside view mode leaving a box cleans only what the user changed: a box
// left as its record showed it keeps its text and the record stays as read.
TEST_F(RecordFormCarrier, cleanUp_foldsOnlyTheBoxesTheUserChanged)
{
    seed(1);
    SheetLikeForm &form = open();
    for (const char *mode : {"", "M"}) {
        SCOPED_TRACE(mode);
        form.setRecordMode(QString::fromLatin1(mode));
        form.TxtFields_LostFocus(3);
        EXPECT_EQ(form.TxtFields(3)->text(), QStringLiteral("Cibo 1"));
        EXPECT_EQ(form.Datprimaryrs->editMode(), db::Recordset::EditMode::None);

        form.TxtFields(3)->selectAll();
        platform::testing::typeText(form.TxtFields(3), QStringLiteral("pane d'orzo"));
        form.TxtFields_LostFocus(3);
        EXPECT_EQ(form.TxtFields(3)->text(), QStringLiteral("PANE D’ORZO"));
        EXPECT_EQ(form.Datprimaryrs->field(QStringLiteral("Alimento")).Value(), QStringLiteral("PANE D’ORZO"));
        form.Datprimaryrs->CancelUpdate();
    }
}

// "&Esci  " always closes: a save that does not finish outside view mode
// leaves its change behind, dropped, and nothing of it is stored.
TEST_F(RecordFormCarrier, exitOutsideViewMode_closesWhenTheSaveDoesNotFinish_droppingTheChange)
{
    seed(1);
    SheetLikeForm &form = open();
    form.setCommand(FormCommand::Save, [] {});
    form.setRecordMode(QStringLiteral("M"));
    form.TxtFields(3)->selectAll();
    platform::testing::typeText(form.TxtFields(3), QStringLiteral("Pane"));
    form.mnuEsci_Click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(form.isFormLoaded());
    EXPECT_EQ(form.recordMode(), QStringLiteral("V"));
    EXPECT_EQ(db.connection()->scalar(QStringLiteral("SELECT Alimento FROM Categorie")).toString(),
              QStringLiteral("Cibo 1"));
}

TEST_F(RecordFormCarrier, stateFields_surviveClosingAndReopening)
{
    seed(1);
    SheetLikeForm &form = open();
    form.CriterioRicerca = QStringLiteral("Mela");
    form.MnuClose_Click();
    SheetLikeForm &again = open();
    EXPECT_EQ(&again, &form);
    EXPECT_EQ(again.CriterioRicerca, QStringLiteral("Mela"));
}

TEST(KeyBarPanels, sheetBar_addsModifyAfterNewAndExitAtTheEnd_editPanelsHidden)
{
    const std::vector<PanelSpec> panels = keyBarPanels(true);
    const QStringList texts = {"F5 New",      "F6 Modifica", "F4 Ricerca", "F7 Ric.Successiva", "F3 Cancella",
                               "F10 Annulla", "Griglia",     "F12 Salva",  "F11 Esci"};
    ASSERT_EQ(panels.size(), size_t(texts.size()));
    for (size_t i = 0; i < panels.size(); ++i) {
        EXPECT_EQ(panels[i].text, texts[int(i)]);
        EXPECT_EQ(panels[i].visible, panels[i].text != QLatin1String("F10 Annulla")
                                         && panels[i].text != QLatin1String("F12 Salva"));
    }
    EXPECT_EQ(panels[1].toolTip, QStringLiteral("Modifica il contenuto di un Record"));
    EXPECT_EQ(panels[8].toolTip, QStringLiteral("Esce dalla procedura"));
}

} // namespace
} // namespace orvia
