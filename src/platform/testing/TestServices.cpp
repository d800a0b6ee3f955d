#include "platform/testing/TestServices.h"

namespace orvia::platform::testing {

TestServices::TestServices()
    : folder(dir.path())
    , services{dialogs, launcher, printing, feedback, clock, programEnd, folder, forms}
{
}

// Windows go before the doubles they may still call while closing; a box
// still waiting for its event to end is shown before them.
TestServices::~TestServices()
{
    dialogs.failOnBoxesStillWaiting();
    forms.unloadAll();
}

} // namespace orvia::platform::testing
