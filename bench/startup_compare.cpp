// SPDX-License-Identifier: GPL-3.0-or-later
// startup-compare PROGRAM FLOOR FOLDER REPETITIONS DISPLAY: starts the program's start-up probe
// and the bare Qt program in turn (the order swapped every round, so that a busy moment of the
// machine falls on both), each in FOLDER, and prints the medians of the time from the start of
// the process to its first painted window (the program's splash), to the main window's first
// paint, and of the peak resident memory. DISPLAY is "offscreen" (Qt's offscreen platform) or
// an X display such as ":91" (Qt's xcb platform on it). The figures' names end in the DISPLAY's
// kind: "_offscreen" or "_x11".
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
#include <string>
#include <vector>

#include "bench/median.h"

extern char** environ;

using trivek::bench::Median;

namespace {

struct Sample {
  double FirstWindowMs = 0;
  double ReadyMs = 0;
  double MiB = 0;
};

long long MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Runs the program once; its probe writes "first_window NS" and "ready NS" on the monotonic
// clock to standard output, read from a pipe once it has ended.
bool RunOnce(const char* program, Sample& sample) {
  char* argv[] = {const_cast<char*>(program), nullptr};
  int out[2];
  if (pipe(out) != 0) return false;
  // The programs' warnings (the offscreen platform has a few) would only clutter the report.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  pid_t pid = 0;
  const long long start = MonotonicNs();
  const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return false;
  }
  std::string report;
  char buffer[256];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
    report.append(buffer, static_cast<std::size_t>(n));
  }
  close(out[0]);
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return false;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  long long firstWindow = 0;
  long long ready = 0;
  if (std::sscanf(report.c_str(), "first_window %lld ready %lld", &firstWindow, &ready) != 2 ||
      firstWindow < start || ready < firstWindow) {
    return false;
  }
  sample.FirstWindowMs = static_cast<double>(firstWindow - start) / 1e6;
  sample.ReadyMs = static_cast<double>(ready - start) / 1e6;
  sample.MiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: startup-compare PROGRAM FLOOR FOLDER REPETITIONS DISPLAY\n");
    return 2;
  }
  const std::string program = argv[1];
  const std::string floor = argv[2];
  const int repetitions = std::max(1, std::atoi(argv[4]));
  const std::string display = argv[5];
  if (chdir(argv[3]) != 0) {
    std::perror(argv[3]);
    return 2;
  }
  const bool offscreen = display == "offscreen";
  if (offscreen) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  } else {
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("DISPLAY", display.c_str(), 1);
  }
  const char* kind = offscreen ? "offscreen" : "x11";

  std::vector<double> first[2];
  std::vector<double> ready[2];
  std::vector<double> mib[2];
  const std::string* paths[2] = {&program, &floor};
  Sample warm;
  if (!RunOnce(program.c_str(), warm) || !RunOnce(floor.c_str(), warm)) {
    std::fprintf(stderr, "startup-compare: a program failed to start on %s\n", display.c_str());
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
      first[which].push_back(sample.FirstWindowMs);
      ready[which].push_back(sample.ReadyMs);
      mib[which].push_back(sample.MiB);
    }
  }
  const double splash[2] = {Median(first[0]), Median(first[1])};
  const double startup[2] = {Median(ready[0]), Median(ready[1])};
  const double memory[2] = {Median(mib[0]), Median(mib[1])};
  char name[3][40];
  std::snprintf(name[0], sizeof name[0], "startup_%s", kind);
  std::snprintf(name[1], sizeof name[1], "first_window_%s", kind);
  std::snprintf(name[2], sizeof name[2], "peak_memory_%s", kind);
  std::printf("%-24s %8.2f ms / %8.2f ms = %5.2f  (exec to the painted main window)\n", name[0],
              startup[0], startup[1], startup[0] / startup[1]);
  std::printf("%-24s %8.2f ms / %8.2f ms = %5.2f  (exec to the first painted window: the splash)\n",
              name[1], splash[0], splash[1], splash[0] / splash[1]);
  std::printf(
      "%-24s %7.2f MiB / %7.2f MiB = %5.2f  (peak resident memory, start-up and ten"
      " password checks)\n",
      name[2], memory[0], memory[1], memory[0] / memory[1]);
  std::printf("%s=%.2f %s=%.2f %s=%.2f\n", name[0], startup[0] / startup[1], name[1],
              splash[0] / splash[1], name[2], memory[0] / memory[1]);
  return 0;
}
