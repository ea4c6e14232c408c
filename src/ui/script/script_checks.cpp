// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/script/script_checks.h"

#include <QAbstractScrollArea>
#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <cstdlib>

#include "ui/platform/column_label.h"

namespace trivek {

namespace {

bool RendersMarkup(const QLabel& label) {
  switch (label.textFormat()) {
    case Qt::RichText:
    case Qt::MarkdownText:
      return true;
    case Qt::AutoText:
      return Qt::mightBeRichText(label.text());
    case Qt::PlainText:
      break;
  }
  return false;
}

std::string LabelProblem(const QLabel& label) {
  if (RendersMarkup(label)) return "the text is shown as markup, not as written";
  const QRect room = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(),
                                                   -label.margin());
  const QFontMetrics metrics(label.font());
  const int indent = label.indent() > 0 ? label.indent() : 0;
  const int width = room.width() - indent;
  if (label.wordWrap()) {
    const QRect needed = metrics.boundingRect(QRect(0, 0, width, 100000),
                                              Qt::TextWordWrap | Qt::AlignLeft, label.text());
    if (needed.height() > room.height()) {
      return "the text needs " + std::to_string(needed.height()) + " px of height, it has " +
             std::to_string(room.height());
    }
    return {};
  }
  int widest = 0;
  for (const QString& line : label.text().split('\n')) {
    widest = std::max(widest, metrics.horizontalAdvance(line));
  }
  if (widest > width) {
    return "the text needs " + std::to_string(widest) + " px, it has " + std::to_string(width);
  }
  return {};
}

// A scroll bar the user can work that moves `bar`'s text: `bar` itself in an enabled memo,
// or one beside the memo that follows it.
bool UsableBarFor(const QAbstractScrollArea& memo, const QScrollBar& bar) {
  if (memo.isEnabled() && bar.isVisible() && bar.isEnabled()) return true;
  const QWidget* holder = memo.parentWidget();
  if (!holder) return false;
  for (const QScrollBar* beside : holder->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly)) {
    if (beside->orientation() == bar.orientation() && beside->isVisible() && beside->isEnabled() &&
        beside->maximum() == bar.maximum()) {
      return true;
    }
  }
  return false;
}

// A memo whose text overflows can still be read when the user can scroll it.
std::string MemoProblem(const QAbstractScrollArea& memo) {
  for (const QScrollBar* bar : {memo.verticalScrollBar(), memo.horizontalScrollBar()}) {
    if (bar->maximum() <= bar->minimum() || UsableBarFor(memo, *bar)) continue;
    return std::string("the text runs on ") +
           (bar->orientation() == Qt::Vertical ? "below" : "to the right") +
           " and the user cannot scroll to it";
  }
  return {};
}

std::string ListProblem(const QListWidget& list) {
  const QFontMetrics metrics(list.font());
  const int width = list.viewport()->width();
  for (int k = 0; k < list.count(); ++k) {
    const QString text = list.item(k)->text();
    // The view draws a line's text inside the style's margin, on either side.
    const int margin = list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
    const int needed = metrics.horizontalAdvance(text) + 2 * margin;
    if (needed > width) {
      return "line " + std::to_string(k) + " needs " + std::to_string(needed) + " px, it has " +
             std::to_string(width);
    }
  }
  return MemoProblem(list);
}

}  // namespace

std::string WholeTextProblem(const QWidget& control) {
  if (!control.isVisible()) return "it is not visible";
  if (auto* label = qobject_cast<const QLabel*>(&control)) return LabelProblem(*label);
  if (auto* list = qobject_cast<const QListWidget*>(&control)) return ListProblem(*list);
  if (auto* memo = qobject_cast<const QPlainTextEdit*>(&control)) return MemoProblem(*memo);
  if (auto* memo = qobject_cast<const QTextEdit*>(&control)) return MemoProblem(*memo);
  return "it shows no text this check knows";
}

int RowsShownWhole(const QTableView& grid) {
  const int height = grid.viewport()->height();
  int shown = 0;
  for (int row = 0; row < grid.model()->rowCount(); ++row) {
    if (grid.isRowHidden(row)) continue;
    const int top = grid.rowViewportPosition(row);
    if (top >= 0 && top + grid.rowHeight(row) <= height) ++shown;
  }
  return shown;
}

int FirstRowOutOfLine(const QTableView& left, const QTableView& right) {
  const int rows = std::min(left.model()->rowCount(), right.model()->rowCount());
  const auto span = [](const QTableView& grid, int row) {
    const int top = grid.viewport()->mapToGlobal(QPoint(0, grid.rowViewportPosition(row))).y();
    return std::pair(top, top + grid.rowHeight(row));
  };
  for (int row = 0; row < rows; ++row) {
    if (left.isRowHidden(row) || right.isRowHidden(row)) continue;
    if (span(left, row) != span(right, row)) return row;
  }
  return -1;
}

QPushButton* ButtonForEnter(const QWidget& window) {
  if (auto* focused = qobject_cast<QPushButton*>(window.focusWidget())) {
    if (focused->isVisible() && (focused->autoDefault() || focused->isDefault())) return focused;
  }
  for (QPushButton* button : window.findChildren<QPushButton*>()) {
    if (button->window() == &window && button->isDefault() && button->isVisible()) return button;
  }
  return nullptr;
}

int CentreDistance(const QWidget& window, const QWidget& over) {
  const QPoint apart = window.frameGeometry().center() - over.frameGeometry().center();
  return std::max(std::abs(apart.x()), std::abs(apart.y()));
}

namespace {

std::string Described(const QRect& rect) {
  return std::to_string(rect.width()) + "x" + std::to_string(rect.height()) + " at " +
         std::to_string(rect.x()) + "," + std::to_string(rect.y());
}

// The part of `control` its parents up to its window leave visible, on the screen.
QRect VisiblePart(const QWidget& control) {
  QRect part(control.mapToGlobal(QPoint(0, 0)), control.size());
  for (const QWidget* parent = control.parentWidget(); parent; parent = parent->parentWidget()) {
    part &= QRect(parent->mapToGlobal(QPoint(0, 0)), parent->size());
    if (parent->isWindow()) break;
  }
  return part;
}

}  // namespace

std::string OffScreenProblem(const QWidget& window) {
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return "no screen";
  const QRect area = screen->availableGeometry();
  const std::string where = " lies beyond the screen's " + Described(area);
  for (const QWidget* control : window.findChildren<QWidget*>()) {
    if (control->window() != &window || !control->isVisibleTo(&window)) continue;
    const QRect part = VisiblePart(*control);
    if (part.isEmpty() || area.contains(part)) continue;
    const QString name = control->objectName();
    return (name.isEmpty() ? std::string("a ") + control->metaObject()->className()
                           : name.toStdString()) +
           " (" + Described(part) + ")" + where;
  }
  if (!area.contains(window.frameGeometry())) {
    return "the window (" + Described(window.frameGeometry()) + ")" + where;
  }
  return {};
}

std::optional<int> TextStartX(const QWidget& control, const QString& part) {
  if (auto* label = qobject_cast<const QLabel*>(&control)) {
    const qsizetype at = label->text().indexOf(part);
    if (at < 0) return std::nullopt;
    const QRect room = label->contentsRect();
    const QFontMetrics metrics(label->font());
    int offset = metrics.horizontalAdvance(label->text().left(at));
    // A heading drawn in columns places its column's text itself.
    auto* columns = qobject_cast<const ColumnLabel*>(label);
    if (columns && columns->ColumnStart() >= 0 && at >= columns->ColumnStart()) {
      const QString inColumn =
          label->text().mid(columns->ColumnStart(), at - columns->ColumnStart());
      offset = columns->ColumnX() + metrics.horizontalAdvance(inColumn);
    }
    const int indent = label->indent() > 0 ? label->indent() : 0;
    return label->mapToGlobal(QPoint(room.left() + label->margin() + indent + offset, 0)).x();
  }
  if (auto* list = qobject_cast<const QListWidget*>(&control)) {
    for (int k = 0; k < list->count(); ++k) {
      const QString text = list->item(k)->text();
      const qsizetype at = text.indexOf(part);
      if (at < 0) continue;
      // Where the view draws the line's text: the item's rectangle less the style's margin.
      const QRect rect = list->visualItemRect(list->item(k));
      const int margin =
          list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
      const int offset = QFontMetrics(list->font()).horizontalAdvance(text.left(at));
      return list->viewport()->mapToGlobal(QPoint(rect.left() + margin + offset, 0)).x();
    }
  }
  return std::nullopt;
}

}  // namespace trivek
