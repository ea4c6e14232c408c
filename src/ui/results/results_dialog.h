// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/5_commands/results/results.h"
#include "ui/platform/base_dialog.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace trivek {

class DetailedResultsDialog;

// A string grid of the results tables: fixed columns and rows, no headers of Qt's own, row 0
// drawn as the fixed row, no editing. Cells keep their texts until they are set again.
QTableWidget* MakeResultsGrid(QWidget* parent, const char* name, GridDimensions size,
                              int columnWidth, int rowHeight, bool lines);
void SetGridCell(QTableWidget& grid, int column, int row, const QString& text);
// Shows `rows` rows, adding the ones the grid lacks; rows past them are hidden, not removed,
// so that their cells keep their texts.
void ShowGridRows(QTableWidget& grid, int rows);
// The height that shows every row the grid does not hide, with its frame.
int GridHeight(const QTableWidget& grid);
// Ends the grid's selection, so that no cell shows highlighted.
void ParkGridSelection(QTableWidget& grid);

// The results table: per topic the question count, the score, right and wrong answers, then
// the totals and the blitz quiz. Its controls are made when the results first reach it
// (MakeControls) or it is first shown, not at start-up.
class ResultsDialog : public BaseDialog {
  Q_OBJECT

 public:
  explicit ResultsDialog(QWidget* parent);

  void setVisible(bool visible) override;
  // Grows the grid (and the dialog) to the rows a bank of `topicCount` topics needs.
  void FitTopics(int topicCount);
  void SetCell(int column, int row, const QString& text);
  // Leaves no cell of the grid highlighted.
  void ParkSelection();
  // Whose results the table shows (Windows-1251; empty: nobody named).
  void SetLearner(const std::string& text);

 protected:
  void FormShow() override;

 private:
  // Makes the grid and the buttons, once.
  void MakeControls();
  // Widens the columns to the grid font's cell text; measured when the form is first shown,
  // before its size is worked out, so that the start-up does not load that font.
  void SizeColumns();
  bool columnsSized_ = false;

  QTableWidget* ResStrGr = nullptr;
  QPushButton* OKBitBtn = nullptr;
  QPushButton* CanBitBtn = nullptr;
  QLabel* LearnerLabel = nullptr;
};

// The two results tables as the results logic sees them.
class ResultsView : public IResultsView {
 public:
  // The grids take the rows of a bank of `topicCount` topics.
  ResultsView(ResultsDialog& resForm, DetailedResultsDialog& extResForm, int topicCount);

  void SetCell(ResultsGrid grid, int column, int row, const std::string& text) override;
  void ParkSelections() override;
  DialogResult ShowResultsTable() override;
  DialogResult ShowDetailedTable() override;

 private:
  ResultsDialog& resForm_;
  DetailedResultsDialog& extResForm_;
};

}  // namespace trivek
