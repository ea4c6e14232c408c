// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "core/2_bank/exchange/import_model.h"

namespace trivek {

// Reads Aiken (UTF-8, any line ends): a question line, alternatives "A) text" or "A. text",
// then "ANSWER: X"; blank lines between questions are optional.
ImportedFile ReadAiken(std::string_view utf8);

// Whether a text reads as Aiken rather than GIFT: it has an "ANSWER: X" line and no braces.
bool LooksLikeAiken(std::string_view utf8);

}  // namespace trivek
