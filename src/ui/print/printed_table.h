// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

class QWidget;

namespace trivek {

// What the print module is given: the table already laid out in lines (the first the header
// row), the heading every page carries, and the two fonts.
struct PrintedTable {
  QString DocumentName;
  QString PageHeading;
  QStringList Lines;
  QFont LinesFont;    // fixed pitch; shrunk until the widest line fits the page
  QFont HeadingFont;  // the heading and the page numbers
};

// The one function the module exports: the print preview, modal over `parent`, which prints
// (or, through the system's print dialog, saves a PDF).
using PrintTableFunction = void (*)(QWidget* parent, const PrintedTable& table);
inline constexpr const char* PrintTableSymbol = "trivek_print_table";

}  // namespace trivek
