/*
 * Counts beeps instead of sounding them, so a test can check how many were given.
 */
#pragma once

#include "platform/Feedback.h"

namespace orvia::platform::testing {

class CountingFeedback : public Feedback
{
public:
    void beep() override { ++m_beeps; }
    int beeps() const { return m_beeps; }
    void reset() { m_beeps = 0; }

private:
    int m_beeps = 0;
};

} // namespace orvia::platform::testing
