// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/program_main.h"

#include "ui/platform/application.h"
#include "ui/platform/command_line.h"
#include "ui/platform/program_icon.h"
#include "ui/results/results_folder.h"
#include "ui/shell/trivek_application.h"

namespace trivek {

namespace {

constexpr const char* HelpText =
    "Usage: trivek [--results-folder DIR] [--help | --version]\n"
    "Trivek (Тривек): training and testing in a first course of bookkeeping.\n"
    "Reads the question bank DEMO3.DAT from the working folder; the desktop entry starts the\n"
    "program in the folder of the installed course. It writes no file: every start begins\n"
    "afresh, unless the class's results folder is set (below).\n"
    "\n"
    "  --results-folder DIR  write this run's results file to DIR after every quiz and\n"
    "                        clearing (default: the key folder of section [results] in\n"
    "                        /etc/xdg/trivek/trivek.conf; none when that is not set)\n"
    "  -h, --help     show this text and exit\n"
    "  -v, --version  show the version and exit\n";

}  // namespace

int ProgramMain(int argc, char** argv, IClock& clock, const std::function<void()>& begun) {
  QCommandLineParser parser;
  const QCommandLineOption resultsFolder(QStringLiteral("results-folder"),
                                         QStringLiteral("The class's results folder."),
                                         QStringLiteral("DIR"));
  parser.addOption(resultsFolder);
  if (const auto exitCode = ReadCommandLine(argc, argv, parser, "trivek", HelpText)) {
    return *exitCode;
  }
  Application application(argc, argv);
  if (begun) begun();
  SetProgramIcon();
  TrivekApplication app(clock);
  app.SetResultsFolder(parser.isSet(resultsFolder) ? parser.value(resultsFolder)
                                                   : ConfiguredResultsFolder());
  return app.Run();
}

}  // namespace trivek
