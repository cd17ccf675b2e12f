#pragma once
// Timing of a baseline and of a benchmark loop against it, for the benchmarks that report
// their time as a ratio to a baseline measured in the same run.
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>

namespace pendra {

// Seconds per run of `work`, after one run that warms caches and fonts.
inline double secondsPer(const std::function<void()>& work, int repetitions)
{
    work();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < repetitions; ++i)
        work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / repetitions;
}

// Runs the benchmark loop over `work` and reports its time per iteration against `baseline`.
inline void measure(benchmark::State& state, const std::function<void()>& work, double baseline)
{
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        work();
    const double per =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / state.iterations();
    state.counters["vs_baseline"] = per / baseline;
    state.counters["baseline_us"] = baseline * 1e6;
}

}  // namespace pendra
