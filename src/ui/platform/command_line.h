// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCommandLineParser>
#include <optional>

namespace trivek {

// Reads a program's command line before the application object and any window exist, so that
// --help and --version work without a display. The caller has added its own options to parser.
// --help prints helpText and --version "trivek VERSION" (the package's), both to standard output (exit code 0);
// an unknown option or a missing value is a usage error on standard error (exit code 2).
// Returns the exit code when the program is to end at once, nothing when it goes on.
std::optional<int> ReadCommandLine(int argc, char** argv, QCommandLineParser& parser,
                                   const char* programName, const char* helpText);

// A usage error of programName: the message and a hint on standard error; gives exit code 2.
int CommandLineError(const char* programName, const QString& message);

}  // namespace trivek
