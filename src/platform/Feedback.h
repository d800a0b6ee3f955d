#pragma once

#include "platform/BusyCursor.h"

namespace orvia::platform {

// The beep of refused keys and commands.
class Feedback
{
public:
    virtual ~Feedback() = default;
    virtual void beep() = 0;
};

class SystemFeedback : public Feedback
{
public:
    void beep() override;
};

} // namespace orvia::platform
