#pragma once

#include <string>

namespace trivek {

// A number for the quiz's screens: the decimal integer, or with asScore a percentage shown as
// a fraction with two decimals, at least four characters wide (67 -> "0.67").
std::string FormatNumber(int value, bool asScore);

}  // namespace trivek
