/*
 * Counts set-ups and answers them as told. A print either fails with the set reason, which
 * lastError then gives, or records the window's objectName.
 */
#include "platform/testing/RecordingPrinting.h"

#include <QWidget>

namespace orvia::platform::testing {

bool RecordingPrinting::setup(QWidget *)
{
    ++m_setups;
    return m_setupAnswer;
}

bool RecordingPrinting::printWindow(QWidget *window)
{
    m_error = m_failure;
    if (!m_failure.isEmpty())
        return false;
    m_printed.append(window ? window->objectName() : QString());
    return true;
}

} // namespace orvia::platform::testing
