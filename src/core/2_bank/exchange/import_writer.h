// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "core/2_bank/exchange/import_policy.h"

namespace trivek {

// The imported course as GIFT (UTF-8) that build takes: each topic and question as WriteGift
// writes them, with a "//" comment where something was left out or changed.
std::string WriteImportedGift(const ImportResult& result);

}  // namespace trivek
