#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace orvia::bench {

// Times a stretch of one run, so that a run can leave out what the user does
// not wait for (making its data, closing its windows).
class Stopwatch
{
public:
    Stopwatch() : m_start(std::chrono::steady_clock::now()) {}
    double seconds() const
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
    }

private:
    std::chrono::steady_clock::time_point m_start;
};

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    const auto middle = values.begin() + values.size() / 2;
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// What a user waits for, timed side by side with its baseline, the plainest
// program doing the same work. Each iteration runs the baseline and then the
// work, so that the load of a shared machine weighs on both alike; each
// returns the seconds of its own run. The benchmark's time is the work's
// (register it with UseManualTime()); the counters give the medians of both in
// milliseconds and their ratio, the figure that compares from run to run.
template <typename Work, typename Baseline>
void timeSideBySide(benchmark::State &state, Work work, Baseline baseline)
{
    std::vector<double> works;
    std::vector<double> baselines;
    for (auto _ : state) {
        baselines.push_back(baseline());
        works.push_back(work());
        state.SetIterationTime(works.back());
    }
    const double workMedian = median(works);
    const double baselineMedian = median(baselines);
    state.counters["ms"] = workMedian * 1e3;
    state.counters["baseline_ms"] = baselineMedian * 1e3;
    state.counters["ratio"] = baselineMedian > 0 ? workMedian / baselineMedian : 0;
}

// A wait without a baseline: its median in milliseconds beside the mean.
template <typename Work> void timeAlone(benchmark::State &state, Work work)
{
    std::vector<double> works;
    for (auto _ : state) {
        works.push_back(work());
        state.SetIterationTime(works.back());
    }
    state.counters["ms"] = median(works) * 1e3;
}

} // namespace orvia::bench
