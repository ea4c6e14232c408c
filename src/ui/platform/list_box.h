// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QListWidget>

namespace trivek {

// A single-choice list as the forms expect it: once a line is chosen, a line stays chosen (a
// Ctrl+click, a Ctrl+Space or a click below the last line does not empty the choice), and a double
// click anywhere in the list, on a line or below the last one, is reported as DblClick.
class ListBox : public QListWidget {
  Q_OBJECT

 public:
  explicit ListBox(QWidget* parent = nullptr);

 Q_SIGNALS:
  void DblClick();

 protected:
  QItemSelectionModel::SelectionFlags selectionCommand(
      const QModelIndex& index, const QEvent* event = nullptr) const override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};

}  // namespace trivek
