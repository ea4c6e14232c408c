// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <vector>

class QPushButton;
class QTableWidget;
class QWidget;

namespace trivek {

// A table to print or save: its rows of cells, the first the header, and what each printed
// page says above it.
struct OutputTable {
  QString Title;   // "Результаты группы", "Результаты опроса"
  QString Course;  // the bank's name
  QString Group;   // the group shown, or "все группы"
  std::vector<QStringList> Rows;
};

// The lines of the table in a fixed-pitch layout: every column as wide as its widest cell,
// numbers to the right.
QStringList TableLines(const OutputTable& table);

// The print preview (which also prints to PDF through the system's print dialog), modal, from
// the print module; the user is told when the module cannot be loaded. The pages are A4, each
// headed by the title, the course, the group and the date, and numbered at its foot.
void PrintTableWithPreview(QWidget* parent, const OutputTable& table);

// Asks for a file name (XLSX or CSV) and saves the table there; tells the user when it fails.
void SaveTableAs(QWidget* parent, const OutputTable& table, const QString& suggestedName);

// The rows a learner's results grids show, grids side by side (the detailed table's topic
// labels beside the outcomes), each cell's blanks trimmed; rows hidden are left out.
std::vector<QStringList> GridRows(std::initializer_list<const QTableWidget*> grids);

// "Печать..." and "Сохранить..." of a results dialog: they print or save `rows()` under the
// dialog's caption. The course and the group of the pages come from the dialog's properties
// "course" and "group", which whoever shows it sets.
QPushButton* MakePrintButton(QWidget& dialog, std::function<std::vector<QStringList>()> rows);
QPushButton* MakeSaveButton(QWidget& dialog, std::function<std::vector<QStringList>()> rows);

}  // namespace trivek
