#pragma once

#include "platform/ProgramEnd.h"

#include <stdexcept>

namespace orvia::platform::testing {

// Thrown where the program would have ended.
class ProgramEnded : public std::runtime_error
{
public:
    ProgramEnded() : std::runtime_error("the program ended") {}
};

// Runs the close callbacks, counts the call and throws ProgramEnded.
class RecordingProgramEnd : public ProgramEnd
{
public:
    [[noreturn]] void end() override;
    int ends() const { return m_ends; }

private:
    int m_ends = 0;
};

} // namespace orvia::platform::testing
