// SPDX-License-Identifier: GPL-3.0-or-later
#include "spreadsheet/spreadsheet.h"

#include <dlfcn.h>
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

// libxlsxwriter is loaded when a table is first saved as XLSX, not at start-up: it brings
// libcrypto and libminizip with it, which cost the program's start-up time and 1.7 MiB while
// most runs save no table. The header gives the functions' types; TRIVEK_XLSXWRITER_LIBRARY is
// the library's name as the build found it.
struct XlsxWriter {
  decltype(&workbook_new) NewBook = nullptr;
  decltype(&workbook_add_worksheet) AddSheet = nullptr;
  decltype(&workbook_add_format) AddFormat = nullptr;
  decltype(&format_set_bold) SetBold = nullptr;
  decltype(&worksheet_write_number) WriteNumber = nullptr;
  decltype(&worksheet_write_string) WriteString = nullptr;
  decltype(&workbook_close) CloseBook = nullptr;
  decltype(&lxw_strerror) ErrorText = nullptr;
  std::string Error;  // why it could not be loaded; empty when every function is there
};

template <class Function>
bool Find(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

XlsxWriter LoadXlsxWriter() {
  XlsxWriter writer;
  void* library = dlopen(TRIVEK_XLSXWRITER_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* why = dlerror();
    writer.Error = std::string("cannot load ") + TRIVEK_XLSXWRITER_LIBRARY +
                   (why ? std::string(": ") + why : std::string());
    return writer;
  }
  // Kept loaded for the rest of the process.
  const bool found = Find(library, "workbook_new", writer.NewBook) &&
                     Find(library, "workbook_add_worksheet", writer.AddSheet) &&
                     Find(library, "workbook_add_format", writer.AddFormat) &&
                     Find(library, "format_set_bold", writer.SetBold) &&
                     Find(library, "worksheet_write_number", writer.WriteNumber) &&
                     Find(library, "worksheet_write_string", writer.WriteString) &&
                     Find(library, "workbook_close", writer.CloseBook) &&
                     Find(library, "lxw_strerror", writer.ErrorText);
  if (!found) writer.Error = std::string(TRIVEK_XLSXWRITER_LIBRARY) + " lacks a function";
  return writer;
}

bool WriteXlsx(const std::string& path, const std::string& sheetName, const SpreadsheetCells& cells,
               std::string& error) {
  static const XlsxWriter xlsx = LoadXlsxWriter();
  if (!xlsx.Error.empty()) {
    error = xlsx.Error;
    return false;
  }
  lxw_workbook* book = xlsx.NewBook(path.c_str());
  if (book == nullptr) {
    error = "cannot create the workbook";
    return false;
  }
  lxw_worksheet* sheet = xlsx.AddSheet(book, sheetName.c_str());
  lxw_format* bold = xlsx.AddFormat(book);
  xlsx.SetBold(bold);
  for (std::size_t r = 0; r < cells.size(); ++r) {
    for (std::size_t c = 0; c < cells[r].size(); ++c) {
      const std::string& text = cells[r][c];
      const auto row = static_cast<lxw_row_t>(r);
      const auto column = static_cast<lxw_col_t>(c);
      if (text.empty()) continue;
      if (r > 0 && IsNumber(text)) {
        xlsx.WriteNumber(sheet, row, column, std::strtod(text.c_str(), nullptr), nullptr);
      } else {
        xlsx.WriteString(sheet, row, column, text.c_str(), r == 0 ? bold : nullptr);
      }
    }
  }
  const lxw_error result = xlsx.CloseBook(book);
  if (result != LXW_NO_ERROR) {
    error = xlsx.ErrorText(result);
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
