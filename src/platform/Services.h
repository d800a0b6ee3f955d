#pragma once

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Feedback.h"
#include "platform/Forms.h"
#include "platform/Launcher.h"
#include "platform/Printing.h"
#include "platform/ProgramEnd.h"
#include "platform/ProgramFolder.h"

namespace orvia::platform {

// The platform half of the application context: what every window asks the
// desktop for. Production and tests each build one over their own objects.
struct Services
{
    Dialogs &dialogs;
    Launcher &launcher;
    Printing &printing;
    Feedback &feedback;
    Clock &clock;
    ProgramEnd &programEnd;
    ProgramFolder &folder;
    Forms &forms;
};

} // namespace orvia::platform
