// SPDX-License-Identifier: GPL-3.0-or-later
// tool-compare REPETITIONS PROGRAM [ARGS...] -- FLOOR [ARGS...]: runs the two commands in turn
// (the order swapped every round), their output thrown away, and prints one line: the medians
// of their processor time (user and system) in milliseconds, the medians of their time on the
// clock, and the median peak resident memory of the program in KiB:
//   "PROGRAM_CPU_MS FLOOR_CPU_MS PROGRAM_WALL_MS FLOOR_WALL_MS PROGRAM_PEAK_KIB".
// A command that fails ends the comparison with exit code 1.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/median.h"

extern char** environ;

using trivek::bench::Median;

namespace {

struct Sample {
  double CpuMs = 0;
  double WallMs = 0;
  double PeakKiB = 0;
};

double Seconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

bool RunOnce(char** argv, Sample& sample) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  timespec start{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return false;
  timespec end{};
  clock_gettime(CLOCK_MONOTONIC, &end);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  sample.CpuMs = (Seconds(usage.ru_utime) + Seconds(usage.ru_stime)) * 1e3;
  sample.WallMs = static_cast<double>(end.tv_sec - start.tv_sec) * 1e3 +
                  static_cast<double>(end.tv_nsec - start.tv_nsec) / 1e6;
  sample.PeakKiB = static_cast<double>(usage.ru_maxrss);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int split = 0;
  for (int k = 2; k < argc; ++k) {
    if (std::strcmp(argv[k], "--") == 0) split = k;
  }
  if (argc < 5 || split < 3 || split + 1 >= argc) {
    std::fprintf(stderr, "usage: tool-compare REPETITIONS PROGRAM [ARGS...] -- FLOOR [ARGS...]\n");
    return 2;
  }
  const int repetitions = std::max(1, std::atoi(argv[1]));
  argv[split] = nullptr;
  char** commands[2] = {argv + 2, argv + split + 1};
  std::vector<double> cpu[2];
  std::vector<double> wall[2];
  std::vector<double> peak;
  for (int round = 0; round < repetitions; ++round) {
    for (int k = 0; k < 2; ++k) {
      const int which = round % 2 ? 1 - k : k;
      Sample sample;
      if (!RunOnce(commands[which], sample)) {
        std::fprintf(stderr, "tool-compare: %s failed\n", commands[which][0]);
        return 1;
      }
      cpu[which].push_back(sample.CpuMs);
      wall[which].push_back(sample.WallMs);
      if (which == 0) peak.push_back(sample.PeakKiB);
    }
  }
  std::printf("%.3f %.3f %.3f %.3f %.0f\n", Median(cpu[0]), Median(cpu[1]), Median(wall[0]),
              Median(wall[1]), Median(peak));
  return 0;
}
