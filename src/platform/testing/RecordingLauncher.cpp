/*
 * Records each launch and answers with the success that was set. An opening is passed on to
 * another launcher, held until endOpenings, or given its outcome at once, in that order of
 * preference.
 */
#include "platform/testing/RecordingLauncher.h"

#include <utility>

namespace orvia::platform::testing {

bool RecordingLauncher::add(Launch launch)
{
    m_launches.push_back(std::move(launch));
    return m_succeeds;
}

void RecordingLauncher::open(Kind kind, const QString &path, Outcome outcome)
{
    // Recorded even when passed on, so launches() also lists what the real launcher opened.
    const bool opened = add({kind, path, {}, {}});
    if (m_passTo) {
        if (kind == Kind::Text)
            m_passTo->openText(path, std::move(outcome));
        else
            m_passTo->openDocument(path, std::move(outcome));
    } else if (m_holding) {
        // Stored with the answer of that moment, so a later setSucceeds does not change it.
        m_held.push_back({std::move(outcome), opened});
    } else if (outcome) {
        outcome(opened);
    }
}

void RecordingLauncher::endOpenings()
{
    m_holding = false;
    // std::exchange empties the list first, so outcomes that open again do not change the list
    // being walked.
    for (const Held &held : std::exchange(m_held, {}))
        if (held.outcome)
            held.outcome(held.opened);
}

void RecordingLauncher::openText(const QString &path, Outcome outcome)
{
    open(Kind::Text, path, std::move(outcome));
}

void RecordingLauncher::openDocument(const QString &path, Outcome outcome)
{
    open(Kind::Document, path, std::move(outcome));
}

bool RecordingLauncher::startCalculator()
{
    return add({Kind::Calculator, {}, {}, {}});
}

bool RecordingLauncher::openMail(const QString &address, const QString &subject)
{
    return add({Kind::Mail, {}, address, subject});
}

} // namespace orvia::platform::testing
