// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/1_base/cp1251.h"

#include <array>

#include "core/1_base/utf8.h"

namespace trivek {

namespace {

// Code points of the bytes 0x80..0xFF, eight to a line.
// clang-format off
constexpr std::array<char32_t, 128> HighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};
// clang-format on

// The byte of every code point below 0x2200 (the highest Windows-1251 holds is U+2122), 0 for
// none: one lookup per character instead of a search of HighHalf.
constexpr char32_t TableEnd = 0x2200;
constexpr std::array<unsigned char, TableEnd> MakeByteOfCode() {
  std::array<unsigned char, TableEnd> table{};
  for (std::size_t k = 0; k < HighHalf.size(); ++k) {
    if (HighHalf[k] != 0) table[HighHalf[k]] = static_cast<unsigned char>(0x80 + k);
  }
  return table;
}
constexpr std::array<unsigned char, TableEnd> ByteOfCode = MakeByteOfCode();

// Upper-case form of a Windows-1251 letter, for the case-insensitive comparison.
unsigned char UpperCp1251(unsigned char b) {
  if (b >= 'a' && b <= 'z') return static_cast<unsigned char>(b - 32);
  if (b >= 0xE0) return static_cast<unsigned char>(b - 32);  // а..я -> А..Я
  // clang-format off
  switch (b) {
    case 0xB8: return 0xA8;  // ё
    case 0xBA: return 0xAA;  // є
    case 0xBF: return 0xAF;  // ї
    case 0xB3: return 0xB2;  // і
    case 0xB4: return 0xA5;  // ґ
    case 0xA2: return 0xA1;  // ў
    case 0xBC: return 0xA3;  // ј
    case 0xBE: return 0xBD;  // ѕ
    case 0x9A: return 0x8A;  // љ
    case 0x9C: return 0x8C;  // њ
    case 0x9D: return 0x8D;  // ќ
    case 0x9E: return 0x8E;  // ћ
    case 0x9F: return 0x8F;  // џ
    case 0x90: return 0x80;  // ђ
    case 0x83: return 0x81;  // ѓ
    default: return b;
  }
  // clang-format on
}

// Unicode code point of a Windows-1251 byte, or 0 for the one unassigned byte (0x98).
constexpr char32_t Cp1251ToUnicode(unsigned char byte) {
  return byte < 0x80 ? byte : HighHalf[byte - 0x80];
}

}  // namespace

bool UnicodeToCp1251(char32_t code, unsigned char& byte) {
  if (code < 0x80) {
    byte = static_cast<unsigned char>(code);
    return true;
  }
  if (code >= TableEnd || ByteOfCode[code] == 0) return false;
  byte = ByteOfCode[code];
  return true;
}

namespace {

// The UTF-8 of every byte's character.
constexpr ByteRewriteTable MakeUtf8OfByte() {
  ByteRewriteTable table{};
  for (unsigned b = 0; b < 256; ++b) {
    char32_t code = Cp1251ToUnicode(static_cast<unsigned char>(b));
    if (code == 0 && b != 0) code = 0xFFFD;
    ByteRewrite& entry = table[b];
    if (code < 0x80) {
      entry = {{static_cast<char>(code), 0, 0}, 1};
    } else if (code < 0x800) {
      entry = {{static_cast<char>(0xC0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3F)), 0},
               2};
    } else {
      entry = {
          {static_cast<char>(0xE0 | (code >> 12)), static_cast<char>(0x80 | ((code >> 6) & 0x3F)),
           static_cast<char>(0x80 | (code & 0x3F))},
          3};
    }
  }
  return table;
}
constexpr ByteRewriteTable Utf8OfByteTable = MakeUtf8OfByte();

}  // namespace

std::string Cp1251ToUtf8(std::string_view text) {
  std::string out;
  AppendCp1251AsUtf8(out, text);
  return out;
}

void AppendCp1251AsUtf8(std::string& out, std::string_view text) {
  AppendRewritten(out, text, Utf8OfByteTable);
}

void AppendRewritten(std::string& out, std::string_view text, const ByteRewriteTable& table) {
  // Written into room for the longest result, then cut to what it took.
  std::size_t at = out.size();
  out.resize(at + text.size() * 3);
  for (char c : text) {
    const ByteRewrite& rewrite = table[static_cast<unsigned char>(c)];
    out[at] = rewrite.Bytes[0];
    out[at + 1] = rewrite.Bytes[1];
    out[at + 2] = rewrite.Bytes[2];
    at += rewrite.Size;
  }
  out.resize(at);
}

std::string Utf8ToCp1251(std::string_view text, std::size_t* bad) {
  if (bad) *bad = std::string::npos;
  // Never longer than the UTF-8: written in place, then cut to what it took.
  std::string out(text.size(), '\0');
  char* const first = out.data();
  char* at = first;
  const std::size_t size = text.size();
  std::size_t pos = 0;
  while (pos < size) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
      *at++ = static_cast<char>(lead);
      ++pos;
      continue;
    }
    // А..я, most of a Russian text, stand in one run in both.
    if (pos + 1 < size) {
      const auto second = static_cast<unsigned char>(text[pos + 1]);
      if (lead == 0xD0 && second >= 0x90 && second <= 0xBF) {
        *at++ = static_cast<char>(0xC0 + (second - 0x90));
        pos += 2;
        continue;
      }
      if (lead == 0xD1 && second >= 0x80 && second <= 0x8F) {
        *at++ = static_cast<char>(0xF0 + (second - 0x80));
        pos += 2;
        continue;
      }
    }
    unsigned char byte = '?';
    const Utf8Char next = DecodeUtf8At(text, pos);
    if (next.Fault != Utf8Fault::None || !UnicodeToCp1251(next.Code, byte)) {
      byte = '?';
      // The index of the character: every one before it made one byte of the result.
      if (bad && *bad == std::string::npos) *bad = static_cast<std::size_t>(at - first);
    }
    pos += next.Size;
    *at++ = static_cast<char>(byte);
  }
  out.resize(static_cast<std::size_t>(at - first));
  return out;
}

std::string CutBytes(std::string_view text, std::size_t limit) {
  return std::string(text.substr(0, limit));
}

bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k) {
    if (UpperCp1251(static_cast<unsigned char>(a[k])) !=
        UpperCp1251(static_cast<unsigned char>(b[k]))) {
      return false;
    }
  }
  return true;
}

std::string FoldCase(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) c = static_cast<char>(UpperCp1251(static_cast<unsigned char>(c)));
  return folded;
}

int CompareBytes(std::string_view a, std::string_view b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t k = 0; k < n; ++k) {
    const auto x = static_cast<unsigned char>(a[k]);
    const auto y = static_cast<unsigned char>(b[k]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

}  // namespace trivek
