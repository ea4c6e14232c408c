// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/2_bank/gift_text.h"

#include <array>

namespace trivek {

namespace {

// The characters GIFT writes with a backslash before them.
constexpr std::string_view GiftSpecialCharacters = "~=#{}:\\";

}  // namespace

std::size_t FindUnescaped(std::string_view text, char c, std::size_t from) {
  for (std::size_t k = from; k < text.size(); ++k) {
    if (text[k] == '\\') {
      ++k;
    } else if (text[k] == c) {
      return k;
    }
  }
  return std::string_view::npos;
}

UnescapedText UnescapeGiftText(std::string_view raw, UnknownEscape unknown) {
  UnescapedText result;
  std::string& text = result.Text;
  for (std::size_t k = 0; k < raw.size(); ++k) {
    if (raw[k] != '\\') {
      text += raw[k];
      continue;
    }
    if (k + 1 == raw.size()) {
      if (unknown == UnknownEscape::Keep) {
        text += '\\';
        break;
      }
      result.Problem = "текст кончается обратной косой чертой; саму черту пишите как \\\\";
      return result;
    }
    const char next = raw[++k];
    if (next == 'n') {
      text += '\n';
    } else if (GiftSpecialCharacters.find(next) != std::string_view::npos) {
      text += next;
    } else if (unknown == UnknownEscape::Keep) {
      text += '\\';
      text += next;
    } else {
      result.Problem = std::string("неизвестная экранировка \\") + next;
      return result;
    }
  }
  return result;
}

void GiftBlock::Add(std::string_view line, int number) {
  if (!text_.empty()) {
    text_ += ' ';
    lines_.push_back(number);
  }
  text_ += line;
  lines_.insert(lines_.end(), line.size(), number);
}

int GiftBlock::LineAt(std::size_t pos) const {
  if (lines_.empty()) return 0;
  return lines_[pos < lines_.size() ? pos : lines_.size() - 1];
}

void GiftBlock::Clear() {
  text_.clear();
  lines_.clear();
}

std::string EscapeGiftText(std::string_view text) {
  // Which bytes take a backslash, looked up rather than searched for every byte.
  static constexpr auto special = [] {
    std::array<bool, 256> table{};
    for (const char c : GiftSpecialCharacters) table[static_cast<unsigned char>(c)] = true;
    return table;
  }();
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (char c : text) {
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    if (special[static_cast<unsigned char>(c)]) out += '\\';
    out += c;
  }
  return out;
}

}  // namespace trivek
