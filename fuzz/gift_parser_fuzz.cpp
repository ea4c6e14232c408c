// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary text to the GIFT parser. Whatever it accepts and the bank writer builds must
// be a sound bank, and dumping that bank and building again must give the same bytes. The same
// text goes through import as a platform's GIFT (see import_check.h).

#include <cstdint>
#include <string_view>

#include "core/2_bank/bank_validation.h"
#include "core/2_bank/bank_writer.h"
#include "core/2_bank/gift.h"
#include "fuzz_check.h"
#include "import_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace trivek;
  const std::string_view source(reinterpret_cast<const char*>(data), size);
  fuzz::CheckImport(source, ImportFormat::Gift);
  std::vector<SourceProblem> problems;
  const GiftCourse course = ParseGift(source, problems);
  if (!problems.empty()) return 0;
  std::vector<std::uint8_t> bank;
  if (!WriteBank(course, bank, problems)) {
    FUZZ_CHECK(!problems.empty() && bank.empty());
    return 0;
  }
  FUZZ_CHECK(ValidateBank(bank).empty());

  const std::string dumped = WriteGift(CourseFromBank(bank));
  const GiftCourse again = ParseGift(dumped, problems);
  FUZZ_CHECK(problems.empty());
  std::vector<std::uint8_t> rebuilt;
  FUZZ_CHECK(WriteBank(again, rebuilt, problems));
  FUZZ_CHECK(rebuilt == bank);
  return 0;
}
