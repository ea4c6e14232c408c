// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start-up as `trivek` runs it (the same ProgramMain: command line, results-folder
// setting, icon, forms, bank scan, splash and main window), on a clock whose waits pass at once
// (the splash stays up for no time), ended by the probe once the main window has been painted
// and the teacher password checked ten times (for the peak memory, not the time).
#include <memory>

#include "bench/ready_probe.h"
#include "core/1_base/password.h"
#include "security/nettle_password_digest.h"
#include "ui/script/simulated_clock.h"
#include "ui/shell/program_main.h"

int main(int argc, char** argv) {
  std::unique_ptr<trivek::bench::ReadyProbe> probe;
  trivek::SimulatedClock clock(trivek::MakeDateTime(2026, 1, 5, 9, 0, 0));
  return trivek::ProgramMain(argc, argv, clock, [&probe] {
    probe = std::make_unique<trivek::bench::ReadyProbe>("MainForm", [] {
      const trivek::NettlePasswordDigest digest;
      const trivek::PasswordHash hash = trivek::HashPassword(digest, "pruk");
      int matches = 0;
      for (int k = 0; k < 10; ++k) matches += trivek::MatchesPassword(digest, hash, "pruk") ? 1 : 0;
      if (matches != 10) std::_Exit(1);
    });
  });
}
