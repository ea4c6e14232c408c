#include "core/1_base/number_text.h"

namespace trivek {

std::string FormatNumber(int value, bool asScore) {
  if (!asScore) return std::to_string(value);
  const bool negative = value < 0;
  const int magnitude = negative ? -value : value;
  std::string text = std::to_string(magnitude / 100) + '.' +
                     static_cast<char>('0' + magnitude % 100 / 10) +
                     static_cast<char>('0' + magnitude % 10);
  if (negative) text.insert(0, 1, '-');
  if (text.size() < 4) text.insert(0, 4 - text.size(), ' ');
  return text;
}

}  // namespace trivek
