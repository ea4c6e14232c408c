// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

namespace trivek {

// A label whose text, from one character on, stands at a given column: a heading over a list
// whose columns are made of blanks in another font. Its text stays as set; without a column
// it is an ordinary label.
class ColumnLabel : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

  // The text from character `start` on is drawn `x` pixels right of the label's contents'
  // left edge; a start below 0 draws the text as a plain label does.
  void SetColumn(qsizetype start, int x);
  qsizetype ColumnStart() const { return columnStart_; }
  int ColumnX() const { return columnX_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool HasColumn() const { return columnStart_ >= 0 && columnStart_ <= text().size(); }
  QSize WithColumn(QSize size) const;

  qsizetype columnStart_ = -1;
  int columnX_ = 0;
};

}  // namespace trivek
