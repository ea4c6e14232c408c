// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/command_line.h"

#include <QStringList>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "trivek_version.h"

namespace trivek {
namespace {

constexpr int ExitUsage = 2;

// Qt's own options, which the application object takes out of the command line later: they
// must not count as unknown here.
void AddQtOptions(QCommandLineParser& parser) {
  for (const char* name :
       {"platform", "platformpluginpath", "platformtheme", "plugin", "display", "geometry",
        "qwindowgeometry", "qwindowicon", "qwindowtitle", "style", "stylesheet", "session"}) {
    QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
  for (const char* name : {"reverse", "widgetcount", "nograb", "dograb", "sync"}) {
    QCommandLineOption option(QString::fromLatin1(name));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
}

QStringList Arguments(int argc, char** argv) {
  QStringList arguments;
  for (int k = 0; k < argc; ++k) arguments << QString::fromLocal8Bit(argv[k]);
  return arguments;
}

// 0 when what was printed reached standard output; a full disk or a closed pipe is exit
// code 1 with a message, not success.
int PrintedExitCode(const char* programName) {
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
  std::fprintf(stderr, "%s: cannot write the standard output: %s\n", programName,
               std::strerror(errno != 0 ? errno : EIO));
  return 1;
}

}  // namespace

int CommandLineError(const char* programName, const QString& message) {
  std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", programName,
               message.toLocal8Bit().constData(), programName);
  return ExitUsage;
}

std::optional<int> ReadCommandLine(int argc, char** argv, QCommandLineParser& parser,
                                   const char* programName, const char* helpText) {
  // Qt's options are written with one dash ("-platform offscreen").
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help({"h", "help"}, QStringLiteral("Show the usage."));
  const QCommandLineOption version({"v", "version"}, QStringLiteral("Show the version."));
  parser.addOption(help);
  parser.addOption(version);
  AddQtOptions(parser);
  if (!parser.parse(Arguments(argc, argv))) {
    return CommandLineError(programName, parser.errorText());
  }
  if (parser.isSet(help)) {
    std::fputs(helpText, stdout);
    return PrintedExitCode(programName);
  }
  if (parser.isSet(version)) {
    std::printf("trivek %s\n", ProgramVersion);
    return PrintedExitCode(programName);
  }
  return std::nullopt;
}

}  // namespace trivek
