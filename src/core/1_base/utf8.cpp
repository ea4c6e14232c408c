// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/1_base/utf8.h"

#include <cstdio>

namespace trivek {

Utf8Char DecodeUtf8Sequence(std::string_view text, std::size_t pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  if (lead < 0x80) return {lead, 1, Utf8Fault::None};
  // Two bytes, the whole of Cyrillic: the common case first.
  if (lead >= 0xC2 && lead <= 0xDF && pos + 1 < text.size()) {
    const auto next = static_cast<unsigned char>(text[pos + 1]);
    if ((next & 0xC0) == 0x80) return {char32_t((lead & 0x1F) << 6 | (next & 0x3F)), 2, Utf8Fault::None};
  }
  std::size_t extra = 0;
  char32_t code = 0;
  char32_t smallest = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    code = lead & 0x1F;
    smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    code = lead & 0x0F;
    smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    code = lead & 0x07;
    smallest = 0x10000;
  } else {
    return {0xFFFD, 1, Utf8Fault::NotUtf8};
  }
  for (std::size_t k = 1; k <= extra; ++k) {
    if (pos + k >= text.size()) return {0xFFFD, k, Utf8Fault::NotUtf8};
    const auto next = static_cast<unsigned char>(text[pos + k]);
    if ((next & 0xC0) != 0x80) return {0xFFFD, k, Utf8Fault::NotUtf8};
    code = (code << 6) | (next & 0x3F);
  }
  const std::size_t size = extra + 1;
  if (code < smallest) return {0xFFFD, size, Utf8Fault::Overlong};
  if (code >= 0xD800 && code <= 0xDFFF) return {0xFFFD, size, Utf8Fault::Surrogate};
  if (code > 0x10FFFF) return {0xFFFD, size, Utf8Fault::TooLarge};
  return {code, size, Utf8Fault::None};
}

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

std::string CodePointName(char32_t code) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
  return name;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  // A plain loop: find_first_of searches its set once for every byte.
  std::size_t start = 0;
  for (std::size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    if (c != '\n' && c != '\r') continue;
    lines.push_back(text.substr(start, k - start));
    if (c == '\r' && k + 1 < text.size() && text[k + 1] == '\n') ++k;
    start = k + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

}  // namespace trivek
