// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start-up as main.cpp runs it, on a clock whose waits pass at once (the splash
// stays up for no time), ended by the probe once the main window has been painted and the
// teacher password checked ten times (for the peak memory, not the time).
#include "bench/ready_probe.h"
#include "core/1_base/password.h"
#include "security/nettle_password_digest.h"
#include "ui/platform/application.h"
#include "ui/platform/program_icon.h"
#include "ui/script/simulated_clock.h"
#include "ui/shell/trivek_application.h"

int main(int argc, char** argv) {
  trivek::Application application(argc, argv);
  trivek::SetProgramIcon();
  trivek::bench::ReadyProbe probe("MainForm", [] {
    const trivek::NettlePasswordDigest digest;
    const trivek::PasswordHash hash = trivek::HashPassword(digest, "pruk");
    int matches = 0;
    for (int k = 0; k < 10; ++k) matches += trivek::MatchesPassword(digest, hash, "pruk") ? 1 : 0;
    if (matches != 10) std::_Exit(1);
  });
  trivek::SimulatedClock clock(trivek::MakeDateTime(2026, 1, 5, 9, 0, 0));
  trivek::TrivekApplication app(clock);
  return app.Run();
}
