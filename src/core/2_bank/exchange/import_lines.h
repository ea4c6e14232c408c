// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "core/1_base/utf8.h"
#include "core/2_bank/exchange/import_model.h"

namespace trivek {

// The blanks the line-based formats (GIFT, Aiken, lists) skip around a line and its parts.
constexpr bool IsImportBlank(char c) {
  return c == ' ' || c == '\t' || c == '\f' || c == '\v';
}

// A text without those blanks at either end.
inline std::string_view TrimImportBlanks(std::string_view text) {
  while (!text.empty() && IsImportBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsImportBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Hands each line of a UTF-8 file (its byte-order mark left out), trimmed, with its number
// from 1 to take(line, number), and stops once `file` holds MaxImportedEntries entries.
template <class Take>
void TakeImportLines(std::string_view utf8, const ImportedFile& file, Take take) {
  if (utf8.starts_with("\xEF\xBB\xBF")) utf8.remove_prefix(3);
  int number = 0;
  for (const std::string_view line : SplitLines(utf8)) {
    if (file.Entries.size() >= MaxImportedEntries) break;
    take(TrimImportBlanks(line), ++number);
  }
}

}  // namespace trivek
