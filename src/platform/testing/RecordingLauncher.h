#pragma once

#include "platform/Launcher.h"

#include <vector>

namespace orvia::platform::testing {

// Records what the program asked to start; starts nothing.
class RecordingLauncher : public Launcher
{
public:
    enum class Kind { Text, Document, Calculator, Mail };
    struct Launch
    {
        Kind kind;
        QString path;    // text and document
        QString address; // mail
        QString subject; // mail
    };

    bool openText(const QString &path) override;
    bool openDocument(const QString &path) override;
    bool startCalculator() override;
    bool openMail(const QString &address, const QString &subject) override;

    const std::vector<Launch> &launches() const { return m_launches; }
    // What every call answers (true unless set otherwise).
    void setSucceeds(bool succeeds) { m_succeeds = succeeds; }

private:
    bool add(Launch launch);

    std::vector<Launch> m_launches;
    bool m_succeeds = true;
};

} // namespace orvia::platform::testing
