// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/1_base/plural.h"

namespace trivek {

std::string CountOf(int count, const char* one, const char* few, const char* many) {
  const int tens = count % 100, units = count % 10;
  const char* word = many;
  if (tens < 11 || tens > 14) {
    if (units == 1) word = one;
    if (units >= 2 && units <= 4) word = few;
  }
  return std::to_string(count) + " " + word;
}

}  // namespace trivek
