// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/1_base/score.h"

namespace trivek {

int RoundedPercent(std::uint64_t right, std::uint64_t count) {
  if (count == 0) return 0;
  // In whole numbers: a double makes some exact halves (23 of 40 is 57.5) fall just below.
  const std::uint64_t hundredfold = right * 100;
  std::uint64_t whole = hundredfold / count;
  const std::uint64_t twiceRest = hundredfold % count * 2;
  if (twiceRest > count || (twiceRest == count && whole % 2 != 0)) ++whole;
  return static_cast<int>(whole);
}

// Written with integers: a point is the separator whatever locale the program runs in.
std::string FractionText(int hundredths) {
  const bool negative = hundredths < 0;
  const int magnitude = negative ? -hundredths : hundredths;
  std::string text = std::to_string(magnitude / 100) + '.' +
                     static_cast<char>('0' + magnitude % 100 / 10) +
                     static_cast<char>('0' + magnitude % 10);
  if (negative) text.insert(0, 1, '-');
  return text;
}

std::string FormatNumber(int value, bool asScore) {
  if (!asScore) return std::to_string(value);
  std::string text = FractionText(value);
  if (text.size() < 4) text.insert(0, 4 - text.size(), ' ');
  return text;
}

}  // namespace trivek
