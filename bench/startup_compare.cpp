// SPDX-License-Identifier: GPL-3.0-or-later
// startup-compare PROGRAM FLOOR FOLDER [REPETITIONS]: starts the program's start-up probe and
// the bare Qt program in turn (the order swapped every round, so that a busy moment of the
// machine falls on both), each in FOLDER on the offscreen platform, and prints the medians of
// the time from start to the main window's first paint and of the peak resident memory.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/median.h"

extern char** environ;

using trivek::bench::Median;

namespace {

struct Sample {
  double Ms = 0;
  double MiB = 0;
};

bool RunOnce(const char* program, Sample& sample) {
  char* argv[] = {const_cast<char*>(program), nullptr};
  const auto start = std::chrono::steady_clock::now();
  // The programs' warnings (the offscreen platform has a few) would only clutter the report.
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program, &quiet, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (spawned != 0) return false;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return false;
  const auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  sample.Ms = std::chrono::duration<double, std::milli>(end - start).count();
  sample.MiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: startup-compare PROGRAM FLOOR FOLDER [REPETITIONS]\n");
    return 2;
  }
  const std::string program = argv[1];
  const std::string floor = argv[2];
  const int repetitions = argc > 4 ? std::max(1, std::atoi(argv[4])) : 31;
  if (chdir(argv[3]) != 0) {
    std::perror(argv[3]);
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 1);

  std::vector<double> ms[2];
  std::vector<double> mib[2];
  const std::string* paths[2] = {&program, &floor};
  Sample warm;
  if (!RunOnce(program.c_str(), warm) || !RunOnce(floor.c_str(), warm)) {
    std::fprintf(stderr, "startup-compare: a program failed to start\n");
    return 1;
  }
  for (int round = 0; round < repetitions; ++round) {
    for (int k = 0; k < 2; ++k) {
      const int which = round % 2 ? 1 - k : k;
      Sample sample;
      if (!RunOnce(paths[which]->c_str(), sample)) {
        std::fprintf(stderr, "startup-compare: %s failed\n", paths[which]->c_str());
        return 1;
      }
      ms[which].push_back(sample.Ms);
      mib[which].push_back(sample.MiB);
    }
  }
  const double startup[2] = {Median(ms[0]), Median(ms[1])};
  const double memory[2] = {Median(mib[0]), Median(mib[1])};
  std::printf("%-18s %10.2f ms / %10.2f ms = %5.2f  (start-up to the painted main window)\n",
              "startup", startup[0], startup[1], startup[0] / startup[1]);
  std::printf("%-18s %9.2f MiB / %9.2f MiB = %5.2f  (peak resident memory at start-up)\n",
              "peak_memory", memory[0], memory[1], memory[0] / memory[1]);
  std::printf("startup=%.2f peak_memory=%.2f\n", startup[0] / startup[1], memory[0] / memory[1]);
  return 0;
}
