// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace trivek {

// right * 100 / count to the nearest whole percent, a half going to the even neighbour
// (1 of 8 -> 12, 3 of 8 -> 38); 0 when count is 0.
int RoundedPercent(std::uint64_t right, std::uint64_t count);

// A percentage as a fraction with two decimals and a point (67 -> "0.67", -5 -> "-0.05").
std::string FractionText(int hundredths);

// A number for the quiz's screens: the decimal integer, or with asScore a percentage shown as
// a fraction with two decimals, at least four characters wide (67 -> "0.67").
std::string FormatNumber(int value, bool asScore);

}  // namespace trivek
