// SPDX-License-Identifier: GPL-3.0-or-later
// Trivek: takes no arguments besides --results-folder, --help and --version, reads no
// environment, and of the system's settings only the class's results folder.
#include "ui/platform/system_clock.h"
#include "ui/shell/program_main.h"

int main(int argc, char** argv) {
  trivek::SystemClock clock;
  return trivek::ProgramMain(argc, argv, clock);
}
