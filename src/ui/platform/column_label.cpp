// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/column_label.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <algorithm>

namespace trivek {

void ColumnLabel::SetColumn(qsizetype start, int x) {
  columnStart_ = start;
  columnX_ = x;
  updateGeometry();
  update();
}

QSize ColumnLabel::WithColumn(QSize size) const {
  if (!HasColumn()) return size;
  const int frame = size.width() - QFontMetrics(font()).horizontalAdvance(text());
  const int needed = columnX_ + QFontMetrics(font()).horizontalAdvance(text().mid(columnStart_));
  return {std::max(size.width(), needed + std::max(frame, 0)), size.height()};
}

QSize ColumnLabel::sizeHint() const {
  return WithColumn(QLabel::sizeHint());
}

QSize ColumnLabel::minimumSizeHint() const {
  return WithColumn(QLabel::minimumSizeHint());
}

void ColumnLabel::paintEvent(QPaintEvent* event) {
  if (!HasColumn()) {
    QLabel::paintEvent(event);
    return;
  }
  QPainter painter(this);
  drawFrame(&painter);
  const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  const int flags = static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine);
  style()->drawItemText(&painter, room, flags, palette(), isEnabled(), text().left(columnStart_),
                        foregroundRole());
  style()->drawItemText(&painter, room.adjusted(columnX_, 0, 0, 0), flags, palette(), isEnabled(),
                        text().mid(columnStart_), foregroundRole());
}

}  // namespace trivek
