// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/2_bank/gift_text.h"

#include <gtest/gtest.h>

#include "core/1_base/cp1251.h"

namespace trivek {
namespace {

struct UnescapeCase {
  std::string_view Raw;
  UnknownEscape Unknown;
  std::string_view Text;     // when it is not refused
  std::string_view Problem;  // "" when it is not refused
};

// The bank's GIFT refuses what it does not know; a platform's keeps the backslash.
const UnescapeCase UnescapeCases[] = {
    {"a\\~b\\=c\\#d\\{e\\}f\\:g\\\\h", UnknownEscape::Refuse, "a~b=c#d{e}f:g\\h", ""},
    {"line\\nnext", UnknownEscape::Refuse, "line\nnext", ""},
    {"C:\\d", UnknownEscape::Refuse, "", "неизвестная экранировка \\d"},
    {"ends\\", UnknownEscape::Refuse, "", "текст кончается обратной косой чертой; саму черту пишите как \\\\"},
    {"C:\\d \\~", UnknownEscape::Keep, "C:\\d ~", ""},
    {"ends\\", UnknownEscape::Keep, "ends\\", ""},
};

TEST(GiftText, UnescapesOrRefusesByTheKindOfSource) {
  for (const UnescapeCase& c : UnescapeCases) {
    const UnescapedText result = UnescapeGiftText(c.Raw, c.Unknown);
    EXPECT_EQ(result.Problem, c.Problem) << c.Raw;
    if (c.Problem.empty()) {
      EXPECT_EQ(result.Text, c.Text) << c.Raw;
    }
  }
}

TEST(GiftText, EscapedTextUnescapesToItself) {
  const std::string text = "~=#{}:\\ and\na line";
  const std::string escaped = EscapeGiftText(text);
  EXPECT_EQ(escaped, "\\~\\=\\#\\{\\}\\:\\\\ and\\na line");
  EXPECT_EQ(UnescapeGiftText(escaped, UnknownEscape::Refuse).Text, text);
}

// The one-pass writer gives what escaping and converting give, for every byte, after what the
// string already holds.
TEST(GiftText, EscapesIntoUtf8InOnePassAsInTwo) {
  std::string every;
  for (int b = 0; b < 256; ++b) every += static_cast<char>(b);
  std::string out = "x";
  AppendEscapedGiftUtf8(out, every + "\n{=}");
  EXPECT_EQ(out, "x" + Cp1251ToUtf8(EscapeGiftText(every + "\n{=}")));
}

TEST(GiftText, FindsOnlyUnescapedCharacters) {
  EXPECT_EQ(FindUnescaped("a\\{b{c", '{', 0), 4u);
  EXPECT_EQ(FindUnescaped("a\\\\{", '{', 0), 3u);  // an escaped backslash escapes nothing
  EXPECT_EQ(FindUnescaped("a\\{", '{', 0), std::string_view::npos);
  EXPECT_EQ(FindUnescaped("{a{", '{', 1), 2u);
  EXPECT_EQ(FindUnescaped("\\{\\{\\{{", '{', 0), 6u);  // past a run of escaped ones
  EXPECT_EQ(FindUnescaped("\\a{\\{", '{', 0), 2u);    // before a later backslash
  EXPECT_EQ(FindUnescaped("x\\", '{', 0), std::string_view::npos);
}

TEST(GiftText, BlockGivesTheSourceLineOfEveryByte) {
  GiftBlock block;
  EXPECT_TRUE(block.Empty());
  EXPECT_EQ(block.LineAt(0), 0);
  block.Add("", 1);  // nothing to join yet: no byte of line 1
  EXPECT_EQ(block.LineAt(0), 0);
  block.Add("ab", 3);
  block.Add("c", 5);
  EXPECT_EQ(block.Text(), "ab c");
  EXPECT_EQ(block.LineAt(1), 3);
  EXPECT_EQ(block.LineAt(2), 5);  // the joining blank belongs to the later line
  EXPECT_EQ(block.LineAt(99), 5);
  block.Add("", 7);  // an empty line still brings its joining blank
  EXPECT_EQ(block.Text(), "ab c ");
  EXPECT_EQ(block.LineAt(3), 5);
  EXPECT_EQ(block.LineAt(4), 7);
  EXPECT_EQ(block.LineAt(99), 7);
  block.Clear();
  EXPECT_TRUE(block.Empty());
}

}  // namespace
}  // namespace trivek
