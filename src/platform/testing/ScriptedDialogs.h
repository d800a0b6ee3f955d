#pragma once

#include "platform/Dialogs.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace orvia::platform::testing {

enum class BoxKind { Message, Extended, Input, OpenFile };

// What a box was asked to show, and what it answered.
struct BoxRecord
{
    BoxKind kind = BoxKind::Message;
    QString title;
    QString text;          // the message, the extended text, the input prompt
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    int iconNumber = -1;   // extended box: 0..47
    int defaultButton = 1; // message box: 1-based; extended box: 0-based index
    QStringList captions;  // extended box
    QString defaultText;   // input box
    bool masked = false;   // input box
    QString folder;        // open-file dialog
    QString filter;        // open-file dialog
    int answer = 0;                      // message and extended box
    std::optional<QString> textAnswer;   // input box, open-file dialog
    bool expected = true;
};

// Optional checks on the box an answer is meant for: its exact title and a
// piece of its text; and what happens while that box waits for the user, such
// as another program's commit between a question and its answer.
struct BoxMatch
{
    std::optional<QString> title;
    std::optional<QString> textContains;
    std::function<void()> whileShown;
};

// Dialogs that answer from answers queued in advance, in the order the boxes
// come. A box nobody expected, or one of another kind or not matching, fails
// the running test (naming its title and text) and answers like its last or
// cancel button. Every box is recorded. At destruction, answers left unused
// fail the test.
// Each box waits for its answer as a real box does: a modal window of its own
// is shown and an event loop runs until it closes, so what happens to the
// program while a real box waits happens too (events delivered, keys typed
// ahead dropped by the blocked windows, an open menu closed, the focus taken
// from the window).
class ScriptedDialogs : public Dialogs
{
public:
    // A queued answer that leaves a message or extended box as Esc does: the
    // box answers what it answers to Esc and to its close box.
    static constexpr int Esc = -1;
    // The object name of the modal window a box shows while it waits.
    static inline const QString WaitingWindow = QStringLiteral("ScriptedBox");

    ~ScriptedDialogs() override;

    ScriptedDialogs &expectMessageBox(int answer, BoxMatch match = {});
    ScriptedDialogs &expectExtendedBox(int answer, BoxMatch match = {});
    ScriptedDialogs &expectInput(std::optional<QString> text, BoxMatch match = {});
    ScriptedDialogs &expectOpenFile(QString path, BoxMatch match = {});

    const std::vector<BoxRecord> &records() const { return m_records; }
    // The last box shown; fails the test when none was.
    const BoxRecord &last() const;
    qsizetype pendingAnswers() const { return qsizetype(m_queue.size()); }
    // Fails the test for each answer left unused, then forgets them.
    void verifyAllUsed();
    // Fails the test when a window still holds back a box for its event to
    // end (Form::tellAfterEvent): the test ended before it could see the
    // box, which it did not expect there, whatever it says. The boxes are
    // shown then, while their windows are there, so that the failure names
    // each; then they are forgotten, told once.
    void failOnBoxesStillWaiting();

    int messageBox(const MessageBoxSpec &boxSpec) override;
    int extendedBox(const ExtendedBoxSpec &boxSpec) override;
    std::optional<QString> inputBox(const QString &prompt, const QString &title,
                                    const QString &defaultText = {}, bool masked = false,
                                    QWidget *parent = nullptr) override;
    QString openFile(const QString &title, const QString &folder, const QString &filter,
                     QWidget *parent = nullptr) override;

private:
    struct Expected
    {
        BoxKind kind;
        BoxMatch match;
        int answer = 0;
        std::optional<QString> textAnswer;
    };

    // Takes the queued answer for the box, or fails the test and answers nullopt.
    std::optional<Expected> take(const BoxRecord &box);
    // Records the box with its queued answer, or with the fallback when none
    // fits; the fallback is also what Esc answers.
    const BoxRecord &answer(BoxRecord box, int fallback, std::optional<QString> fallbackText);

    std::deque<Expected> m_queue;
    std::vector<BoxRecord> m_records;
};

QString toString(BoxKind kind);

} // namespace orvia::platform::testing
