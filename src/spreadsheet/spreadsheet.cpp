// SPDX-License-Identifier: GPL-3.0-or-later
#include "spreadsheet/spreadsheet.h"

#include <unistd.h>
#include <xlsxwriter.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/1_base/csv.h"

namespace trivek {

namespace {

// A decimal number as the core writes them: digits, at most one point, no sign.
bool IsNumber(const std::string& text) {
  if (text.empty() || text.size() > 15 || text.front() == '.' || text.back() == '.') return false;
  int points = 0;
  for (const char c : text) {
    if (c == '.') {
      ++points;
    } else if (c < '0' || c > '9') {
      return false;
    }
  }
  // "007" would lose its zeros as a number.
  if (text.size() > 1 && text[0] == '0' && text[1] != '.') return false;
  return points <= 1;
}

bool WriteCsv(const std::string& path, const SpreadsheetCells& cells, std::string& error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const auto& row : cells) out << CsvRecord(row);
  out.flush();
  if (!out) {
    error = std::strerror(errno);
    return false;
  }
  return true;
}

bool WriteXlsx(const std::string& path, const std::string& sheetName, const SpreadsheetCells& cells,
               std::string& error) {
  lxw_workbook* book = workbook_new(path.c_str());
  if (book == nullptr) {
    error = "cannot create the workbook";
    return false;
  }
  lxw_worksheet* sheet = workbook_add_worksheet(book, sheetName.c_str());
  lxw_format* bold = workbook_add_format(book);
  format_set_bold(bold);
  for (std::size_t r = 0; r < cells.size(); ++r) {
    for (std::size_t c = 0; c < cells[r].size(); ++c) {
      const std::string& text = cells[r][c];
      const auto row = static_cast<lxw_row_t>(r);
      const auto column = static_cast<lxw_col_t>(c);
      if (text.empty()) continue;
      if (r > 0 && IsNumber(text)) {
        worksheet_write_number(sheet, row, column, std::strtod(text.c_str(), nullptr), nullptr);
      } else {
        worksheet_write_string(sheet, row, column, text.c_str(), r == 0 ? bold : nullptr);
      }
    }
  }
  const lxw_error result = workbook_close(book);
  if (result != LXW_NO_ERROR) {
    error = lxw_strerror(result);
    return false;
  }
  return true;
}

}  // namespace

SpreadsheetFormat FormatOfFileName(const std::string& path) {
  const std::string ext = std::filesystem::path(path).extension().string();
  return ext == ".xlsx" || ext == ".XLSX" ? SpreadsheetFormat::Xlsx : SpreadsheetFormat::Csv;
}

bool SaveSpreadsheet(const std::string& path, SpreadsheetFormat format, const std::string& sheet,
                     const SpreadsheetCells& cells, std::string& error) {
  const std::string temporary = path + ".part" + std::to_string(getpid());
  const bool written = format == SpreadsheetFormat::Xlsx ? WriteXlsx(temporary, sheet, cells, error)
                                                         : WriteCsv(temporary, cells, error);
  std::error_code code;
  if (written) {
    std::filesystem::rename(temporary, path, code);
    if (!code) return true;
    error = code.message();
  }
  std::filesystem::remove(temporary, code);
  return false;
}

}  // namespace trivek
