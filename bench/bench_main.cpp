// The in-process benchmarks' entry: Google Benchmark with repetitions in random interleaved
// order, then each ratio of two medians. The last line holds the ratios alone, name=value.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/ratios.h"

namespace {

// Prints as the console reporter does and keeps the median real time of every benchmark.
class TMedianReporter : public benchmark::ConsoleReporter {
 public:
  TMedianReporter() : ConsoleReporter(OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    std::vector<Run> shown;
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      shown.push_back(run);
      if (run.run_type != Run::RT_Aggregate) continue;
      medians_[run.run_name.str()] =
          run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
    if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
  }

  const std::map<std::string, double>& Medians() const { return medians_; }

 private:
  std::map<std::string, double> medians_;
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
  TMedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::string line;
  for (const trivek::bench::TRatio& ratio : trivek::bench::Ratios()) {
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
  std::printf("%s\n", line.c_str());
  return 0;
}
