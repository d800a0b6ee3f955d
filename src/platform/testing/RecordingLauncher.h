#pragma once

#include "platform/Launcher.h"

#include <vector>

namespace orvia::platform::testing {

// Records what the program asked to start; starts nothing unless told to
// pass the openings on.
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

    void openText(const QString &path, Outcome outcome) override;
    void openDocument(const QString &path, Outcome outcome) override;
    bool startCalculator() override;
    bool openMail(const QString &address, const QString &subject) override;

    const std::vector<Launch> &launches() const { return m_launches; }
    // What every call comes to (success unless set otherwise). An opening
    // tells its outcome before it returns, unless held.
    void setSucceeds(bool succeeds) { m_succeeds = succeeds; }
    // The openings from now on keep their outcome, as openers still running,
    // until endOpenings tells them in the order the openings came.
    void holdOutcomes() { m_holding = true; }
    void endOpenings();
    // The openings from now on are recorded and then made by that launcher
    // (the real one), which tells their outcome.
    void passTo(Launcher &launcher) { m_passTo = &launcher; }

private:
    void open(Kind kind, const QString &path, Outcome outcome);
    bool add(Launch launch);

    std::vector<Launch> m_launches;
    struct Held
    {
        Outcome outcome;
        bool opened;
    };
    std::vector<Held> m_held;
    bool m_succeeds = true;
    bool m_holding = false;
    Launcher *m_passTo = nullptr;
};

} // namespace orvia::platform::testing
