// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/command_line.h"

#include <QStringList>
#include <cstdio>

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
    return 0;
  }
  if (parser.isSet(version)) {
    std::printf("trivek %s\n", ProgramVersion);
    return 0;
  }
  return std::nullopt;
}

}  // namespace trivek
