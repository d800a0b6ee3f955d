#pragma once

namespace orvia::platform {

// The hourglass while an object lives. Restoring clears every override
// cursor however many are stacked, so nested or forgotten ones never leave
// the hourglass behind.
class BusyCursor
{
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;

    // The default pointer again, whatever was set before.
    static void restore();
};

} // namespace orvia::platform
