// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace trivek {

// The first `c` at or after `from` that no backslash escapes, or npos.
std::size_t FindUnescaped(std::string_view text, char c, std::size_t from);

// What to do with a backslash that stands before no special character (or ends the text).
enum class UnknownEscape {
  Refuse,  // a bank's own GIFT: the text is at fault
  Keep,    // a platform's GIFT: the backslash stays, as platforms read it
};

struct UnescapedText {
  std::string Text;
  std::string Problem;  // why the text was refused, or "" when it was not
};

// A raw GIFT text with its escapes replaced by what they stand for ("\n" by a line end).
UnescapedText UnescapeGiftText(std::string_view raw, UnknownEscape unknown);

// The text of one question block: its lines trimmed and joined by single blanks, with the
// source line of every byte.
class GiftBlock {
 public:
  void Add(std::string_view line, int number);
  bool Empty() const { return text_.empty(); }
  std::string_view Text() const { return text_; }
  int LineAt(std::size_t pos) const;
  void Clear();

 private:
  // Where each line's part of the text starts (with the blank before it), and its number.
  struct LineStart {
    std::size_t Start;
    int Line;
  };
  std::string text_;
  std::vector<LineStart> lines_;
};

// A text with the GIFT escapes its special characters need (Windows-1251 in and out).
std::string EscapeGiftText(std::string_view text);

// EscapeGiftText of a Windows-1251 text, converted to UTF-8 and appended to `out` in one pass.
void AppendEscapedGiftUtf8(std::string& out, std::string_view text);

}  // namespace trivek
