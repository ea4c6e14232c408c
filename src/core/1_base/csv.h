// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace trivek {

// Comma-separated values as RFC 4180 has them: a field holding a comma, a quote, CR or LF is
// quoted, its quotes doubled; records end with CR LF.
std::string CsvField(std::string_view field);
std::string CsvRecord(const std::vector<std::string>& fields);

struct CsvRecordText {
  std::vector<std::string> Fields;
  std::size_t Line = 0;  // 1-based line where the record starts
};

// Splits a whole CSV text into records. Records may end with CR LF or LF alone; a quoted field
// may hold line ends. A text that breaks the quoting (a quote inside an unquoted field, text
// after a closing quote, an unclosed quote) is refused: `error` names it and `errorLine` gets its
// line, and the records read so far are not returned.
bool SplitCsv(std::string_view text, std::vector<CsvRecordText>& records, std::string& error,
              std::size_t& errorLine);

}  // namespace trivek
