// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/1_base/source_encoding.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "core/1_base/cp1251.h"
#include "core/1_base/utf8.h"

namespace trivek {

namespace {

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LeBom = "\xFF\xFE";
constexpr std::string_view Utf16BeBom = "\xFE\xFF";

// The bytes that break UTF-8, and how many characters of several bytes are sound beside them.
struct Utf8Scan {
  std::vector<StrayByte> Stray;
  std::size_t MultiByte = 0;
};

Utf8Scan ScanUtf8(std::string_view bytes) {
  Utf8Scan scan;
  // Lines are counted only up to a stray byte, when one is found: CR LF, LF and CR alone each
  // end a line, and none of them is ever part of a longer sequence.
  int line = 1;
  std::size_t counted = 0;
  auto lineAt = [&](std::size_t pos) {
    for (; counted < pos; ++counted) {
      const char c = bytes[counted];
      if (c == '\n' || (c == '\r' && (counted + 1 == bytes.size() || bytes[counted + 1] != '\n')))
        ++line;
    }
    return line;
  };
  for (std::size_t pos = 0; pos < bytes.size();) {
    // Eight bytes of ASCII at a time.
    if (pos + 8 <= bytes.size()) {
      std::uint64_t word = 0;
      std::memcpy(&word, bytes.data() + pos, 8);
      if ((word & 0x8080808080808080ull) == 0) {
        pos += 8;
        continue;
      }
    }
    const char c = bytes[pos];
    const auto lead = static_cast<unsigned char>(c);
    if (lead < 0x80) {
      ++pos;
      continue;
    }
    // A sound two-byte character, the whole of Cyrillic.
    if (lead >= 0xC2 && lead <= 0xDF && pos + 1 < bytes.size() &&
        (static_cast<unsigned char>(bytes[pos + 1]) & 0xC0) == 0x80) {
      ++scan.MultiByte;
      pos += 2;
      continue;
    }
    const Utf8Char next = DecodeUtf8At(bytes, pos);
    if (next.Fault == Utf8Fault::NotUtf8) {
      scan.Stray.push_back({lineAt(pos), static_cast<unsigned char>(c)});
    } else if (next.Size > 1) {
      ++scan.MultiByte;
    }
    pos += next.Size;
  }
  return scan;
}

// Text bytes: printable ones, tabs and line ends; the rest mark a file that is not text.
bool IsControlByte(unsigned char byte) {
  return byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f';
}

// Windows-1251 text has letters (0xC0..0xFF, Ё and ё) among its high bytes, and nothing in
// the one unassigned place.
bool ReadsAsCp1251(std::string_view bytes) {
  std::size_t high = 0, letters = 0;
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (IsControlByte(byte) || byte == 0x98) return false;
    if (byte < 0x80) continue;
    ++high;
    if (byte >= 0xC0 || byte == 0xA8 || byte == 0xB8) ++letters;
  }
  return letters * 2 >= high;
}

void AppendUtf16(std::string& out, std::string_view bytes, bool littleEndian) {
  auto unit = [&](std::size_t at) -> char32_t {
    const auto a = static_cast<unsigned char>(bytes[at]);
    const auto b = static_cast<unsigned char>(bytes[at + 1]);
    return littleEndian ? char32_t(a | (b << 8)) : char32_t((a << 8) | b);
  };
  std::size_t k = 0;
  for (; k + 1 < bytes.size(); k += 2) {
    char32_t code = unit(k);
    if (code >= 0xD800 && code <= 0xDBFF && k + 3 < bytes.size()) {
      const char32_t low = unit(k + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        k += 2;
      }
    }
    if (code >= 0xD800 && code <= 0xDFFF) code = 0xFFFD;
    AppendUtf8(out, code);
  }
  if (k < bytes.size()) AppendUtf8(out, 0xFFFD);
}

// UTF-16 text of mostly Latin or Cyrillic letters has a zero or a small high byte in every
// pair; one zero byte in four pairs, all on one side, is far beyond what other text holds.
// The text must then read as UTF-16 without control characters or broken surrogates.
std::optional<TextEncoding> Utf16ByZeros(std::string_view bytes) {
  std::size_t evenZeros = 0, oddZeros = 0;
  std::size_t k = 0;
  for (; k + 1 < bytes.size(); k += 2) {
    evenZeros += bytes[k] == '\0' ? 1 : 0;
    oddZeros += bytes[k + 1] == '\0' ? 1 : 0;
  }
  if (k < bytes.size() && bytes[k] == '\0') ++evenZeros;
  const std::size_t pairs = bytes.size() / 2;
  std::optional<TextEncoding> wide;
  if (oddZeros * 4 >= pairs && evenZeros * 4 < oddZeros) wide = TextEncoding::Utf16Le;
  if (evenZeros * 4 >= pairs && oddZeros * 4 < evenZeros) wide = TextEncoding::Utf16Be;
  if (!wide || bytes.size() % 2 != 0) return std::nullopt;
  std::string utf8;
  AppendUtf16(utf8, bytes, *wide == TextEncoding::Utf16Le);
  for (std::size_t pos = 0; pos < utf8.size();) {
    const Utf8Char next = DecodeUtf8At(utf8, pos);
    const bool control = next.Code < 0x20 && IsControlByte(static_cast<unsigned char>(next.Code));
    if (next.Code == 0xFFFD || next.Code == 0 || control) {
      return std::nullopt;
    }
    pos += next.Size;
  }
  return wide;
}

}  // namespace

EncodingGuess GuessEncoding(std::string_view bytes) {
  if (bytes.starts_with(Utf8Bom)) return {TextEncoding::Utf8, true, false, ScanUtf8(bytes).Stray};
  if (bytes.starts_with(Utf16LeBom)) return {TextEncoding::Utf16Le, true, false, {}};
  if (bytes.starts_with(Utf16BeBom)) return {TextEncoding::Utf16Be, true, false, {}};
  if (auto wide = Utf16ByZeros(bytes)) return {*wide, false, false, {}};
  // A zero byte is no character of a text file; other control bytes are left to the reader.
  Utf8Scan scan = ScanUtf8(bytes);
  if (scan.Stray.size() < scan.MultiByte || scan.Stray.empty()) {
    return {TextEncoding::Utf8, false, bytes.find('\0') != std::string_view::npos,
            std::move(scan.Stray)};
  }
  if (ReadsAsCp1251(bytes)) return {TextEncoding::Cp1251, false, false, {}};
  return {TextEncoding::Utf8, false, true, {}};
}

const char* EncodingName(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Utf8:
      return "UTF-8";
    case TextEncoding::Utf16Le:
      return "UTF-16LE";
    case TextEncoding::Utf16Be:
      return "UTF-16BE";
    case TextEncoding::Cp1251:
      return "Windows-1251";
  }
  return "UTF-8";
}

std::string DecodeToUtf8(std::string_view bytes, TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Utf8:
      if (bytes.starts_with(Utf8Bom)) bytes.remove_prefix(Utf8Bom.size());
      return std::string(bytes);
    case TextEncoding::Cp1251:
      return Cp1251ToUtf8(bytes);
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be: {
      const bool little = encoding == TextEncoding::Utf16Le;
      if (bytes.starts_with(little ? Utf16LeBom : Utf16BeBom)) bytes.remove_prefix(2);
      std::string out;
      AppendUtf16(out, bytes, little);
      return out;
    }
  }
  return std::string(bytes);
}

}  // namespace trivek
