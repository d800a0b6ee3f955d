#pragma once

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace orvia::bench {

// The minor page faults of this process so far: pages the system had to map
// in, a cost that timings on a shared machine hide.
inline double minorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_minflt);
}

// Counts the minor page faults of the iterations of a benchmark that times
// its loop itself: made right before the loop, it gives the counter "minflt"
// per iteration when the benchmark ends. Stretches the benchmark leaves out of
// its time are left out with pause and resume.
class PageFaults
{
public:
    explicit PageFaults(benchmark::State &state) : m_state(state), m_start(minorFaults()) {}
    ~PageFaults()
    {
        m_state.counters["minflt"] =
            benchmark::Counter(minorFaults() - m_start - m_left, benchmark::Counter::kAvgIterations);
    }
    PageFaults(const PageFaults &) = delete;
    PageFaults &operator=(const PageFaults &) = delete;

    void pause()
    {
        m_state.PauseTiming();
        m_pausedAt = minorFaults();
    }
    void resume()
    {
        m_left += minorFaults() - m_pausedAt;
        m_state.ResumeTiming();
    }

private:
    benchmark::State &m_state;
    double m_start;
    double m_pausedAt = 0;
    double m_left = 0;
};

} // namespace orvia::bench
