#pragma once

#include "platform/Services.h"
#include "platform/testing/CountingFeedback.h"
#include "platform/testing/FixedClock.h"
#include "platform/testing/RecordingLauncher.h"
#include "platform/testing/RecordingPrinting.h"
#include "platform/testing/RecordingProgramEnd.h"
#include "platform/testing/ScriptedDialogs.h"

#include <QTemporaryDir>

namespace orvia::platform::testing {

// Every platform service as a test double, over a fresh temporary program
// folder. Members are public so a test scripts them directly:
//     TestServices t; t.dialogs.expectMessageBox(Answer::Yes);
//     FrmPeso window(t.services);
class TestServices
{
public:
    TestServices();
    ~TestServices();

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    RecordingLauncher launcher;
    RecordingPrinting printing;
    CountingFeedback feedback;
    FixedClock clock;
    RecordingProgramEnd programEnd;
    ProgramFolder folder;
    Forms forms;
    Services services;
};

} // namespace orvia::platform::testing
