// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/results/table_output.h"

#include <QDate>
#include <QFileDialog>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QVariant>
#include <algorithm>

#include "spreadsheet/spreadsheet.h"
#include "ui/platform/fonts.h"
#include "ui/platform/message_dialog.h"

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

void PaintTable(QPrinter& printer, const OutputTable& table) {
  const QStringList lines = TableLines(table);
  int longest = 1;
  for (const QString& line : lines) longest = std::max(longest, static_cast<int>(line.size()));
  printer.setPageSize(QPageSize(QPageSize::A4));
  // A class over many topics reads across an A4 page turned sideways.
  printer.setPageOrientation(longest > 100 ? QPageLayout::Landscape : QPageLayout::Portrait);
  printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
  QPainter painter(&printer);
  if (!painter.isActive()) return;
  const QRect page = painter.viewport();
  // The widest line fits the page's width: the font shrinks for a bank of many topics.
  QFont font = FixedPitchFont();
  for (double size = 10; size > 4; size -= 0.5) {
    font.setPointSizeF(size);
    if (QFontMetrics(font, &printer).horizontalAdvance(QString(longest, QLatin1Char('0'))) <=
        page.width()) {
      break;
    }
  }
  QFont headingFont = DialogFont();
  headingFont.setPointSizeF(10);
  const QFontMetrics metrics(font, &printer);
  const QFontMetrics headingMetrics(headingFont, &printer);
  const int lineHeight = metrics.lineSpacing();
  const int top = headingMetrics.lineSpacing() * 2;
  const int bottom = headingMetrics.lineSpacing() * 2;
  // Every page repeats the header row above its share of the learners.
  const int perPage = std::max(1, (page.height() - top - bottom) / lineHeight - 1);
  const int bodyLines = std::max(0, static_cast<int>(lines.size()) - 1);
  const int pages = std::max(1, (bodyLines + perPage - 1) / perPage);
  for (int p = 0; p < pages; ++p) {
    if (p > 0) printer.newPage();
    painter.setFont(headingFont);
    painter.drawText(QRect(0, 0, page.width(), top), Qt::AlignLeft | Qt::AlignTop,
                     PageHeading(table));
    painter.setFont(font);
    int y = top + metrics.ascent();
    if (!lines.isEmpty()) {
      painter.drawText(0, y, lines.front());
      y += lineHeight;
      painter.drawLine(0, y - metrics.ascent(), page.width(), y - metrics.ascent());
    }
    for (int k = 0; k < perPage; ++k) {
      const int index = 1 + p * perPage + k;
      if (index >= lines.size()) break;
      painter.drawText(0, y, lines[index]);
      y += lineHeight;
    }
    painter.setFont(headingFont);
    painter.drawText(QRect(0, page.height() - bottom, page.width(), bottom),
                     Qt::AlignHCenter | Qt::AlignBottom,
                     QStringLiteral("Страница %1 из %2").arg(p + 1).arg(pages));
  }
}

void PrintTableWithPreview(QWidget* parent, const OutputTable& table) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setDocName(table.Title);
  QPrintPreviewDialog preview(&printer, parent);
  preview.setObjectName(QStringLiteral("PrintPreview"));
  preview.setWindowTitle(QStringLiteral("Печать"));
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                   [&table](QPrinter* target) { PaintTable(*target, table); });
  preview.exec();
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
