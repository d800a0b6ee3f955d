/*
 * Maps dialog button sets and button indexes to the numeric answers, and normalises box text line
 * breaks.
 */
#include "platform/Dialogs.h"

#include <QList>

namespace orvia::platform {

QList<int> answersOf(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
        return {Answer::Ok};
    case Buttons::OkCancel:
        return {Answer::Ok, Answer::Cancel};
    case Buttons::AbortRetryIgnore:
        return {Answer::Abort, Answer::Retry, Answer::Ignore};
    case Buttons::YesNoCancel:
        return {Answer::Yes, Answer::No, Answer::Cancel};
    case Buttons::YesNo:
        return {Answer::Yes, Answer::No};
    case Buttons::RetryCancel:
        return {Answer::Retry, Answer::Cancel};
    }
    // Reached only for a value outside the enum's cases.
    return {Answer::Ok};
}

int extendedAnswer(int buttonIndex)
{
    static constexpr int answers[] = {Answer::Yes, Answer::No, Answer::Cancel};
    // The index is clamped: -1 answers Yes, 5 answers Cancel.
    return answers[qBound(0, buttonIndex, 2)];
}

int extendedEscapeAnswer(int buttonCount)
{
    // The count is clamped to 1..3 and its last index taken: two buttons answer No (7), zero
    // captions answer Yes (6).
    return extendedAnswer(qBound(1, buttonCount, 3) - 1);
}

int extendedEscapeAnswer(const ExtendedBoxSpec &boxSpec)
{
    return boxSpec.escapeAnswer.value_or(extendedEscapeAnswer(int(boxSpec.captions.size())));
}

QString boxText(QString text)
{
    // CR LF goes first; replacing lone CR first would turn each CR LF into two breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace orvia::platform
