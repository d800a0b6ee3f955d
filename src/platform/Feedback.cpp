/*
 * Sends refused-key beeps to the application's system beep.
 */
#include "platform/Feedback.h"

#include <QApplication>

namespace orvia::platform {

void SystemFeedback::beep()
{
    QApplication::beep();
}

} // namespace orvia::platform
