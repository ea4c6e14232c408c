// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up scan of a bank (read, validation, question counts) against its floor: one read
// of the whole file and one XOR pass over it, the least any reader of a scrambled bank does.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "bench/ratios.h"
#include "core/2_bank/bank_reader.h"
#include "core/4_program/bank_commands.h"
#include "core/4_program/program_state.h"
#include "fake_clock.h"
#include "install_settings.h"

namespace trivek::bench {
namespace {

void BM_ScanBank(benchmark::State& state, const std::string& path) {
  FakeClock clock;
  ProgramState program(clock, path);
  for (auto _ : state) {
    ScanBank(program);
    benchmark::DoNotOptimize(program.Topics[1].QuestCount);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(ReadBankFile(path).size()));
}

void BM_ReadAndXor(benchmark::State& state, const std::string& path) {
  std::int64_t bytes = 0;
  for (auto _ : state) {
    const int fd = open(path.c_str(), O_RDONLY);
    struct stat info {};
    if (fd < 0 || fstat(fd, &info) != 0) {
      state.SkipWithError("cannot open the bank");
      break;
    }
    const auto size = static_cast<std::size_t>(info.st_size);
    auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>(size);
    std::size_t done = 0;
    while (done < size) {
      const ssize_t n = read(fd, buffer.get() + done, size - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    close(fd);
    for (std::size_t k = 0; k < done; ++k) {
      buffer[k] = static_cast<std::uint8_t>(buffer[k] ^ install::ScrambleMask);
    }
    benchmark::DoNotOptimize(buffer.get());
    benchmark::ClobberMemory();
    bytes += static_cast<std::int64_t>(done);
  }
  state.SetBytesProcessed(bytes);
}

}  // namespace

void RegisterBankBenchmarks() {
  std::string course = TRIVEK_DEMO_BANK;
  benchmark::RegisterBenchmark("BM_ScanBank/course", BM_ScanBank, course);
  benchmark::RegisterBenchmark("BM_ReadAndXor/course", BM_ReadAndXor, course);
  // The largest valid bank is made by bench/run with trivek-bank.
  if (const char* largest = std::getenv("TRIVEK_BENCH_LARGEST_BANK")) {
    benchmark::RegisterBenchmark("BM_ScanBank/largest", BM_ScanBank, std::string(largest));
    benchmark::RegisterBenchmark("BM_ReadAndXor/largest", BM_ReadAndXor, std::string(largest));
  }
}

}  // namespace trivek::bench
