// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "core/2_bank/exchange/import_model.h"

namespace trivek {

// Reads GIFT as learning platforms and teachers write it (UTF-8, any line ends): every question
// type, ::names::, [format] markers, %weights%, ~= right answers, #feedback, ####general
// feedback, missing-word questions, escapes. Nothing is refused here; what cannot be read is
// marked on its question.
ImportedFile ReadPlatformGift(std::string_view utf8);

}  // namespace trivek
