// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start-up as main.cpp runs it, on a clock whose waits pass at once (the splash
// stays up for no time), ended by the probe once the main window has been painted.
#include "bench/ready_probe.h"
#include "ui/platform/application.h"
#include "ui/platform/program_icon.h"
#include "ui/script/simulated_clock.h"
#include "ui/shell/trivek_application.h"

int main(int argc, char** argv) {
  trivek::Application application(argc, argv);
  trivek::SetProgramIcon();
  trivek::bench::ReadyProbe probe("MainForm");
  trivek::SimulatedClock clock(trivek::MakeDateTime(2026, 1, 5, 9, 0, 0));
  trivek::TrivekApplication app(clock);
  return app.Run();
}
