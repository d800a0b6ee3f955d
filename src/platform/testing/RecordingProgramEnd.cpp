/*
 * Counts each end, runs the close callbacks, then throws instead of exiting.
 */
#include "platform/testing/RecordingProgramEnd.h"

namespace orvia::platform::testing {

void RecordingProgramEnd::end()
{
    ++m_ends;
    runCallbacks();
    throw ProgramEnded();
}

} // namespace orvia::platform::testing
