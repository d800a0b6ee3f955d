/*
 * Supplies the run's fixed pseudo-random numbers.
 */
#include "menugen/RandomSource.h"

namespace orvia {

double RunSequence::next()
{
    m_state = (m_state * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFFu;
    // The mask keeps the state in 0..16777215, so dividing by 2^24 stays below 1.
    return static_cast<double>(m_state) / 16777216.0;
}

} // namespace orvia
