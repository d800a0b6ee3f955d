/*
 * Builds the Qt dialogs through QtDialogs' make functions, shows them, and answers them with mouse
 * clicks, keys, typed text or close(). The outcome is then read back through the matching answer
 * function. The message box, the input box and the open-file dialog are each checked for their
 * title, text and defaults, for what each button or key answers, and for what cancelling gives.
 */
#include "platform/QtDialogs.h"
#include "platform/testing/Typing.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace orvia::platform;
using orvia::platform::testing::typeText;

namespace {

// The buttons of a box in the order of its set, found by the answer each gives.
QList<QPushButton *> buttonsInOrder(QMessageBox &box, Buttons buttons)
{
    // Walks the answers of the set in order and, for each one, picks the button whose "answer"
    // property equals it. The result follows the order of answersOf rather than the order of
    // box.buttons().
    QList<QPushButton *> result;
    for (const int answer : answersOf(buttons)) {
        for (QAbstractButton *button : box.buttons())
            if (button->property("answer").toInt() == answer)
                result.append(qobject_cast<QPushButton *>(button));
    }
    return result;
}

// One button set, the answers its buttons give in order, and what Esc and the close box answer.
struct PlainCase
{
    Buttons buttons;
    QList<int> answers; // of the first, second, third button
    int escape;         // what Esc answers
};

} // namespace

TEST(QtDialogsTest, plainBox_eachButtonAnswersItsNumber_andEscAnswersCancelOrTheLast)
{
    const PlainCase cases[] = {
        {Buttons::Ok, {Answer::Ok}, Answer::Ok},
        {Buttons::OkCancel, {Answer::Ok, Answer::Cancel}, Answer::Cancel},
        {Buttons::YesNo, {Answer::Yes, Answer::No}, Answer::No},
        {Buttons::YesNoCancel, {Answer::Yes, Answer::No, Answer::Cancel}, Answer::Cancel},
        {Buttons::RetryCancel, {Answer::Retry, Answer::Cancel}, Answer::Cancel},
        {Buttons::AbortRetryIgnore, {Answer::Abort, Answer::Retry, Answer::Ignore}, Answer::Ignore},
    };
    for (const PlainCase &c : cases) {
        const MessageBoxSpec boxSpec{QStringLiteral("Testo"), QStringLiteral("Titolo"), Icon::Question, c.buttons};
        // A new box is made for each button, because a click closes the box.
        for (qsizetype i = 0; i < c.answers.size(); ++i) {
            const auto box = QtDialogs::makeMessageBox(boxSpec);
            box->show();
            const QList<QPushButton *> buttons = buttonsInOrder(*box, c.buttons);
            // If the box has fewer buttons than the set lists, the test stops here before
            // buttons[i] is read.
            ASSERT_EQ(buttons.size(), c.answers.size());
            QTest::mouseClick(buttons[i], Qt::LeftButton);
            EXPECT_FALSE(box->isVisible());
            EXPECT_EQ(QtDialogs::messageBoxAnswer(*box, c.buttons), c.answers[i]) << "button " << i;
        }
        const auto escaped = QtDialogs::makeMessageBox(boxSpec);
        escaped->show();
        QTest::keyClick(escaped.get(), Qt::Key_Escape);
        EXPECT_FALSE(escaped->isVisible());
        // Esc answers Cancel where the set has one and the last button otherwise: No for YesNo,
        // Ignore for AbortRetryIgnore, Ok for Ok.
        EXPECT_EQ(QtDialogs::messageBoxAnswer(*escaped, c.buttons), c.escape) << "Esc";
        const auto closed = QtDialogs::makeMessageBox(boxSpec);
        closed->show();
        closed->close();
        // Closing the window answers the same as Esc.
        EXPECT_EQ(QtDialogs::messageBoxAnswer(*closed, c.buttons), c.escape) << "close box";
    }
}

TEST(QtDialogsTest, plainBox_showsTitleIconAndTextBrokenAtCarriageReturns_withTheChosenDefault)
{
    // defaultButton counts from 1, so in the YesNo set 1 is Yes and 2 is No.
    for (int defaultButton = 1; defaultButton <= 2; ++defaultButton) {
        const MessageBoxSpec boxSpec{QStringLiteral("Prima riga\rSeconda <b>riga</b>\r\nTerza"),
                                  QStringLiteral("Cancellazione"), Icon::Critical, Buttons::YesNo, defaultButton};
        const auto box = QtDialogs::makeMessageBox(boxSpec);
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Cancellazione"));
        // A lone carriage return and a CR LF pair each become one newline. With the plain text
        // format, the <b> tags show as written.
        EXPECT_EQ(box->text(), QStringLiteral("Prima riga\nSeconda <b>riga</b>\nTerza"));
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        const QList<QPushButton *> buttons = buttonsInOrder(*box, Buttons::YesNo);
        EXPECT_EQ(box->defaultButton(), buttons[defaultButton - 1]) << "default " << defaultButton;

        box->show();
        QTest::keyClick(box.get(), Qt::Key_Return);
        EXPECT_EQ(QtDialogs::messageBoxAnswer(*box, Buttons::YesNo), defaultButton == 1 ? Answer::Yes : Answer::No);
    }
}

TEST(QtDialogsTest, inputBox_maskedOrPlain_answersTheTypedTextOrNothingWhenCancelled)
{
    // The same steps run once with the text masked and once in plain view.
    for (const bool masked : {true, false}) {
        SCOPED_TRACE(masked ? "masked" : "plain");
        const auto box = QtDialogs::makeInputBox(QStringLiteral("Inserisci la password\rper il database"),
                                                 QStringLiteral("Password"), QStringLiteral("vecchia"), masked);
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Password"));
        EXPECT_EQ(box->labelText(), QStringLiteral("Inserisci la password\nper il database"));
        box->show();
        auto *edit = box->findChild<QLineEdit *>();
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->echoMode(), masked ? QLineEdit::Password : QLineEdit::Normal);
        EXPECT_EQ(edit->text(), QStringLiteral("vecchia"));
        edit->clear();
        // The trailing newline presses Return and accepts the box. The accented letter and the
        // curly apostrophe come back unchanged.
        typeText(edit, QStringLiteral("Però’1\n"));
        EXPECT_EQ(QtDialogs::inputBoxAnswer(*box), QStringLiteral("Però’1"));

        const auto cancelled = QtDialogs::makeInputBox(QStringLiteral("?"), QStringLiteral("P"), {}, masked);
        cancelled->show();
        typeText(cancelled->findChild<QLineEdit *>(), QStringLiteral("x"));
        QTest::keyClick(cancelled.get(), Qt::Key_Escape);
        // Cancelling gives no value at all, not the text typed before Esc.
        EXPECT_EQ(QtDialogs::inputBoxAnswer(*cancelled), std::nullopt);
    }
}

TEST(QtDialogsTest, inputBox_acceptedEmpty_answersAnEmptyText)
{
    const auto box = QtDialogs::makeInputBox(QStringLiteral("?"), QStringLiteral("P"), {}, true);
    box->show();
    // Accepting with nothing typed gives an empty text, which differs from the empty optional of a
    // cancel.
    box->accept();
    const auto answer = QtDialogs::inputBoxAnswer(*box);
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(answer->isEmpty());
}

TEST(QtDialogsTest, openFile_choosesOneExistingFileInTheFolder_andAnswersNothingWhenCancelled)
{
    QTemporaryDir dir;
    // canonicalPath resolves any links in the temporary folder's path, so it compares equal to the
    // canonical form of what the dialog reports.
    const QString folder = QDir(dir.path()).canonicalPath();
    const QString path = folder + QStringLiteral("/Report.db");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    const auto dialog = QtDialogs::makeOpenFile(QStringLiteral("Scegli il database"), folder,
                                                QStringLiteral("Database (*.db)"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Scegli il database"));
    EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), folder);
    EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("Database (*.db)")});
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
    dialog->show();
    dialog->selectFile(path);
    QTest::keyClick(dialog.get(), Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    // The answer is the full path of the selected file.
    EXPECT_EQ(QtDialogs::openFileAnswer(*dialog), path);

    const auto cancelled = QtDialogs::makeOpenFile(QStringLiteral("Apri"), folder, {});
    cancelled->show();
    cancelled->selectFile(path);
    QTest::keyClick(cancelled.get(), Qt::Key_Escape);
    // A cancelled dialog answers an empty string even though a file was selected.
    EXPECT_EQ(QtDialogs::openFileAnswer(*cancelled), QString());
}
