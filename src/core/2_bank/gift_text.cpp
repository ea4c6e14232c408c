// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/2_bank/gift_text.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "core/1_base/cp1251.h"

namespace trivek {

namespace {

// The characters GIFT writes with a backslash before them.
constexpr std::string_view GiftSpecialCharacters = "~=#{}:\\";

}  // namespace

std::size_t FindUnescaped(std::string_view text, char c, std::size_t from) {
  if (c != '\\') {
    // The next `c` stands unescaped unless a backslash comes before it; past the character that
    // backslash escapes the search goes on, for `c` again only when it was that character, so
    // that no byte is searched twice.
    std::size_t found = text.find(c, from);
    for (std::size_t k = from; k < text.size();) {
      if (found != std::string_view::npos && found < k) found = text.find(c, k);
      const std::size_t end = found == std::string_view::npos ? text.size() : found;
      const std::size_t slash = text.substr(0, end).find('\\', k);
      if (slash == std::string_view::npos) return found;
      k = slash + 2;
    }
    return std::string_view::npos;
  }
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
  text.reserve(raw.size());
  for (std::size_t k = 0; k < raw.size(); ++k) {
    if (raw[k] != '\\') {
      // Up to the next backslash the text is as it stands.
      const std::size_t slash = std::min(raw.find('\\', k), raw.size());
      text.append(raw, k, slash - k);
      k = slash - 1;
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
  const std::size_t start = text_.size();
  if (!text_.empty()) text_ += ' ';
  text_ += line;
  if (text_.size() > start) lines_.push_back({start, number});
}

int GiftBlock::LineAt(std::size_t pos) const {
  if (lines_.empty()) return 0;
  if (pos >= text_.size()) return lines_.back().Line;
  // The last line that starts at or before pos.
  const auto after =
      std::upper_bound(lines_.begin(), lines_.end(), pos,
                       [](std::size_t at, const LineStart& line) { return at < line.Start; });
  return std::prev(after)->Line;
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
  // At most two bytes for each: written in place, then cut to what it took.
  std::string out(text.size() * 2, '\0');
  std::size_t at = 0;
  for (char c : text) {
    if (c == '\n') {
      out[at++] = '\\';
      out[at++] = 'n';
      continue;
    }
    if (special[static_cast<unsigned char>(c)]) out[at++] = '\\';
    out[at++] = c;
  }
  out.resize(at);
  return out;
}

void AppendEscapedGiftUtf8(std::string& out, std::string_view text) {
  // What each byte becomes, escaped and in UTF-8: at most three bytes, and a byte's escape
  // never depends on its neighbours.
  static const ByteRewriteTable written = [] {
    ByteRewriteTable table{};
    for (unsigned b = 0; b < 256; ++b) {
      const char c = static_cast<char>(b);
      const std::string utf8 = Cp1251ToUtf8(EscapeGiftText(std::string_view(&c, 1)));
      table[b].Size = static_cast<unsigned char>(utf8.size());
      for (std::size_t k = 0; k < utf8.size(); ++k) table[b].Bytes[k] = utf8[k];
    }
    return table;
  }();
  AppendRewritten(out, text, written);
}

}  // namespace trivek
