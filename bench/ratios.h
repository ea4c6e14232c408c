// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

namespace trivek::bench {

// One figure of the benchmark: the median of `Measured` over the median of `Floor`.
struct Ratio {
  const char* Name;
  const char* Measured;
  const char* Floor;
  const char* What;
};

const std::vector<Ratio>& Ratios();

// How a figure grows with the register's size: the benchmarks `Prefix`/N for N in GrowthSizes.
struct Growth {
  const char* Name;
  const char* Prefix;
  const char* What;
};

inline constexpr int GrowthSizes[] = {16, 32, 64, 128, 255};

const std::vector<Growth>& Growths();

// Benchmarks that need the path of a bank, known only at run time (the largest bank is made by
// bench/run and named in TRIVEK_BENCH_LARGEST_BANK).
void RegisterBankBenchmarks();
void RegisterChooserBenchmarks();

}  // namespace trivek::bench
