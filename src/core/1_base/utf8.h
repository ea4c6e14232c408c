// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace trivek {

// What is wrong with the UTF-8 sequence at a position, if anything.
enum class Utf8Fault {
  None,
  NotUtf8,    // a byte that cannot start a sequence, or a sequence cut short
  Overlong,   // a longer form than the character needs (C0 BD for "=")
  Surrogate,  // U+D800..U+DFFF, which UTF-8 does not encode
  TooLarge,   // beyond U+10FFFF
};

struct Utf8Char {
  char32_t Code = 0;     // U+FFFD when Fault is not None
  std::size_t Size = 1;  // bytes taken, at least one
  Utf8Fault Fault = Utf8Fault::None;
};

// The characters of more than one byte, and every fault, of DecodeUtf8At.
Utf8Char DecodeUtf8Sequence(std::string_view text, std::size_t pos);

// Decodes the character at text[pos] (pos < text.size()) strictly: every malformed, overlong
// or out-of-range form is a fault, never a character. ASCII and the two-byte characters (the
// whole of Cyrillic) are decoded in place, as most of a text is.
inline Utf8Char DecodeUtf8At(std::string_view text, std::size_t pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  if (lead < 0x80) return {lead, 1, Utf8Fault::None};
  if (lead >= 0xC2 && lead <= 0xDF && pos + 1 < text.size()) {
    const auto next = static_cast<unsigned char>(text[pos + 1]);
    if ((next & 0xC0) == 0x80) {
      return {static_cast<char32_t>((lead & 0x1F) << 6 | (next & 0x3F)), 2, Utf8Fault::None};
    }
  }
  return DecodeUtf8Sequence(text, pos);
}

void AppendUtf8(std::string& out, char32_t code);

// "U+041F".
std::string CodePointName(char32_t code);

// The lines of a text, whatever its line ends: CR LF, LF or CR alone.
std::vector<std::string_view> SplitLines(std::string_view text);

}  // namespace trivek
