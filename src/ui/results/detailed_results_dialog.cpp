// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/results/detailed_results_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/5_commands/results/results.h"
#include "ui/platform/dialog_buttons.h"
#include "ui/platform/learner_label.h"
#include "ui/results/results_dialog.h"
#include "ui/results/table_output.h"

namespace trivek {

namespace {

constexpr int ExtColumnWidth = 20;
constexpr int RowHeight = 20;
constexpr int LeftColumnWidth = 90;
constexpr int LeftLastRowHeight = 27;

}  // namespace

DetailedResultsDialog::DetailedResultsDialog(QWidget* parent) : BaseDialog(parent) {
  setObjectName("ExtResForm");
  setWindowTitle("Детальные результаты");
}

void DetailedResultsDialog::setVisible(bool visible) {
  if (visible) MakeControls();
  BaseDialog::setVisible(visible);
}

void DetailedResultsDialog::MakeControls() {
  if (LeftResStrGr) return;
  const GridDimensions left = GridSize(ResultsGrid::TopicLabels);
  LeftResStrGr = MakeResultsGrid(this, "LeftResStrGr", left, LeftColumnWidth, RowHeight, true);
  // Column 0 holds the labels; the grid is only as wide as that column.
  LeftResStrGr->setFixedWidth(LeftColumnWidth + 2 * LeftResStrGr->frameWidth() + 1);

  const GridDimensions ext = GridSize(ResultsGrid::Outcomes);
  ExtResStrGr = MakeResultsGrid(this, "ExtResStrGr", ext, ExtColumnWidth, RowHeight, true);
  ExtResStrGr->setFixedWidth(ExtColumnWidth * ext.Columns + 2 * ExtResStrGr->frameWidth() + 1);
  FitTopics(0);

  auto* grids = new QHBoxLayout;
  grids->setSpacing(0);
  grids->addWidget(LeftResStrGr, 0, Qt::AlignTop);
  grids->addWidget(ExtResStrGr, 0, Qt::AlignTop);

  OKBitBtn = MakeOkButton(*this);
  CanBitBtn = MakeCancelButton(*this);
  QHBoxLayout* buttons = ButtonRow({OKBitBtn, CanBitBtn});
  const auto rows = [this] { return GridRows({LeftResStrGr, ExtResStrGr}); };
  buttons->insertWidget(0, MakePrintButton(*this, rows));
  buttons->insertWidget(1, MakeSaveButton(*this, rows));

  LearnerLabel = MakeLearnerLabel(*this);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grids);
  layout->addWidget(LearnerLabel);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void DetailedResultsDialog::FitTopics(int topicCount) {
  MakeControls();
  const int leftRows = GridSize(ResultsGrid::TopicLabels, topicCount).Rows;
  ShowGridRows(*LeftResStrGr, leftRows);
  ShowGridRows(*ExtResStrGr, GridSize(ResultsGrid::Outcomes, topicCount).Rows);
  // The design's taller last label row stays while the labels fit the design's rows; with
  // more topics every label row is as high as the outcome row beside it.
  const int designRows = GridSize(ResultsGrid::TopicLabels).Rows;
  for (int row = 0; row < LeftResStrGr->rowCount(); ++row) {
    const bool tallLast = leftRows == designRows && row == designRows - 1;
    LeftResStrGr->setRowHeight(row, tallLast ? LeftLastRowHeight : RowHeight);
    if (row > 0) {
      LeftResStrGr->item(row, 0)->setBackground(LeftResStrGr->palette().color(QPalette::Button));
    }
  }
  LeftResStrGr->setFixedHeight(GridHeight(*LeftResStrGr));
  ExtResStrGr->setFixedHeight(GridHeight(*ExtResStrGr));
}

void DetailedResultsDialog::SetOutcomeCell(int column, int row, const QString& text) {
  MakeControls();
  SetGridCell(*ExtResStrGr, column, row, text);
}

void DetailedResultsDialog::SetLabelCell(int column, int row, const QString& text) {
  MakeControls();
  SetGridCell(*LeftResStrGr, column, row, text);
}

void DetailedResultsDialog::SetLearner(const std::string& text) {
  MakeControls();
  ShowLearner(*LearnerLabel, text);
}

void DetailedResultsDialog::ParkSelection() {
  MakeControls();
  ParkGridSelection(*ExtResStrGr);
}

void DetailedResultsDialog::FormShow() {
  OKBitBtn->setFocus();
}

}  // namespace trivek
