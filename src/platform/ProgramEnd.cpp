#include "platform/ProgramEnd.h"

#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace orvia::platform {

void ProgramEnd::atEnd(std::function<void()> callback)
{
    m_callbacks.push_back(std::move(callback));
}

void ProgramEnd::runCallbacks()
{
    // Taken out first so a callback that ends the program again runs nothing twice.
    const auto callbacks = std::exchange(m_callbacks, {});
    for (const auto &callback : callbacks) {
        try {
            callback();
        } catch (const std::exception &error) {
            qWarning("Chiusura: %s", error.what());
        }
    }
}

void ProcessEnd::end()
{
    runCallbacks();
    // Every file is written whole when its writer returns and the callbacks
    // closed the databases; leaving at once keeps the windows' unload work
    // and Qt's teardown inside nested modal loops from running.
    std::fflush(nullptr);
    std::_Exit(EXIT_SUCCESS);
}

} // namespace orvia::platform
