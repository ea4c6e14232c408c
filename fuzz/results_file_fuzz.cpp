// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the results-file reader. It may refuse them, only with its own
// error and a line inside the text; whatever it accepts is written back and read again to the
// same records, and merges into a class table without an error.

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "core/3_rules/results_file.h"
#include "core/5_commands/results/class_table.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace trivek;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<ResultRecord> records;
  try {
    records = ReadResultsFile(text);
  } catch (const ResultsFileError& error) {
    const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    FUZZ_CHECK(error.Line >= 1 && error.Line <= lines + 2);
    return 0;
  }
  FUZZ_CHECK(ReadResultsFile(WriteResultsFile(records)) == records);
  const ClassTable table = MergeRuns({{"fuzz", records}});
  for (const ClassRow& row : table.Rows) {
    FUZZ_CHECK(row.Topics.size() == table.Topics.size());
    FUZZ_CHECK(row.Score <= 100);
  }
  const auto cells = ClassTableCells(table);
  FUZZ_CHECK(cells.size() == table.Rows.size() + 1);
  return 0;
}
