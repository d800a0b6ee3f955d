#include "platform/testing/TestServices.h"

namespace orvia::platform::testing {

TestServices::TestServices()
    : folder(dir.path())
    , services{dialogs, launcher, printing, feedback, clock, programEnd, folder, forms}
{
}

// Windows go before the doubles they may still call while closing.
TestServices::~TestServices()
{
    forms.unloadAll();
}

} // namespace orvia::platform::testing
