#include "platform/testing/RecordingLauncher.h"

namespace orvia::platform::testing {

bool RecordingLauncher::add(Launch launch)
{
    m_launches.push_back(std::move(launch));
    return m_succeeds;
}

bool RecordingLauncher::openText(const QString &path)
{
    return add({Kind::Text, path, {}, {}});
}

bool RecordingLauncher::openDocument(const QString &path)
{
    return add({Kind::Document, path, {}, {}});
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
