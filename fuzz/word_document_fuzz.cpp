// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the reader of word processors' documents (.docx, .odt), and what it
// reads to import as a typed list: see import_check.h for what that must give.

#include <cstdint>
#include <string_view>

#include "exchange_io/word_document.h"
#include "import_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace trivek;
  const WordDocument document =
      ReadWordDocument(std::string_view(reinterpret_cast<const char*>(data), size));
  FUZZ_CHECK(document.Error.empty() || document.Utf8.empty());
  if (document.Error.empty()) fuzz::CheckImport(document.Utf8, ImportFormat::List);
  return 0;
}
