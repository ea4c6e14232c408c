// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/results/table_output.h"

#include <QDate>
#include <QFileDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QVariant>
#include <algorithm>

#include "spreadsheet/spreadsheet.h"
#include "ui/platform/fonts.h"
#include "ui/platform/message_dialog.h"
#include "ui/results/print_module_loader.h"

namespace trivek {

namespace {

bool LooksNumeric(const QString& cell) {
  if (cell.isEmpty()) return false;
  for (const QChar c : cell) {
    if (!c.isDigit() && c != QLatin1Char('.')) return false;
  }
  return true;
}

QString PageHeading(const OutputTable& table) {
  return QStringLiteral("%1. Курс: %2. Группа: %3. %4")
      .arg(table.Title, table.Course, table.Group,
           QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
}

}  // namespace

QStringList TableLines(const OutputTable& table) {
  std::vector<int> widths;
  for (const QStringList& row : table.Rows) {
    if (widths.size() < static_cast<std::size_t>(row.size())) widths.resize(row.size(), 0);
    for (int c = 0; c < row.size(); ++c) {
      widths[static_cast<std::size_t>(c)] =
          std::max(widths[static_cast<std::size_t>(c)], static_cast<int>(row[c].size()));
    }
  }
  QStringList lines;
  for (std::size_t r = 0; r < table.Rows.size(); ++r) {
    const QStringList& row = table.Rows[r];
    QString line;
    for (int c = 0; c < row.size(); ++c) {
      const int width = widths[static_cast<std::size_t>(c)];
      if (c > 0) line += QStringLiteral("  ");
      line += r > 0 && LooksNumeric(row[c]) ? row[c].rightJustified(width)
                                            : row[c].leftJustified(width);
    }
    lines << line;
  }
  return lines;
}

void PrintTableWithPreview(QWidget* parent, const OutputTable& table) {
  const LoadedPrintModule module = LoadPrintModule(PrintModulePath());
  if (!module.PrintTable) {
    MessageDlg(MessageKind::Error,
               QStringLiteral("Печать невозможна: не загружен модуль печати.\n") + module.Error);
    return;
  }
  module.PrintTable(parent, PrintedTable{.DocumentName = table.Title,
                                         .PageHeading = PageHeading(table),
                                         .Lines = TableLines(table),
                                         .LinesFont = FixedPitchFont(),
                                         .HeadingFont = DialogFont()});
}

void SaveTableAs(QWidget* parent, const OutputTable& table, const QString& suggestedName) {
  QFileDialog dialog(parent, QStringLiteral("Сохранить"), suggestedName);
  dialog.setObjectName(QStringLiteral("SaveDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // The same dialog on every desktop, so that scenarios can drive it.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setNameFilters(
      {QStringLiteral("Книга Excel (*.xlsx)"), QStringLiteral("Текст CSV (*.csv)")});
  dialog.setDefaultSuffix(QStringLiteral("xlsx"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString path = dialog.selectedFiles().front();
  SpreadsheetCells cells;
  for (const QStringList& row : table.Rows) {
    std::vector<std::string>& out = cells.emplace_back();
    for (const QString& cell : row) out.push_back(cell.toStdString());
  }
  std::string error;
  const std::string file = QFile::encodeName(path).toStdString();
  if (!SaveSpreadsheet(file, FormatOfFileName(file), table.Title.left(31).toStdString(), cells,
                       error)) {
    MessageDlg(
        MessageKind::Error,
        QStringLiteral("Файл %1 не сохранен: %2").arg(path, QString::fromLocal8Bit(error.c_str())));
  }
}

std::vector<QStringList> GridRows(std::initializer_list<const QTableWidget*> grids) {
  std::vector<QStringList> rows;
  int count = 0;
  for (const QTableWidget* grid : grids) count = std::max(count, grid->rowCount());
  for (int r = 0; r < count; ++r) {
    QStringList row;
    bool shown = false;
    for (const QTableWidget* grid : grids) {
      const bool inGrid = r < grid->rowCount() && !grid->isRowHidden(r);
      shown = shown || inGrid;
      for (int c = 0; c < grid->columnCount(); ++c) {
        const QTableWidgetItem* item = inGrid ? grid->item(r, c) : nullptr;
        row << (item ? item->text().trimmed() : QString());
      }
    }
    if (shown) rows.push_back(row);
  }
  return rows;
}

namespace {

OutputTable DialogTable(const QWidget& dialog, const std::vector<QStringList>& rows) {
  return {dialog.windowTitle(), dialog.property("course").toString(),
          dialog.property("group").toString(), rows};
}

}  // namespace

QPushButton* MakePrintButton(QWidget& dialog, std::function<std::vector<QStringList>()> rows) {
  auto* button = new QPushButton(QStringLiteral("Печать..."), &dialog);
  button->setObjectName(QStringLiteral("PrintBtn"));
  button->setAutoDefault(false);
  QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, rows = std::move(rows)] {
    PrintTableWithPreview(&dialog, DialogTable(dialog, rows()));
  });
  return button;
}

QPushButton* MakeSaveButton(QWidget& dialog, std::function<std::vector<QStringList>()> rows) {
  auto* button = new QPushButton(QStringLiteral("Сохранить..."), &dialog);
  button->setObjectName(QStringLiteral("SaveBtn"));
  button->setAutoDefault(false);
  QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, rows = std::move(rows)] {
    SaveTableAs(&dialog, DialogTable(dialog, rows()), QStringLiteral("results.xlsx"));
  });
  return button;
}

}  // namespace trivek
