#pragma once
// A reporter that keeps each benchmark's time per iteration, to print ratios to the
// baselines of the same run at the end, and passes every run on to the display that
// --benchmark_format chose (console, JSON or CSV).
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

namespace pendra {

class RatioReporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context& context) override { return display_->ReportContext(context); }
    // Keeps each benchmark's time per iteration (real or manual, by the benchmark's function
    // name and by its name with its arguments; the median where runs are repeated).
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (!r.error_occurred && r.iterations > 0 && (median || r.run_type == Run::RT_Iteration))
                seconds[r.run_name.function_name] = seconds[r.run_name.str()] = r.GetAdjustedRealTime();
        }
        display_->ReportRuns(runs);
    }
    void Finalize() override { display_->Finalize(); }

    // Where the ratios and other figures go: after the console's table, or to stderr where
    // the display writes JSON or CSV, so that what it writes stays readable.
    std::FILE* out() const { return dynamic_cast<benchmark::ConsoleReporter*>(display_) ? stdout : stderr; }

    // Prints measured / baseline beside its aim (at most `aim` times the baseline).
    void ratio(const char* what, const std::string& measured, const std::string& baseline, double aim) const
    {
        const auto m = seconds.find(measured), b = seconds.find(baseline);
        if (m == seconds.end() || b == seconds.end()) {
            std::fprintf(out(), "%-16s not measured: %s or %s did not run\n", what, measured.c_str(),
                         baseline.c_str());
            return;
        }
        const double r = m->second / b->second;
        std::fprintf(out(), "%-16s %6.2f x %-16s aim: at most %.1f x  %s\n", what, r, baseline.c_str(), aim,
                     r <= aim ? "met" : "NOT MET");
    }
    std::map<std::string, double> seconds;

private:
    // The library's own for the format asked for (so made after benchmark::Initialize); it
    // lives as long as the program.
    benchmark::BenchmarkReporter* display_ = benchmark::CreateDefaultDisplayReporter();
};

}  // namespace pendra
