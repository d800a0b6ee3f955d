#pragma once

#include <functional>
#include <vector>

namespace orvia::platform {

// Ending the program at once, from anywhere, also from inside nested modal
// windows. It runs no window's unload work, so that no window asks or stores
// anything on the way out: only the close callbacks registered here (closing
// the database connection, for one).
class ProgramEnd
{
public:
    virtual ~ProgramEnd() = default;

    // Runs in registration order when the program ends.
    void atEnd(std::function<void()> callback);

    [[noreturn]] virtual void end() = 0;

protected:
    // Each callback once; a failing one does not stop the others.
    void runCallbacks();

private:
    std::vector<std::function<void()>> m_callbacks;
};

// Runs the callbacks, flushes the standard streams and leaves the process.
class ProcessEnd : public ProgramEnd
{
public:
    [[noreturn]] void end() override;
};

} // namespace orvia::platform
