// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trivek {

// The encodings a quiz file arrives in.
enum class TextEncoding { Utf8, Utf16Le, Utf16Be, Cp1251 };

// A byte that breaks the UTF-8 of a file, and its line (from 1).
struct StrayByte {
  int Line = 0;
  unsigned char Byte = 0;
};

// What a file's bytes look like as a whole.
struct EncodingGuess {
  TextEncoding Encoding = TextEncoding::Utf8;
  bool Bom = false;     // it starts with the byte-order mark of that encoding
  bool Binary = false;  // no text encoding fits: control bytes or bytes no letter has
  // A UTF-8 file but for these bytes: a slip in one place, not a file in another encoding,
  // so it is read as UTF-8 and the places are named rather than the whole file guessed anew.
  std::vector<StrayByte> StrayBytes;
};

// Guesses the encoding from the byte-order mark, the zero bytes of UTF-16, whether the bytes
// are valid UTF-8 (or nearly: more sound characters of several bytes than broken ones), and
// otherwise whether they read as Windows-1251 letters.
EncodingGuess GuessEncoding(std::string_view bytes);

// The encoding's name as a user writes it: "UTF-8", "UTF-16LE", "UTF-16BE", "Windows-1251".
const char* EncodingName(TextEncoding encoding);

// The text as UTF-8 without a byte-order mark. Malformed UTF-16 (an odd length, a lone
// surrogate) becomes U+FFFD; UTF-8 is passed through as it is, for the reader to judge.
std::string DecodeToUtf8(std::string_view bytes, TextEncoding encoding);

}  // namespace trivek
