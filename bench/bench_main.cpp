// SPDX-License-Identifier: GPL-3.0-or-later
// The in-process benchmarks' entry: Google Benchmark with repetitions in random interleaved
// order, then each ratio of two medians. The last line holds the ratios alone, name=value.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/ratios.h"

namespace {

// Keeps the median real time of every benchmark; prints nothing while they run, as the
// repetitions interleaved at random would scatter each benchmark's lines.
class MedianReporter : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) {
        std::fprintf(stderr, "%s: %s\n", run.benchmark_name().c_str(), run.error_message.c_str());
        failed_ = true;
      }
      if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
      medians_[run.run_name.str()] =
          run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
  }

  const std::map<std::string, double>& Medians() const { return medians_; }
  bool Failed() const { return failed_; }

 private:
  std::map<std::string, double> medians_;
  bool failed_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  // Defaults that a command-line flag given later overrides.
  std::vector<char*> args{argv[0]};
  std::string repetitions = "--benchmark_repetitions=15";
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  std::string minTime = "--benchmark_min_time=0.05";
  std::string aggregates = "--benchmark_report_aggregates_only=true";
  for (std::string* flag : {&repetitions, &interleave, &minTime, &aggregates}) {
    args.push_back(flag->data());
  }
  for (int k = 1; k < argc; ++k) args.push_back(argv[k]);
  int count = static_cast<int>(args.size());
  trivek::bench::RegisterBankBenchmarks();
  trivek::bench::RegisterChooserBenchmarks();
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 2;
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  for (const auto& [name, seconds] : reporter.Medians()) {
    std::printf("  %-28s %12.2f us  (median)\n", name.c_str(), seconds * 1e6);
  }
  std::string line;
  for (const trivek::bench::Ratio& ratio : trivek::bench::Ratios()) {
    const auto over = reporter.Medians().find(ratio.Measured);
    const auto under = reporter.Medians().find(ratio.Floor);
    if (over == reporter.Medians().end() || under == reporter.Medians().end()) continue;
    const double value = over->second / under->second;
    std::printf("%-18s %10.2f us / %10.2f us = %5.2f  (%s)\n", ratio.Name, over->second * 1e6,
                under->second * 1e6, value, ratio.What);
    char pair[64];
    std::snprintf(pair, sizeof pair, "%s%s=%.2f", line.empty() ? "" : " ", ratio.Name, value);
    line += pair;
  }
  // Growth from 16 to 255 learners against n log n's: 1 for n log n, about 8 for n squared.
  const auto nLogN = [](double n) { return n * std::log2(n); };
  const double smallest = trivek::bench::GrowthSizes[0];
  const double largest = std::end(trivek::bench::GrowthSizes)[-1];
  for (const trivek::bench::Growth& growth : trivek::bench::Growths()) {
    std::string sizes;
    double first = 0;
    double last = 0;
    bool complete = true;
    for (const int n : trivek::bench::GrowthSizes) {
      const auto found =
          reporter.Medians().find(std::string(growth.Prefix) + "/" + std::to_string(n));
      if (found == reporter.Medians().end()) {
        complete = false;
        break;
      }
      char entry[48];
      std::snprintf(entry, sizeof entry, " %d: %.2f us", n, found->second * 1e6);
      sizes += entry;
      if (n == trivek::bench::GrowthSizes[0]) first = found->second;
      last = found->second;
    }
    if (!complete) continue;
    const double value = (last / first) / (nLogN(largest) / nLogN(smallest));
    std::printf(
        "%-18s %.2f / %.2f = %5.2f  (%s, time x%.1f from %g to %g learners, n log n"
        " x%.1f;%s)\n",
        growth.Name, last / first, nLogN(largest) / nLogN(smallest), value, growth.What,
        last / first, smallest, largest, nLogN(largest) / nLogN(smallest), sizes.c_str());
    char pair[64];
    std::snprintf(pair, sizeof pair, "%s%s=%.2f", line.empty() ? "" : " ", growth.Name, value);
    line += pair;
  }
  std::printf("%s\n", line.c_str());
  return reporter.Failed() ? 1 : 0;
}
