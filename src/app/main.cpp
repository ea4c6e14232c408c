// SPDX-License-Identifier: GPL-3.0-or-later
// Trivek: takes no arguments besides --help and --version, reads no environment and no
// initialisation file.
#include "ui/platform/application.h"
#include "ui/platform/command_line.h"
#include "ui/platform/program_icon.h"
#include "ui/platform/system_clock.h"
#include "ui/shell/trivek_application.h"

namespace {

constexpr const char* HelpText =
    "Usage: trivek [--help | --version]\n"
    "Trivek (Тривек): training and testing in a first course of bookkeeping.\n"
    "Reads the question bank DEMO3.DAT from the working folder; the desktop entry starts the\n"
    "program in the folder of the installed course. It writes no file: every start begins\n"
    "afresh.\n"
    "\n"
    "  -h, --help     show this text and exit\n"
    "  -v, --version  show the version and exit\n";

}  // namespace

int main(int argc, char** argv) {
  QCommandLineParser parser;
  if (const auto exitCode = trivek::ReadCommandLine(argc, argv, parser, "trivek", HelpText)) {
    return *exitCode;
  }
  trivek::Application application(argc, argv);
  trivek::SetProgramIcon();
  trivek::SystemClock clock;
  trivek::TrivekApplication app(clock);
  return app.Run();
}
