// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace trivek {

// A count with its noun in the form Russian gives that count: `one` after 1, 21, 31, ...,
// `few` after 2-4, 22-24, ..., `many` after the rest and after 11-14 of every hundred
// ("1 вопрос", "2 вопроса", "5 вопросов", "12 вопросов").
std::string CountOf(int count, const char* one, const char* few, const char* many);

}  // namespace trivek
