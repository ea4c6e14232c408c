// SPDX-License-Identifier: GPL-3.0-or-later
// The print module: the only part of the program that uses Qt's print support, a large library
// that the program loads with this module when a table is first printed, not at every start.
#include <QFontMetrics>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <algorithm>
#include <type_traits>

#include "ui/print/printed_table.h"

namespace trivek {

namespace {

int LongestLine(const QStringList& lines) {
  int longest = 1;
  for (const QString& line : lines) longest = std::max(longest, static_cast<int>(line.size()));
  return longest;
}

// The fixed-pitch font at the largest size, 10 points down to 4.5, at which `longest`
// characters fit across the page.
QFont FittingFont(QFont font, int longest, int pageWidth, QPrinter& printer) {
  for (double size = 10; size > 4; size -= 0.5) {
    font.setPointSizeF(size);
    if (QFontMetrics(font, &printer).horizontalAdvance(QString(longest, QLatin1Char('0'))) <=
        pageWidth) {
      break;
    }
  }
  return font;
}

// The table's pages: A4, each page headed by the table's heading and numbered "Страница N из M"
// at its foot; every page repeats the header row above its share of the lines.
void PaintTable(QPrinter& printer, const PrintedTable& table) {
  const QStringList& lines = table.Lines;
  const int longest = LongestLine(lines);
  printer.setPageSize(QPageSize(QPageSize::A4));
  // A class over many topics reads across an A4 page turned sideways.
  printer.setPageOrientation(longest > 100 ? QPageLayout::Landscape : QPageLayout::Portrait);
  printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
  QPainter painter(&printer);
  if (!painter.isActive()) return;
  const QRect page = painter.viewport();
  const QFont font = FittingFont(table.LinesFont, longest, page.width(), printer);
  QFont headingFont = table.HeadingFont;
  headingFont.setPointSizeF(10);
  const QFontMetrics metrics(font, &printer);
  const QFontMetrics headingMetrics(headingFont, &printer);
  const int lineHeight = metrics.lineSpacing();
  const int top = headingMetrics.lineSpacing() * 2;
  const int bottom = headingMetrics.lineSpacing() * 2;
  const int perPage = std::max(1, (page.height() - top - bottom) / lineHeight - 1);
  const int bodyLines = std::max(0, static_cast<int>(lines.size()) - 1);
  const int pages = std::max(1, (bodyLines + perPage - 1) / perPage);
  for (int p = 0; p < pages; ++p) {
    if (p > 0) printer.newPage();
    painter.setFont(headingFont);
    painter.drawText(QRect(0, 0, page.width(), top), Qt::AlignLeft | Qt::AlignTop,
                     table.PageHeading);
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

void PrintTable(QWidget* parent, const PrintedTable& table) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setDocName(table.DocumentName);
  QPrintPreviewDialog preview(&printer, parent);
  preview.setObjectName(QStringLiteral("PrintPreview"));
  preview.setWindowTitle(QStringLiteral("Печать"));
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                   [&table](QPrinter* target) { PaintTable(*target, table); });
  preview.exec();
}

}  // namespace

}  // namespace trivek

// The type is checked here, where the symbol is defined, against the one the program calls.
extern "C" __attribute__((visibility("default"))) void trivek_print_table(
    QWidget* parent, const trivek::PrintedTable& table) {
  trivek::PrintTable(parent, table);
}
static_assert(std::is_same_v<decltype(&trivek_print_table), trivek::PrintTableFunction>);
