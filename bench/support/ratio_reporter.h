// RatioReporter: the console report, then every benchmark's time as a multiple of a baseline
// benchmark measured in the same run (figures are ratios, not seconds, so machines compare).
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench_support {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  /// `baseline`: the benchmark's name; `unit`: how the ratio reads ("x a full-screen copy").
  RatioReporter(std::string baseline, std::string unit) : baseline_(std::move(baseline)), unit_(std::move(unit)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    auto base = times_.find(baseline_);
    if (base == times_.end() || base->second <= 0) return;
    for (const auto& [name, t] : times_)
      if (name != baseline_) std::printf("%s: %.2f %s\n", name.c_str(), t / base->second, unit_.c_str());
  }

 private:
  std::string baseline_, unit_;
  std::map<std::string, double> times_;
};

}  // namespace bench_support
