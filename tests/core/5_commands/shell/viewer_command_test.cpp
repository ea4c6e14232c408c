// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/5_commands/shell/viewer_command.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace trivek {
namespace {

// A buffer filled with a marker byte, so that every byte written can be seen.
struct Buffer {
  char Bytes[ViewerCommandBufferSize];
  Buffer() { std::memset(Bytes, '#', sizeof Bytes); }
};

std::string Line(std::uint8_t selector) {
  Buffer buffer;
  BuildViewerCommand(buffer.Bytes, selector);
  return std::string(buffer.Bytes);
}

TEST(BuildViewerCommand, TextbookLineIsTheInstalledCommand) {
  EXPECT_EQ(Line(TextbookSelector), TRIVEK_VIEWER_COMMAND);
}

TEST(BuildViewerCommand, ManualLineDiffersOnlyAtCharacter15OneHigher) {
  const std::string textbook = Line(TextbookSelector);
  const std::string manual = Line(ManualSelector);
  ASSERT_EQ(manual.size(), ViewerCommandLength);
  for (std::size_t i = 0; i < ViewerCommandLength; ++i) {
    if (i == 14) {
      EXPECT_EQ(static_cast<unsigned char>(manual[i]), static_cast<unsigned char>(textbook[i]) + 1);
    } else {
      EXPECT_EQ(manual[i], textbook[i]) << "character " << i + 1;
    }
  }
  if (textbook == "trivek-viewer 0.lbh") {
    EXPECT_EQ(manual, "trivek-viewer 1.lbh");
  }
}

TEST(BuildViewerCommand, WritesNineteenCharactersAndOneZeroOnly) {
  Buffer buffer;
  BuildViewerCommand(buffer.Bytes, ManualSelector);
  EXPECT_EQ(buffer.Bytes[ViewerCommandLength], '\0');
  for (std::size_t i = ViewerCommandLength + 1; i < ViewerCommandBufferSize; ++i) {
    EXPECT_EQ(buffer.Bytes[i], '#') << "byte " << i << " written";
  }
}

TEST(BuildViewerCommand, SelectorWrapsAroundModulo256) {
  // Adding 255 is subtracting 1, modulo 256.
  const auto textbook = static_cast<unsigned char>(Line(TextbookSelector)[14]);
  EXPECT_EQ(static_cast<unsigned char>(Line(255)[14]), static_cast<unsigned char>(textbook - 1));
}

struct SplitCase {
  const char* Line;
  std::vector<std::string> Words;
};

TEST(SplitCommandLine, SplitsIntoWordsWithoutAShell) {
  const SplitCase cases[] = {
      {"trivek-viewer 0.lbh", {"trivek-viewer", "0.lbh"}},
      {"  a\t b  ", {"a", "b"}},
      {"", {}},
      {"   ", {}},
      {"view \"my docs/SYSHELP.LBH\" 2", {"view", "my docs/SYSHELP.LBH", "2"}},
      {"a\"b c\"d", {"ab cd"}},
      {"a \"\" b", {"a", "", "b"}},
      {"a \"b c", {"a", "b c"}},  // an unclosed quote runs to the end
      {"echo $HOME;rm *|x>y", {"echo", "$HOME;rm", "*|x>y"}},
  };
  for (const SplitCase& c : cases) {
    EXPECT_EQ(SplitCommandLine(c.Line), c.Words) << "line: " << c.Line;
  }
}

TEST(QuoteCommandWord, QuotesWhatSplittingWouldBreak) {
  EXPECT_EQ(QuoteCommandWord("plain"), "plain");
  EXPECT_EQ(QuoteCommandWord("/my docs/SYSHELP.LBH"), "\"/my docs/SYSHELP.LBH\"");
  EXPECT_EQ(QuoteCommandWord(""), "\"\"");
  const std::string line = "x " + QuoteCommandWord("a b") + " " + QuoteCommandWord("") + " " +
                           QuoteCommandWord("tab\there");
  EXPECT_EQ(SplitCommandLine(line), (std::vector<std::string>{"x", "a b", "", "tab\there"}));
}

}  // namespace
}  // namespace trivek
