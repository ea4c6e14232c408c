// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace trivek {

// Results of WinExec, as Windows numbers them: 32 and up means the program was started,
// anything below is a failure.
inline constexpr int weStarted = 33;
inline constexpr int weMinStarted = 32;
inline constexpr int weFileNotFound = 2;  // no such program (also: an empty command line)
inline constexpr int wePathNotFound = 3;  // the folder of a program given by path is missing
inline constexpr int weAccessDenied = 5;  // found, but not an executable file
inline constexpr int weBadFormat = 11;    // the system refused to run the file

// Starts the program named by the first word of `commandLine` (native bytes, split by
// SplitCommandLine: no shell), with the other words as its arguments, and leaves it running on
// its own. A bare name is looked for in the folder of the running program first, so the tools
// built beside it are found, then along PATH. There is no window state to pass on X11: the
// started program shows its windows normally.
// `started`, when given, gets the process id of the program started.
int WinExec(const std::string& commandLine, std::int64_t* started = nullptr);

// The file a command word names, as WinExec would run it; a result below weMinStarted says why
// there is none. `path` is set only when the result is weStarted.
int FindProgram(const std::string& word, std::string& path);

}  // namespace trivek
