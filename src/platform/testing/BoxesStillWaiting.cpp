/*
 * Clears the held-back boxes before each test; after it, fails the test when any remain, naming
 * what held them, then clears again.
 */
#include "platform/testing/BoxesStillWaiting.h"

#include "platform/Form.h"

namespace orvia::platform::testing {

void BoxesStillWaiting::OnTestStart(const ::testing::TestInfo &)
{
    Form::forgetBoxesWaiting();
}

void BoxesStillWaiting::OnTestEnd(const ::testing::TestInfo &)
{
    const QStringList waiting = Form::boxesWaiting();
    if (!waiting.isEmpty())
        ADD_FAILURE() << "the test ended with a box never shown, held back by " << waiting.join(", ").toStdString();
    Form::forgetBoxesWaiting();
}

} // namespace orvia::platform::testing
