/*
 * Checks ScriptedDialogs, which answers each dialog request from a queue of expected answers and
 * records every box asked for. Each expect call adds one answer for one kind of box, optionally
 * with a match on title or text and a callback. A request takes the front answer only when both
 * kind and match fit. Otherwise it fails the test non-fatally and gives the answer of cancelling
 * or of the last button. Answers still queued fail the test when the object is destroyed.
 */
#include "platform/testing/ScriptedDialogs.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace orvia::platform;
using orvia::platform::testing::BoxKind;
using orvia::platform::testing::ScriptedDialogs;

namespace {

MessageBoxSpec question(const QString &title, const QString &text)
{
    // Every question built here has the YesNo buttons with the second as default, so its
    // last-button answer is No.
    return MessageBoxSpec{text, title, Icon::Critical, Buttons::YesNo, 2, nullptr};
}

} // namespace

TEST(ScriptedDialogsTest, answersInTheQueuedOrder_andRecordsEveryBox)
{
    ScriptedDialogs dialogs;
    // The expect calls chain on the same object, and their answers are taken in this order.
    dialogs.expectMessageBox(Answer::Yes, {.title = QStringLiteral("Cancellazione")})
        .expectExtendedBox(Answer::Cancel)
        .expectInput(QStringLiteral("segreta"))
        .expectOpenFile(QStringLiteral("/tmp/a.db"));

    EXPECT_EQ(dialogs.messageBox(question(QStringLiteral("Cancellazione"), QStringLiteral("Vuoi?"))), Answer::Yes);
    // The extended spec gives title, text, captions, default button and icon number, and the
    // record reads back 1 and 18.
    EXPECT_EQ(dialogs.extendedBox({QStringLiteral("T"), QStringLiteral("a\rb"),
                                   {QStringLiteral("Uno"), QStringLiteral("Due"), QStringLiteral("Tre")}, 1, 18}),
              Answer::Cancel);
    EXPECT_EQ(dialogs.inputBox(QStringLiteral("Password"), QStringLiteral("P"), {}, true), QStringLiteral("segreta"));
    EXPECT_EQ(dialogs.openFile(QStringLiteral("Apri"), QStringLiteral("/tmp"), QStringLiteral("*.db")),
              QStringLiteral("/tmp/a.db"));

    // There is one record per request, in the order asked, whatever the kind.
    ASSERT_EQ(dialogs.records().size(), 4u);
    const auto &box = dialogs.records()[0];
    EXPECT_EQ(box.kind, BoxKind::Message);
    EXPECT_EQ(box.title, QStringLiteral("Cancellazione"));
    EXPECT_EQ(box.text, QStringLiteral("Vuoi?"));
    EXPECT_EQ(box.icon, Icon::Critical);
    EXPECT_EQ(box.buttons, Buttons::YesNo);
    EXPECT_EQ(box.defaultButton, 2);
    const auto &extended = dialogs.records()[1];
    EXPECT_EQ(extended.captions.size(), 3);
    EXPECT_EQ(extended.iconNumber, 18);
    EXPECT_EQ(extended.defaultButton, 1);
    EXPECT_TRUE(dialogs.records()[2].masked);
    EXPECT_EQ(dialogs.records()[3].filter, QStringLiteral("*.db"));
    // All four queued answers were used.
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
}

TEST(ScriptedDialogsTest, unexpectedMessageBox_failsNamingItsTitleAndText_andAnswersTheLastButton)
{
    ScriptedDialogs dialogs;
    int answer = 0;
    // With nothing queued, the failure names the box's title and text, and the YesNo box answers
    // No, its last button.
    EXPECT_NONFATAL_FAILURE(answer = dialogs.messageBox(question(QStringLiteral("Attenzione"), QStringLiteral("Sicuro?"))),
                            "titled \"Attenzione\" saying \"Sicuro?\"");
    EXPECT_EQ(answer, Answer::No);
    // The record marks the box as not expected.
    EXPECT_FALSE(dialogs.last().expected);
}

TEST(ScriptedDialogsTest, unexpectedBoxes_answerCancelOrTheLastButton)
{
    ScriptedDialogs dialogs;
    std::optional<QString> typed = QStringLiteral("x");
    QString file = QStringLiteral("x");
    int extended = 0;
    int okCancel = 0;
    // Unexpected input boxes give no value and open-file dialogs an empty path, as a cancel would.
    // The extended box with A and B answers No, and the OkCancel box answers Cancel.
    EXPECT_NONFATAL_FAILURE(typed = dialogs.inputBox(QStringLiteral("?"), QStringLiteral("Domanda")), "input box");
    EXPECT_NONFATAL_FAILURE(file = dialogs.openFile(QStringLiteral("Apri"), {}, {}), "open-file dialog");
    EXPECT_NONFATAL_FAILURE(extended = dialogs.extendedBox({QStringLiteral("E"), QStringLiteral("t"),
                                                            {QStringLiteral("A"), QStringLiteral("B")}}),
                            "extended box");
    EXPECT_NONFATAL_FAILURE(okCancel = dialogs.messageBox({QStringLiteral("t"), QStringLiteral("M"), Icon::None,
                                                           Buttons::OkCancel}),
                            "message box");
    EXPECT_EQ(typed, std::nullopt);
    EXPECT_EQ(file, QString());
    EXPECT_EQ(extended, Answer::No);
    EXPECT_EQ(okCancel, Answer::Cancel);
}

TEST(ScriptedDialogsTest, answerQueuedForAnotherKindOrTitle_failsAndStaysQueued)
{
    ScriptedDialogs dialogs;
    dialogs.expectExtendedBox(Answer::Yes).expectMessageBox(Answer::Yes, {.title = QStringLiteral("Giusto")});
    // The front answer is for an extended box, so this message box request fails, consumes nothing
    // and leaves both answers queued.
    EXPECT_NONFATAL_FAILURE(dialogs.messageBox(question(QStringLiteral("Giusto"), QStringLiteral("t"))),
                            "the next answer is queued for the extended box");
    EXPECT_EQ(dialogs.pendingAnswers(), 2);
    dialogs.extendedBox({QStringLiteral("E"), QStringLiteral("t"), {QStringLiteral("A")}});
    // A message box with the wrong title also fails without taking the answer, which the right
    // title then receives.
    EXPECT_NONFATAL_FAILURE(dialogs.messageBox(question(QStringLiteral("Sbagliato"), QStringLiteral("t"))),
                            "expected the title \"Giusto\"");
    EXPECT_EQ(dialogs.messageBox(question(QStringLiteral("Giusto"), QStringLiteral("t"))), Answer::Yes);
}

TEST(ScriptedDialogsTest, textMatcher_checksAPieceOfTheText)
{
    ScriptedDialogs dialogs;
    // textContains matches when the text holds the piece anywhere: "altro" fails and "la password
    // errata" passes.
    dialogs.expectMessageBox(Answer::Ok, {.textContains = QStringLiteral("password")});
    EXPECT_NONFATAL_FAILURE(dialogs.messageBox(question(QStringLiteral("t"), QStringLiteral("altro"))),
                            "containing \"password\"");
    EXPECT_EQ(dialogs.messageBox(question(QStringLiteral("t"), QStringLiteral("la password errata"))), Answer::Ok);
}

TEST(ScriptedDialogsTest, whileShown_runsOnlyWhileItsOwnBoxWaits_beforeItAnswers)
{
    ScriptedDialogs dialogs;
    QStringList happened;
    // whileShown runs inside the request it belongs to, after the request starts and before the
    // answer returns. The second box has none, so nothing is added for it.
    dialogs.expectMessageBox(Answer::Yes, {.whileShown = [&] { happened << QStringLiteral("first box up"); }})
        .expectMessageBox(Answer::No);
    happened << QStringLiteral("asked");
    EXPECT_EQ(dialogs.messageBox(question(QStringLiteral("t"), QStringLiteral("uno"))), Answer::Yes);
    happened << QStringLiteral("answered");
    EXPECT_EQ(dialogs.messageBox(question(QStringLiteral("t"), QStringLiteral("due"))), Answer::No);
    EXPECT_EQ(happened, (QStringList{QStringLiteral("asked"), QStringLiteral("first box up"),
                                     QStringLiteral("answered")}));
}

TEST(ScriptedDialogsTest, unusedAnswers_failAtDestruction)
{
    // The dialogs object is destroyed at the end of this block, and its unused answer fails the
    // test, naming the title it was queued with.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dialogs;
            dialogs.expectMessageBox(Answer::Yes, {.title = QStringLiteral("Mai visto")});
        },
        "titled \"Mai visto\" was never asked for");
}
