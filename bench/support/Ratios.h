// A console reporter that also keeps every run's CPU time per iteration (steadier than
// wall time on a shared machine) and, at the end,
// prints the ratios a program asks for: ours ÷ a peer's, or the largest ÷ the smallest
// of a series of sizes. Header-only; a program passes it to RunSpecifiedBenchmarks.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Called once all runs are done, with a way to read a run's time (ns per iteration,
  // or 0 when that run is missing) by its name.
  using Summary = std::function<void(const std::function<double(const std::string&)>& time)>;
  explicit RatioReporter(Summary summary) : summary_(std::move(summary)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.iterations == 0) continue;
      // Per iteration, in nanoseconds, whatever unit the run prints in.
      times_[run.benchmark_name()] =
          run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n");
    summary_([this](const std::string& name) {
      auto it = times_.find(name);
      return it == times_.end() ? 0.0 : it->second;
    });
    std::fflush(stdout);
  }

 private:
  Summary summary_;
  std::map<std::string, double> times_;
};

// "label: 1.23x" (or "label: n/a" when a side did not run).
inline void PrintRatio(const std::string& label, double numerator, double denominator) {
  if (numerator <= 0 || denominator <= 0) {
    std::printf("%-48s n/a\n", label.c_str());
  } else {
    std::printf("%-48s %.2fx\n", label.c_str(), numerator / denominator);
  }
}

}  // namespace Bench
