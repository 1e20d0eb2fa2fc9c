// RatioReporter: the console report, then every benchmark's time as a multiple of a baseline
// benchmark measured in the same run (figures are ratios, not seconds, so machines compare). Colour
// codes are written only to a terminal, so a report saved to a file or piped reads clean.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace bench_support {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  /// `baseline`: the benchmark's name; `unit`: how the ratio reads ("x a full-screen copy").
  RatioReporter(std::string baseline, std::string unit)
      : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular),
        baseline_(std::move(baseline)),
        unit_(std::move(unit)) {}

  /// Reports `name` against `against` (measured in the same run) instead of the baseline.
  RatioReporter& Against(std::string name, std::string against, std::string unit) {
    pairs_[std::move(name)] = {std::move(against), std::move(unit)};
    return *this;
  }

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::set<std::string> baselines{baseline_};
    for (const auto& [name, pair] : pairs_) baselines.insert(pair.first);
    for (const auto& [name, t] : times_) {
      if (baselines.contains(name)) continue;
      auto pair = pairs_.find(name);
      const std::string& against = pair != pairs_.end() ? pair->second.first : baseline_;
      const std::string& unit = pair != pairs_.end() ? pair->second.second : unit_;
      auto base = times_.find(against);
      if (base == times_.end() || base->second <= 0) continue;
      std::printf("%s: %.2f %s\n", name.c_str(), t / base->second, unit.c_str());
    }
  }

 private:
  std::string baseline_, unit_;
  std::map<std::string, std::pair<std::string, std::string>> pairs_;
  std::map<std::string, double> times_;
};

}  // namespace bench_support
