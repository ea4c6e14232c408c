// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/platform/base_dialog.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace trivek {

// The detailed results: one row per topic, one cell per question (1 right, 0 wrong, blank
// unanswered), the topic labels in a narrow grid at its left whose rows line up with it. Its
// controls are made when the results first reach it (MakeControls) or it is first shown, not at
// start-up.
class DetailedResultsDialog : public BaseDialog {
  Q_OBJECT

 public:
  explicit DetailedResultsDialog(QWidget* parent);

  void setVisible(bool visible) override;
  // Grows both grids (and the dialog) to the rows a bank of `topicCount` topics needs.
  void FitTopics(int topicCount);
  // A cell of the grid of answers (one column per question) or of the topic labels beside it.
  void SetOutcomeCell(int column, int row, const QString& text);
  void SetLabelCell(int column, int row, const QString& text);
  // Leaves no cell of the grid of answers highlighted.
  void ParkSelection();
  // Whose results the table shows (Windows-1251; empty: nobody named).
  void SetLearner(const std::string& text);

 protected:
  void FormShow() override;

 private:
  // Makes the grids and the buttons, once.
  void MakeControls();

  QTableWidget* LeftResStrGr = nullptr;
  QTableWidget* ExtResStrGr = nullptr;
  QPushButton* OKBitBtn = nullptr;
  QPushButton* CanBitBtn = nullptr;
  QLabel* LearnerLabel = nullptr;
};

}  // namespace trivek
