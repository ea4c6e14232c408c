// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to import as a typed list: see import_check.h for what it must give.

#include <cstdint>
#include <string_view>

#include "import_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace trivek;
  fuzz::CheckImport(std::string_view(reinterpret_cast<const char*>(data), size),
                    ImportFormat::List);
  return 0;
}
