// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/1_base/utf8.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace trivek {

Utf8Char DecodeUtf8Sequence(std::string_view text, std::size_t pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  if (lead < 0x80) return {lead, 1, Utf8Fault::None};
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
  // The next LF and the next CR are each searched for once past where the last one was found,
  // so that a text of one kind of line end is not searched again for the other at every line.
  const std::size_t size = text.size();
  auto next = [&](char c, std::size_t from) {
    const void* at = std::memchr(text.data() + from, c, size - from);
    return at == nullptr ? size : static_cast<std::size_t>(static_cast<const char*>(at) - text.data());
  };
  std::size_t lf = 0, cr = 0, start = 0;
  bool lfSearched = false, crSearched = false;
  while (start < size) {
    if (!lfSearched || (lf < start && lf != size)) lf = next('\n', start), lfSearched = true;
    if (!crSearched || (cr < start && cr != size)) cr = next('\r', start), crSearched = true;
    const std::size_t end = std::min(lf, cr);
    lines.push_back(text.substr(start, end - start));
    if (end == size) break;
    start = end + (text[end] == '\r' && end + 1 < size && text[end + 1] == '\n' ? 2 : 1);
  }
  return lines;
}

}  // namespace trivek
