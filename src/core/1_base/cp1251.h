// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace trivek {

// The program's texts are Windows-1251 byte strings; these convert at the edges.

// The Windows-1251 byte of a code point; false when the code page cannot hold it.
bool UnicodeToCp1251(char32_t code, unsigned char& byte);

std::string Cp1251ToUtf8(std::string_view text);
// The same appended to `out`.
void AppendCp1251AsUtf8(std::string& out, std::string_view text);

// What one byte becomes where each byte is rewritten on its own: at most three bytes.
struct ByteRewrite {
  std::array<char, 3> Bytes;
  unsigned char Size;
};
using ByteRewriteTable = std::array<ByteRewrite, 256>;

// Appends `text` to `out` with every byte replaced by its entry of the table.
void AppendRewritten(std::string& out, std::string_view text, const ByteRewriteTable& table);

// Converts UTF-8 to Windows-1251. Characters the code page cannot hold, and malformed UTF-8,
// become '?'; `bad` (when given) receives the 0-based character index of the first of them,
// or std::string::npos when every character converted.
std::string Utf8ToCp1251(std::string_view text, std::size_t* bad = nullptr);

// The first `limit` bytes of a text (the whole text when it is shorter).
std::string CutBytes(std::string_view text, std::size_t limit);

// Case-insensitive equality of two Windows-1251 texts, Latin and Cyrillic letters alike
// (the comparison Windows makes with lstrcmpi).
bool SameTextIgnoringCase(std::string_view a, std::string_view b);

// The text with every letter in upper case as SameTextIgnoringCase folds it: two texts are the
// same ignoring case exactly when their folded forms are equal.
std::string FoldCase(std::string_view text);

// Exact byte order of two Windows-1251 texts (unsigned bytes; a prefix sorts first).
// Negative, zero or positive as a is before, equal to or after b.
int CompareBytes(std::string_view a, std::string_view b);

}  // namespace trivek
