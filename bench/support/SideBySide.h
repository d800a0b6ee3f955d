#pragma once

#include "support/PageFaults.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <type_traits>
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

// One run of what is timed: its seconds and the minor page faults it took.
struct Measure
{
    double seconds = 0;
    double minorFaults = 0;
};

// Runs a stretch that answers its own seconds, counting its page faults in
// this process; one that answers a Measure (work done in a process of its
// own) gives its own count.
template <typename Run> Measure measured(Run run)
{
    if constexpr (std::is_same_v<std::invoke_result_t<Run>, Measure>) {
        return run();
    } else {
        const double before = minorFaults();
        const double seconds = run();
        return {seconds, minorFaults() - before};
    }
}

// The medians of one side's runs as counters: milliseconds and faults.
inline void countMedians(benchmark::State &state, const std::vector<Measure> &runs, const char *ms,
                         const char *faults)
{
    std::vector<double> seconds;
    std::vector<double> counts;
    for (const Measure &run : runs) {
        seconds.push_back(run.seconds);
        counts.push_back(run.minorFaults);
    }
    state.counters[ms] = median(seconds) * 1e3;
    state.counters[faults] = median(counts);
}

// Which side of a comparison runs first in each iteration.
enum class Order {
    BaselineFirst,
    // The baseline first, then the work first, and so on: neither side always
    // meets what the other left behind (its heap, the engine's caches).
    Alternating,
};

// What a user waits for, timed side by side with its baseline, the plainest
// program doing the same work. Each iteration runs both, the baseline first
// unless the order alternates, so that the load of a shared machine weighs on
// both alike; each returns the seconds of its own run (or a Measure). The
// benchmark's time is the work's (register it with UseManualTime()); the
// counters give the medians of both in milliseconds and their ratio, the
// figure that compares from run to run, and the medians of their minor page
// faults.
template <typename Work, typename Baseline>
void timeSideBySide(benchmark::State &state, Work work, Baseline baseline, Order order = Order::BaselineFirst)
{
    std::vector<Measure> works;
    std::vector<Measure> baselines;
    for (auto _ : state) {
        if (order == Order::Alternating && works.size() % 2 == 1) {
            works.push_back(measured(work));
            baselines.push_back(measured(baseline));
        } else {
            baselines.push_back(measured(baseline));
            works.push_back(measured(work));
        }
        state.SetIterationTime(works.back().seconds);
    }
    countMedians(state, works, "ms", "minflt");
    countMedians(state, baselines, "baseline_ms", "baseline_minflt");
    const double baselineMs = state.counters["baseline_ms"];
    state.counters["ratio"] = baselineMs > 0 ? state.counters["ms"] / baselineMs : 0;
}

// Something both sides of a comparison ask of the system, counted at each
// run (the file's locks, stats and reads): the medians as counters, the
// work's under `name`, the baseline's under "baseline_" + name, and their
// ratio under name + "_ratio". Counts, unlike times, do not depend on the
// machine's load.
inline void countSideBySide(benchmark::State &state, const std::string &name, const std::vector<double> &work,
                            const std::vector<double> &baseline)
{
    const double worked = median(work);
    const double based = median(baseline);
    state.counters[name] = worked;
    state.counters["baseline_" + name] = based;
    state.counters[name + "_ratio"] = based > 0 ? worked / based : 0;
}

} // namespace orvia::bench
