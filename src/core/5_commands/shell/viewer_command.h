// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace trivek {

// Which document of the help viewer a command line opens.
inline constexpr std::uint8_t TextbookSelector = 0;  // menu "&Учебник"
inline constexpr std::uint8_t ManualSelector = 1;    // menu "&Руководство"

// Length of a viewer command line, without its terminating zero.
inline constexpr std::size_t ViewerCommandLength = 19;
// The buffer a caller gives BuildViewerCommand.
inline constexpr std::size_t ViewerCommandBufferSize = 32;

// Writes the 19-character command line of the document `selector` and a zero byte into the
// first 20 bytes of `buffer` (ViewerCommandBufferSize bytes). Character i (1-based) is
// (ViewerTable[i-1] + i) mod 256, and the selector is added at character 15, so the manual's
// line is the textbook's with that character one higher.
void BuildViewerCommand(char* buffer, std::uint8_t selector);

// The words of a command line, as a program receives them: words are separated by blanks and
// tabs; a double quote starts or ends a stretch in which blanks belong to the word, and is
// itself dropped (so "" stands for an empty word). Nothing else is special: no shell runs.
std::vector<std::string> SplitCommandLine(std::string_view line);

// A word as SplitCommandLine reads it back: quoted when it is empty or holds a blank or a tab.
// A word holding a double quote cannot be written this way and comes back without it.
std::string QuoteCommandWord(std::string_view word);

}  // namespace trivek
