/*
 * Answers the program's boxes from a queue the test fills. Each expect* call queues a kind of box,
 * what its title or text must hold, and the answer to give. Each box shown is checked in answer
 * against the front of the queue, recorded, and given that answer. A box nobody expected, or one
 * that does not fit, fails the test and gets the answer of escaping it. The destructor fails for
 * every queued answer no box used, and failOnBoxesStillWaiting fails for boxes that windows held
 * back and never showed.
 */
#include "platform/testing/ScriptedDialogs.h"

#include "platform/Form.h"

#include <QApplication>
#include <QDialog>
#include <QMetaObject>
#include <QPointer>

#include <gtest/gtest.h>

namespace orvia::platform::testing {

QString toString(BoxKind kind)
{
    switch (kind) {
    case BoxKind::Message:
        return QStringLiteral("message box");
    case BoxKind::Extended:
        return QStringLiteral("extended box");
    case BoxKind::Input:
        return QStringLiteral("input box");
    case BoxKind::OpenFile:
        return QStringLiteral("open-file dialog");
    }
    // Reached only for a value outside the enumerators.
    return {};
}

namespace {

QString describe(const BoxRecord &box)
{
    return toString(box.kind) + QStringLiteral(" titled \"") + box.title + QStringLiteral("\" saying \"")
        + box.text + QLatin1Char('"');
}

// Why the queued answer does not fit the box; empty when it does.
QString mismatch(BoxKind kind, const BoxMatch &match, const BoxRecord &box)
{
    // Checked in the order kind, title, text, so the reason names the first difference.
    if (kind != box.kind)
        return QStringLiteral("the next answer is queued for the ") + toString(kind);
    if (match.title && *match.title != box.title)
        return QStringLiteral("the next answer expected the title \"") + *match.title + QLatin1Char('"');
    // Contains, not equals, so a match may name only part of a long text.
    if (match.textContains && !box.text.contains(*match.textContains))
        return QStringLiteral("the next answer expected a text containing \"") + *match.textContains
            + QLatin1Char('"');
    return {};
}

} // namespace

ScriptedDialogs::~ScriptedDialogs()
{
    verifyAllUsed();
}

ScriptedDialogs &ScriptedDialogs::expectMessageBox(int answer, BoxMatch match)
{
    m_queue.push_back({BoxKind::Message, std::move(match), answer, std::nullopt});
    return *this;
}

ScriptedDialogs &ScriptedDialogs::expectExtendedBox(int answer, BoxMatch match)
{
    m_queue.push_back({BoxKind::Extended, std::move(match), answer, std::nullopt});
    return *this;
}

ScriptedDialogs &ScriptedDialogs::expectInput(std::optional<QString> text, BoxMatch match)
{
    // Input and open-file boxes answer with the text; inputBox and openFile never return the
    // number.
    m_queue.push_back({BoxKind::Input, std::move(match), 0, std::move(text)});
    return *this;
}

ScriptedDialogs &ScriptedDialogs::expectOpenFile(QString path, BoxMatch match)
{
    m_queue.push_back({BoxKind::OpenFile, std::move(match), 0, std::move(path)});
    return *this;
}

const BoxRecord &ScriptedDialogs::last() const
{
    // Asking for the last box before any was shown fails the test and gives a record with empty
    // fields rather than a dangling reference.
    static const BoxRecord none;
    if (m_records.empty()) {
        ADD_FAILURE() << "no box was shown";
        return none;
    }
    return m_records.back();
}

void ScriptedDialogs::verifyAllUsed()
{
    for (const Expected &expected : m_queue) {
        ADD_FAILURE() << "the answer queued for the " << toString(expected.kind).toStdString()
                      << (expected.match.title ? " titled \"" + expected.match.title->toStdString() + "\"" : "")
                      << " was never asked for";
    }
    // Cleared so that a later call, such as the destructor's, does not report the same answers
    // twice.
    m_queue.clear();
}

void ScriptedDialogs::failOnBoxesStillWaiting()
{
    const QStringList waiting = Form::boxesWaiting();
    if (waiting.isEmpty())
        return;
    // Records added from here on are the boxes the event processing brings up; they are listed in
    // the failure to show what became of the held-back ones.
    const size_t from = m_records.size();
    // What a box sets off may hold back another one in turn.
    for (int round = 0; round < 3 && !Form::boxesWaiting().isEmpty(); ++round)
        QCoreApplication::processEvents();
    QString shown;
    for (size_t i = from; i < m_records.size(); ++i)
        shown += QStringLiteral("\n  ") + describe(m_records[i]);
    // Fails whenever boxes were waiting at the start, even when the rounds above showed them all.
    ADD_FAILURE() << "the test ended with a box still waiting to be shown, in " << waiting.join(", ").toStdString()
                  << shown.toStdString();
    // Told once: what is still waiting now went with its window.
    Form::forgetBoxesWaiting();
}

std::optional<ScriptedDialogs::Expected> ScriptedDialogs::take(const BoxRecord &box)
{
    // An empty queue or a mismatch leaves the queue as it was, so the next box is checked against
    // the same answer.
    if (m_queue.empty()) {
        ADD_FAILURE() << "unexpected " << describe(box).toStdString();
        return std::nullopt;
    }
    const QString why = mismatch(m_queue.front().kind, m_queue.front().match, box);
    if (!why.isEmpty()) {
        ADD_FAILURE() << "unexpected " << describe(box).toStdString() << ": " << why.toStdString();
        return std::nullopt;
    }
    Expected expected = std::move(m_queue.front());
    m_queue.pop_front();
    return expected;
}

const BoxRecord &ScriptedDialogs::answer(BoxRecord box, int fallback, std::optional<QString> fallbackText)
{
    // Closed by a call queued before it shows: its loop delivers what was
    // waiting and what showing it brings, and no timer decides the end.
    const QPointer<QWidget> under = QApplication::activeWindow();
    {
        // Modal over the active window, so that window is blocked while the loop runs, as under a
        // real box.
        QDialog waiting(under);
        waiting.setObjectName(WaitingWindow);
        waiting.setModal(true);
        // Queued before exec, so it runs inside exec's loop after the events already waiting; a
        // direct call, made before exec, would not end the loop.
        QMetaObject::invokeMethod(&waiting, &QDialog::accept, Qt::QueuedConnection);
        waiting.exec();
    }
    // The window under the box is active again, as the desktop makes it.
    if (under && under->isVisible()) {
        under->activateWindow();
        QApplication::setActiveWindow(under);
    }
    const auto expected = take(box);
    // Runs before this box is recorded, so a box that whileShown brings up is recorded ahead of
    // this one.
    if (expected && expected->match.whileShown)
        expected->match.whileShown();
    box.expected = expected.has_value();
    // An expected answer of Esc, or no fitting expectation, takes the caller's fallback: what
    // escaping the box answers.
    box.answer = expected && expected->answer != Esc ? expected->answer : fallback;
    // An expected box gives its queued text even when that text is nullopt, which is how a
    // cancelled input box answers.
    box.textAnswer = expected ? expected->textAnswer : std::move(fallbackText);
    m_records.push_back(std::move(box));
    return m_records.back();
}

int ScriptedDialogs::messageBox(const MessageBoxSpec &boxSpec)
{
    BoxRecord box;
    box.kind = BoxKind::Message;
    box.title = boxSpec.title;
    box.text = boxSpec.text;
    box.buttons = boxSpec.buttons;
    box.icon = boxSpec.icon;
    box.defaultButton = boxSpec.defaultButton;
    const QList<int> answers = answersOf(boxSpec.buttons);
    // Escaping a plain box answers Cancel when the box has one and its last button otherwise, as
    // QtDialogs::messageBoxAnswer does for a box closed without a button.
    return answer(std::move(box), answers.contains(Answer::Cancel) ? Answer::Cancel : answers.last(), {}).answer;
}

int ScriptedDialogs::extendedBox(const ExtendedBoxSpec &boxSpec)
{
    BoxRecord box;
    box.kind = BoxKind::Extended;
    box.title = boxSpec.title;
    box.text = boxSpec.text;
    box.captions = boxSpec.captions;
    box.iconNumber = boxSpec.icon;
    box.defaultButton = boxSpec.defaultIndex;
    return answer(std::move(box), extendedEscapeAnswer(boxSpec), {}).answer;
}

std::optional<QString> ScriptedDialogs::inputBox(const QString &prompt, const QString &title,
                                                 const QString &defaultText, bool masked, QWidget *)
{
    BoxRecord box;
    box.kind = BoxKind::Input;
    box.title = title;
    box.text = prompt;
    box.defaultText = defaultText;
    box.masked = masked;
    // The fallback is nullopt, so an unexpected input box reads as cancelled.
    return answer(std::move(box), 0, std::nullopt).textAnswer;
}

QString ScriptedDialogs::openFile(const QString &title, const QString &folder, const QString &filter, QWidget *)
{
    BoxRecord box;
    box.kind = BoxKind::OpenFile;
    box.title = title;
    box.folder = folder;
    box.filter = filter;
    // An unexpected dialog gives an empty path, as a cancelled one does.
    return answer(std::move(box), 0, QString()).textAnswer.value_or(QString());
}

} // namespace orvia::platform::testing
