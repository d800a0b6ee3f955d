/*
 * Tests the household profile window: how it loads and writes the eight-line profile file, checks
 * the daily targets and names, works its calorie calculator and member chooser, switches its
 * frames, opens the calculation page and closes on Chiudi or Esc. Each test gets a fresh
 * TestContext, and the window is reached through FrmAnagrafica::ref on it. Message boxes and the
 * chooser are scripted on the context before the click that shows them. Their texts are then read
 * back from the recorded boxes, and the saved state from the profile file and the shared profile
 * strings.
 */
#include "app/FrmAnagrafica.h"

#include "app/FileAnagrafica.h"
#include "app/PaginaCalorie.h"
#include "data/Impostazioni.h"
#include "data/TestContext.h"
#include "platform/LauncherNotice.h"
#include "platform/TextFile.h"
#include "platform/testing/Typing.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace orvia {
namespace {

class FrmAnagraficaTest : public ::testing::Test
{
protected:
    // The window's address opener is replaced with one that records each URL and reports success,
    // so no browser starts and the tests read the addresses from `opened`.
    FrmAnagraficaTest() { window().setApriIndirizzo([this](const QUrl &url) { opened << url; return true; }); }

    FrmAnagrafica &window() { return FrmAnagrafica::ref(t.ctx); }
    // Boxes are found by object name, Text1 to Text11, so the number is the form's own numbering,
    // not the file order.
    QLineEdit *box(int n) { return window().findChild<QLineEdit *>(QStringLiteral("Text%1").arg(n)); }
    QPushButton *button(const char *name) { return window().findChild<QPushButton *>(QLatin1String(name)); }
    // Clears the box, then types key by key, so the window sees typing as a user makes it, unlike
    // fill, which only sets the text.
    void type(int n, const QString &text)
    {
        box(n)->clear();
        platform::testing::typeText(box(n), text);
    }
    void fill(const QStringList &fileOrder)
    {
        const int boxes[] = {3, 4, 5, 6, 1, 2, 7, 8};
        for (int i = 0; i < 8; ++i)
            box(boxes[i])->setText(fileOrder.value(i));
    }
    QString profilePath() const { return t.t.folder.path(FileAnagrafica::Percorso); }
    void reopen()
    {
        // Ends the window accepted, then reaches it again through ref, so it loads once more from
        // whatever the profile file now holds.
        window().done(QDialog::Accepted);
        window();
    }
    // Answers the member chooser with the button named, or Esc for "".
    void chooseMember(const char *buttonName)
    {
        // The chooser's question is taken from Label1 before any button is pressed, so the text is
        // kept for the test to compare.
        t.modals.expect(QStringLiteral("InserimentoKCal"), [this, buttonName](platform::Form &chooser) {
            question = chooser.findChild<QLabel *>(QStringLiteral("Label1"))->text();
            if (*buttonName)
                QTest::mouseClick(chooser.findChild<QPushButton *>(QLatin1String(buttonName)), Qt::LeftButton);
        });
    }

    testing::TestContext t;
    QList<QUrl> opened;
    QString question;
};

// The profile in file order: two dates, two names, two weights and two daily targets; the first
// weight uses a decimal comma.
const QStringList kProfile{QStringLiteral("01/02/2024"), QStringLiteral("03/02/2024"), QStringLiteral("Anna"),
                           QStringLiteral("Bruno"),      QStringLiteral("70,5"),       QStringLiteral("85"),
                           QStringLiteral("1800"),       QStringLiteral("2200")};

TEST_F(FrmAnagraficaTest, withoutAProfileTheDatesAreTodayAndTheRestEmpty)
{
    EXPECT_EQ(window().windowTitle(), QStringLiteral("Anagrafica di 1 o 2 componenti nucleo familiare"));
    EXPECT_EQ(box(3)->text(), QStringLiteral("15/03/2024"));
    EXPECT_EQ(box(4)->text(), QStringLiteral("15/03/2024"));
    for (int n : {5, 6, 1, 2, 7, 8})
        EXPECT_TRUE(box(n)->text().isEmpty()) << n;
    for (int n : {9, 10, 11})
        EXPECT_EQ(box(n)->text(), QStringLiteral("0"));
    EXPECT_FALSE(window().findChild<QGroupBox *>(QStringLiteral("Frame1"))->isHidden());
    EXPECT_TRUE(window().findChild<QGroupBox *>(QStringLiteral("Frame2"))->isHidden());
    EXPECT_TRUE(window().findChild<QGroupBox *>(QStringLiteral("Frame4"))->isHidden());
}

TEST_F(FrmAnagraficaTest, savedProfileIsEightLinesWithCrLfAndUpdatesTheSharedStrings)
{
    fill(kProfile);
    // "Nicolò" is typed so the bytes show the encoding: ò is written as the single byte 0xF2, and
    // every line, the last one too, ends in CR LF.
    type(5, QStringLiteral("Nicolò"));
    ASSERT_TRUE(window().Command3_Click());
    QFile file(profilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("01/02/2024\r\n03/02/2024\r\nNicol\xF2\r\nBruno\r\n70,5\r\n85\r\n1800\r\n2200\r\n"));
    QStringList expected = kProfile;
    expected[2] = QStringLiteral("Nicolò");
    EXPECT_EQ(FileAnagrafica::valori(t.ctx), expected);

    // Reopening shows the written file reads back to the same box texts.
    reopen();
    EXPECT_EQ(box(5)->text(), QStringLiteral("Nicolò"));
    EXPECT_EQ(box(8)->text(), QStringLiteral("2200"));
}

// Only five lines are written: the dates, both names and the first weight. The boxes past them
// stay empty, and the second name still reaches the shared string Nome2.
TEST_F(FrmAnagraficaTest, aShortProfileFillsTheBoxesItHasSoASaveKeepsThem)
{
    t.t.folder.ensureFolder(platform::ProgramFolder::Ini);
    platform::TextFile::writeLines(profilePath(), kProfile.mid(0, 5));
    reopen();
    EXPECT_EQ(box(5)->text(), QStringLiteral("Anna"));
    EXPECT_EQ(box(1)->text(), QStringLiteral("70,5"));
    EXPECT_TRUE(box(7)->text().isEmpty());
    EXPECT_EQ(t.ctx.Nome2, QStringLiteral("Bruno"));
}

// Refused targets: "1.500", words, an empty first target and 99999 as the second. A blank second
// name lets an "x" target through, and "1598,75" and "2200.5" both save, so a decimal comma and a
// decimal dot are both taken.
TEST_F(FrmAnagraficaTest, dailyTargetsOutsideFiveHundredToTenThousandAreRefusedByName)
{
    struct Case
    {
        QString kcal1, nome2, kcal2;
        bool saves;
        const char *field;
    };
    const Case cases[] = {
        {QStringLiteral("1.500"), QStringLiteral("Bruno"), QStringLiteral("2200"), false, "primo"},
        {QStringLiteral("mille"), QString(), QString(), false, "primo"},
        {QString(), QString(), QString(), false, "primo"},
        {QStringLiteral("1800"), QStringLiteral("Bruno"), QStringLiteral("99999"), false, "secondo"},
        {QStringLiteral("1800"), QStringLiteral("  "), QStringLiteral("x"), true, ""},
        {QStringLiteral("1598,75"), QStringLiteral("Bruno"), QStringLiteral("2200.5"), true, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kcal1.toStdString() + " / " + c.kcal2.toStdString());
        // Each case from a window opened without a profile.
        QFile::remove(profilePath());
        reopen();
        QStringList values = kProfile;
        values[3] = c.nome2;
        values[6] = c.kcal1;
        values[7] = c.kcal2;
        fill(values);
        if (!c.saves)
            t.t.dialogs.expectMessageBox(platform::Answer::Ok);
        EXPECT_EQ(window().Command3_Click(), c.saves);
        // Pending events run before the file and the last box are checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(QFile::exists(profilePath()), c.saves);
        if (!c.saves) {
            // The refusal names the member by "primo" or "secondo", the field given for the case.
            EXPECT_TRUE(t.t.dialogs.last().text.contains(QLatin1String(c.field)));
            EXPECT_TRUE(t.t.dialogs.last().text.contains(QStringLiteral("Kcal Giornaliere")));
        }
    }
}

// Ł has no byte in the code page the file is written in, so the second name is refused: the box
// starts with the field's name, no file is written and Nome2 stays empty.
TEST_F(FrmAnagraficaTest, aNameTheCodePageCannotHoldIsRefusedAndNothingChanges)
{
    fill(kProfile);
    type(6, QStringLiteral("Łukasz"));
    t.t.dialogs.expectMessageBox(platform::Answer::Ok);
    EXPECT_FALSE(window().Command3_Click());
    QCoreApplication::processEvents();
    EXPECT_TRUE(t.t.dialogs.last().text.startsWith(QStringLiteral("Nome del secondo componente")));
    EXPECT_FALSE(QFile::exists(profilePath()));
    EXPECT_TRUE(t.ctx.Nome2.isEmpty());
}

// Three passes on Chiudi. Answering No closes without writing. Yes with "troppe" as the first
// target shows one refusal box, and the window still closes with nothing written. Yes with a valid
// profile writes the file.
TEST_F(FrmAnagraficaTest, chiudiAsksToSave_aRefusedSaveIsToldOnceAndTheWindowClosesAllTheSame)
{
    window().show();
    fill(kProfile);
    t.t.dialogs.expectMessageBox(platform::Answer::No, {QStringLiteral("Salvataggio dati"), QStringLiteral("Vuoi salvare i dati inseriti?")});
    window().findChild<QAction *>(QStringLiteral("mnuChiudi"))->trigger();
    EXPECT_FALSE(window().isVisible());
    EXPECT_FALSE(QFile::exists(profilePath()));

    window().show();
    fill(kProfile);
    box(7)->setText(QStringLiteral("troppe"));
    t.t.dialogs.expectMessageBox(platform::Answer::Yes, {QStringLiteral("Salvataggio dati")});
    t.t.dialogs.expectMessageBox(platform::Answer::Ok,
                                 {QStringLiteral("Anagrafica"),
                                  QStringLiteral("I dati non sono stati salvati:\r\nKcal Giornaliere del primo "
                                                 "componente: inserire un numero da 500 a 10000.")});
    window().findChild<QAction *>(QStringLiteral("mnuChiudi"))->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(window().isVisible());
    EXPECT_FALSE(QFile::exists(profilePath()));

    window().show();
    fill(kProfile);
    t.t.dialogs.expectMessageBox(platform::Answer::Yes, {QStringLiteral("Salvataggio dati")});
    window().findChild<QAction *>(QStringLiteral("mnuChiudi"))->trigger();
    EXPECT_FALSE(window().isVisible());
    EXPECT_TRUE(QFile::exists(profilePath()));
}

// The expected results equal 10·weight + 6.25·height − 5·age, plus 5 for a male or minus 161 for a
// female. Here 700 + 1093.75 − 200 + 5 = 1598,75, and the female result is 166 less, 1432,75.
TEST_F(FrmAnagraficaTest, calculatorHandsTheResultToTheChosenMember)
{
    type(5, QStringLiteral("Anna"));
    type(6, QStringLiteral("Bruno"));
    struct Case
    {
        bool female;
        const char *button;
        QString kcal1, kcal2;
    };
    const Case cases[] = {
        {false, "Command1", QStringLiteral("1598,75"), QString()},
        {true, "Command2", QString(), QStringLiteral("1432,75")},
        {false, "", QString(), QString()},
    };
    for (const Case &c : cases) {
        box(7)->clear();
        box(8)->clear();
        window().findChild<QRadioButton *>(QLatin1String(c.female ? "Option1(1)" : "Option1(0)"))->setChecked(true);
        type(9, QStringLiteral("40"));
        type(10, QStringLiteral("175"));
        type(11, QStringLiteral("70"));
        // An empty button name leaves the chooser unanswered, so in the third case neither target
        // box is filled.
        chooseMember(c.button);
        QTest::mouseClick(button("Command4"), Qt::LeftButton);
        const QString result = c.female ? QStringLiteral("1432,75") : QStringLiteral("1598,75");
        EXPECT_EQ(question, QStringLiteral("A chi devo inserire il valore di '") + result + QStringLiteral("' KCal?"));
        EXPECT_EQ(box(7)->text(), c.kcal1);
        EXPECT_EQ(box(8)->text(), c.kcal2);
        // The calculator only fills a box; the shared strings keep no target until a save.
        EXPECT_TRUE(FileAnagrafica::valori(t.ctx).value(6).isEmpty()) << "nothing is saved";
    }
    EXPECT_EQ(t.t.feedback.beeps(), 3) << "the chooser beeps at each showing";
}

// The chooser's buttons name the members as their boxes hold them when it
// shows, saved or not, and a pressed button always reaches its own member.
TEST_F(FrmAnagraficaTest, chooserOffersTheNamesInTheBoxesAndEachButtonReachesItsMember)
{
    // The shared names are set to other values, so the captions can only come from the boxes.
    t.ctx.Nome1 = QStringLiteral("Saved");
    t.ctx.Nome2 = QStringLiteral("Names");
    struct Case
    {
        const char *what;
        QString nome1, nome2;
        const char *press;
        QString captions[2]; // empty: the button is not offered
        QString membroScelto;
        int box;
    };
    // Twin names show both buttons, and each still fills its own box. A "&" is shown doubled in
    // the caption, since Qt would otherwise take it as a shortcut mark, while MembroScelto keeps
    // the name as typed. A blank or empty name hides its button.
    const Case cases[] = {
        {"twin names, the second pressed", QStringLiteral("Sara"), QStringLiteral("Sara"), "Command2",
         {QStringLiteral("Sara"), QStringLiteral("Sara")}, QStringLiteral("Sara"), 8},
        {"twin names, the first pressed", QStringLiteral("Sara"), QStringLiteral("Sara"), "Command1",
         {QStringLiteral("Sara"), QStringLiteral("Sara")}, QStringLiteral("Sara"), 7},
        {"a name holding &", QStringLiteral("Anna & Co"), QStringLiteral("Bruno"), "Command1",
         {QStringLiteral("Anna && Co"), QStringLiteral("Bruno")}, QStringLiteral("Anna & Co"), 7},
        {"blank second name", QStringLiteral("Anna"), QStringLiteral("  "), "Command1",
         {QStringLiteral("Anna"), QString()}, QStringLiteral("Anna"), 7},
        {"empty first name", QString(), QStringLiteral("Bruno"), "Command2", {QString(), QStringLiteral("Bruno")},
         QStringLiteral("Bruno"), 8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        box(5)->setText(c.nome1);
        box(6)->setText(c.nome2);
        box(7)->clear();
        box(8)->clear();
        type(9, QStringLiteral("30"));
        type(10, QStringLiteral("160"));
        type(11, QStringLiteral("60"));
        t.modals.expect(QStringLiteral("InserimentoKCal"), [&c](platform::Form &chooser) {
            EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Inserimento Kcal"));
            for (int i = 0; i < 2; ++i) {
                auto *member = chooser.findChild<QPushButton *>(QStringLiteral("Command%1").arg(i + 1));
                EXPECT_EQ(member->isVisible(), !c.captions[i].isEmpty()) << i + 1;
                if (!c.captions[i].isEmpty())
                    EXPECT_EQ(member->text(), c.captions[i]) << i + 1;
            }
            QTest::mouseClick(chooser.findChild<QPushButton *>(QLatin1String(c.press)), Qt::LeftButton);
        });
        QTest::mouseClick(button("Command4"), Qt::LeftButton);
        // 1455 is 600 + 1000 − 150 + 5, the male result for weight 60, height 160 and age 30.
        EXPECT_EQ(box(c.box)->text(), QStringLiteral("1455"));
        // The other member's box stays empty, so the result went to one member only.
        EXPECT_TRUE(box(c.box == 7 ? 8 : 7)->text().isEmpty());
        EXPECT_EQ(t.ctx.MembroScelto, c.membroScelto);
    }
    EXPECT_EQ(t.ctx.Nome1, QStringLiteral("Saved")) << "the chooser changes no saved name";
}

// Each calculator box is spoiled in turn while the others hold 50. Height is left empty, and age
// and weight get a word. The box text starts with that field's name, and no chooser is shown in
// any case.
TEST_F(FrmAnagraficaTest, aCalculatorBoxThatIsNoNumberIsNamedAndNoChooserOpens)
{
    const std::pair<int, QString> cases[] = {
        {9, QStringLiteral("Eta in anni")}, {10, QStringLiteral("Altezza in cm.")}, {11, QStringLiteral("Peso in Kg")}};
    for (const auto &[n, name] : cases) {
        for (int m : {9, 10, 11})
            box(m)->setText(QStringLiteral("50"));
        box(n)->setText(n == 10 ? QString() : QStringLiteral("tanti"));
        t.t.dialogs.expectMessageBox(platform::Answer::Ok);
        QTest::mouseClick(button("Command4"), Qt::LeftButton);
        EXPECT_TRUE(t.t.dialogs.last().text.startsWith(name));
    }
    EXPECT_TRUE(t.modals.shown().isEmpty());
}

TEST_F(FrmAnagraficaTest, activityBoxesScaleTheResult)
{
    type(5, QStringLiteral("Anna"));
    window().findChild<QCheckBox *>(QStringLiteral("Check1(1)"))->setChecked(true);
    type(9, QStringLiteral("40"));
    type(10, QStringLiteral("175"));
    type(11, QStringLiteral("70"));
    chooseMember("Command1");
    QTest::mouseClick(button("Command4"), Qt::LeftButton);
    // 2478,0625 is the male result 1598,75 times 1.55, the scale the checked activity box gives
    // here.
    EXPECT_EQ(box(7)->text(), QStringLiteral("2478,0625"));
}

TEST_F(FrmAnagraficaTest, calcoloOrviaShowsTheCalculatorCentredAndHidesIt)
{
    window().resize(600, 400);
    window().show();
    auto *frame4 = window().findChild<QGroupBox *>(QStringLiteral("Frame4"));
    QTest::mouseClick(button("Command5"), Qt::LeftButton);
    ASSERT_TRUE(frame4->isVisible());
    // Frame4 is centred with integer halves: x = (window width − frame width) / 2, and the same
    // for y.
    EXPECT_EQ(frame4->x(), (window().width() - frame4->width()) / 2);
    EXPECT_EQ(frame4->y(), (window().height() - frame4->height()) / 2);
    QTest::mouseClick(frame4->findChild<QPushButton *>(QStringLiteral("Command7")), Qt::LeftButton);
    EXPECT_FALSE(frame4->isVisible());
    // Command2 switches from Frame1 to Frame2.
    QTest::mouseClick(button("Command2"), Qt::LeftButton);
    EXPECT_TRUE(window().findChild<QGroupBox *>(QStringLiteral("Frame2"))->isVisible());
    EXPECT_FALSE(window().findChild<QGroupBox *>(QStringLiteral("Frame1"))->isVisible());
}

TEST_F(FrmAnagraficaTest, htmlButtonOpensTheLocalPageOnlyWithTheSwitchFile)
{
    QTest::mouseClick(button("Command6"), Qt::LeftButton);
    // With no settings file, the default external address is opened.
    EXPECT_EQ(opened, QList<QUrl>{QUrl(Impostazioni::IndirizzoCalcoloEsternoPredefinito)});
    // The address set in the settings file is the one opened.
    t.t.folder.ensureFolder(platform::ProgramFolder::Ini);
    platform::TextFile::writeLines(t.t.folder.path(Impostazioni::Percorso),
                                   {QStringLiteral("[Calcolo]"),
                                    QStringLiteral("IndirizzoEsterno=https://example.org/calcolo")});
    // The settings are read again into the context, since the window takes the address from
    // t.ctx.impostazioni.
    t.ctx.impostazioni = Impostazioni::leggi(t.t.folder);
    QTest::mouseClick(button("Command6"), Qt::LeftButton);
    EXPECT_EQ(opened.last(), QUrl(QStringLiteral("https://example.org/calcolo")));
    // Both clicks so far went through the address opener; the launcher was not used.
    EXPECT_TRUE(t.t.launcher.launches().empty());

    t.t.folder.ensureFolder(platform::ProgramFolder::Ini);
    // The switch file, even with one empty line, makes the button write the local page and hand it
    // to the launcher. `opened` stays at two, so no address is opened this time.
    platform::TextFile::writeLines(t.t.folder.path(FrmAnagrafica::InterruttoreCalorie), {QString()});
    QTest::mouseClick(button("Command6"), Qt::LeftButton);
    ASSERT_EQ(t.t.launcher.launches().size(), 1u);
    const QString page = t.t.launcher.launches().front().path;
    EXPECT_EQ(page, t.t.folder.path(PaginaCalorie::Percorso));
    EXPECT_TRUE(QFile::exists(page));
    EXPECT_EQ(opened.size(), 2);
}

TEST_F(FrmAnagraficaTest, aPageNothingCanOpenIsToldWithItsAddress)
{
    // An opener that reports failure gives a box naming the address it tried.
    window().setApriIndirizzo([](const QUrl &) { return false; });
    t.t.dialogs.expectMessageBox(platform::Answer::Ok,
                                 {QStringLiteral("Consulta Calcolo HTML"),
                                  QStringLiteral("Impossibile aprire la pagina ") +
                                      Impostazioni::IndirizzoCalcoloEsternoPredefinito});
    QTest::mouseClick(button("Command6"), Qt::LeftButton);

    t.t.folder.ensureFolder(platform::ProgramFolder::Ini);
    platform::TextFile::writeLines(t.t.folder.path(FrmAnagrafica::InterruttoreCalorie), {QString()});
    // With the switch file present and the launcher failing, the box is the launcher's "File non
    // aperto" for the local page's path.
    t.t.launcher.setSucceeds(false);
    t.t.dialogs.expectMessageBox(platform::Answer::Ok,
                                 {QStringLiteral("File non aperto"),
                                  platform::notOpenedText(t.t.folder.path(PaginaCalorie::Percorso))});
    QTest::mouseClick(button("Command6"), Qt::LeftButton);
}

// Esc closes without the save question and without writing.
TEST_F(FrmAnagraficaTest, escClosesWithoutAskingOrSaving)
{
    window().show();
    fill(kProfile);
    QTest::keyClick(&window(), Qt::Key_Escape);
    EXPECT_FALSE(window().isVisible());
    EXPECT_FALSE(QFile::exists(profilePath()));
}

} // namespace
} // namespace orvia

namespace orvia {
namespace {

TEST_F(FrmAnagraficaTest, aProfileThatCannotBeWrittenIsReportedAndTheSharedStringsStay)
{
    // A folder is made where the profile file goes, so writing it fails.
    ASSERT_TRUE(QDir(t.root()).mkpath(QStringLiteral("INI/Anagrafica.txt")));
    window().show();
    fill(kProfile);
    t.t.dialogs.expectMessageBox(platform::Answer::Yes, {QStringLiteral("Salvataggio dati")});
    t.t.dialogs.expectMessageBox(platform::Answer::Ok);
    window().findChild<QAction *>(QStringLiteral("mnuChiudi"))->trigger();
    QCoreApplication::processEvents();
    // The refusal box names the file. The window closes all the same, and the shared Nome1 is left
    // as it was.
    EXPECT_TRUE(t.t.dialogs.last().text.startsWith(QStringLiteral("I dati non sono stati salvati:\r\n")));
    EXPECT_TRUE(t.t.dialogs.last().text.contains(QStringLiteral("Anagrafica.txt")));
    EXPECT_FALSE(window().isVisible()) << "closed all the same";
    EXPECT_TRUE(t.ctx.Nome1.isEmpty());
}

} // namespace
} // namespace orvia
