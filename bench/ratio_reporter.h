#pragma once
// A console reporter that keeps each benchmark's time per iteration, to print ratios to
// the baselines of the same run at the end.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

namespace pendra {

// Keeps each benchmark's time per iteration (real or manual, by the benchmark's function
// name and by its name with its arguments; the median where runs are repeated) for the
// ratios printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (!r.error_occurred && r.iterations > 0 && (median || r.run_type == Run::RT_Iteration))
                seconds[r.run_name.function_name] = seconds[r.run_name.str()] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // Prints measured / baseline beside its aim (at most `aim` times the baseline).
    void ratio(const char* what, const std::string& measured, const std::string& baseline, double aim) const
    {
        const auto m = seconds.find(measured), b = seconds.find(baseline);
        if (m == seconds.end() || b == seconds.end()) {
            std::printf("%-16s not measured: %s or %s did not run\n", what, measured.c_str(), baseline.c_str());
            return;
        }
        const double r = m->second / b->second;
        std::printf("%-16s %6.2f x %-16s aim: at most %.1f x  %s\n", what, r, baseline.c_str(), aim,
                    r <= aim ? "met" : "NOT MET");
    }
    std::map<std::string, double> seconds;
};

}  // namespace pendra
