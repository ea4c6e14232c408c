// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace trivek {

// A table to save: UTF-8 cells, the first row its header.
using SpreadsheetCells = std::vector<std::vector<std::string>>;

enum class SpreadsheetFormat { Xlsx, Csv };

// The format a file name asks for by its ending (".xlsx", else CSV).
SpreadsheetFormat FormatOfFileName(const std::string& path);

// Writes the table to `path`, one value per cell: numbers ("3", "0.67") as numbers in XLSX.
// The file is written beside under a temporary name and renamed, so a failed save leaves any
// earlier file whole. Returns false with `error` set when it cannot be written.
bool SaveSpreadsheet(const std::string& path, SpreadsheetFormat format, const std::string& sheet,
                     const SpreadsheetCells& cells, std::string& error);

}  // namespace trivek
