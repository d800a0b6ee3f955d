#pragma once

#include <cstdint>

namespace orvia {

// Where the generator's reshuffle of the generic pool takes its numbers.
class RandomSource
{
public:
    virtual ~RandomSource() = default;
    // A number from 0 (included) to 1 (excluded).
    virtual double next() = 0;
};

// The program's own sequence: never seeded from the clock, so every run draws
// the same numbers one after the other, and the first generation after each
// start writes the same order on the same data. One object lives for the run.
class RunSequence : public RandomSource
{
public:
    double next() override;

private:
    // A 24-bit linear congruential sequence with a fixed start.
    std::uint32_t m_state = 0x50000;
};

} // namespace orvia
