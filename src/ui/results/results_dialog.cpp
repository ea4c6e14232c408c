// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/results/results_dialog.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>
#include <utility>

#include "ui/platform/dialog_buttons.h"
#include "ui/platform/dialog_layout.h"
#include "ui/platform/fonts.h"
#include "ui/platform/learner_label.h"
#include "ui/platform/text.h"
#include "ui/results/detailed_results_dialog.h"
#include "ui/results/table_output.h"

namespace trivek {

namespace {

constexpr int ResColumnWidth = 95;
constexpr int ResRowHeight = 18;
constexpr int CellWidthChars = 15;  // every cell text of the table is 15 characters wide

// The design width, or wider where the font here needs more room for a whole cell text.
int ColumnWidthFor(const QTableWidget& grid) {
  const int text = QFontMetrics(grid.font()).horizontalAdvance(QString(CellWidthChars, '0'));
  return std::max(ResColumnWidth, text + 8);
}

void StyleFixedRow(QTableWidget& grid, QTableWidgetItem& item) {
  item.setBackground(grid.palette().color(QPalette::Button));
  QFont font = grid.font();
  font.setBold(true);
  item.setFont(font);
}

void AddRowItems(QTableWidget& grid, int row) {
  for (int column = 0; column < grid.columnCount(); ++column) {
    auto* item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsEnabled | (row == 0 ? Qt::NoItemFlags : Qt::ItemIsSelectable));
    if (row == 0) StyleFixedRow(grid, *item);
    grid.setItem(row, column, item);
  }
}

}  // namespace

QTableWidget* MakeResultsGrid(QWidget* parent, const char* name, GridDimensions size,
                              int columnWidth, int rowHeight, bool lines) {
  // The rows and columns come after the headers are hidden and sized: a visible header would
  // measure the text of every section as it is added.
  auto* grid = new QTableWidget(parent);
  grid->setObjectName(name);
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->hide();
  grid->horizontalHeader()->setMinimumSectionSize(1);
  grid->verticalHeader()->setMinimumSectionSize(1);
  grid->horizontalHeader()->setDefaultSectionSize(columnWidth);
  grid->verticalHeader()->setDefaultSectionSize(rowHeight);
  grid->setRowCount(size.Rows);
  grid->setColumnCount(size.Columns);
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setFocusPolicy(Qt::NoFocus);
  grid->setShowGrid(lines);
  grid->setWordWrap(false);
  grid->setTextElideMode(Qt::ElideNone);
  // The cells right-align their numbers with blanks, which line up only in a fixed-pitch font.
  grid->setFont(FixedPitchFont());
  // Every cell exists from the start, so the fixed row is drawn before anything is written.
  for (int row = 0; row < size.Rows; ++row) AddRowItems(*grid, row);
  return grid;
}

void ShowGridRows(QTableWidget& grid, int rows) {
  for (int row = grid.rowCount(); row < rows; ++row) {
    grid.insertRow(row);
    AddRowItems(grid, row);
  }
  for (int row = 0; row < grid.rowCount(); ++row) grid.setRowHidden(row, row >= rows);
}

int GridHeight(const QTableWidget& grid) {
  int height = 2 * grid.frameWidth() + 1;
  for (int row = 0; row < grid.rowCount(); ++row) {
    if (!grid.isRowHidden(row)) height += grid.rowHeight(row);
  }
  return height;
}

void SetGridCell(QTableWidget& grid, int column, int row, const QString& text) {
  if (QTableWidgetItem* item = grid.item(row, column)) item->setText(text);
}

void ParkGridSelection(QTableWidget& grid) {
  grid.clearSelection();
  grid.setCurrentItem(nullptr);
}

ResultsDialog::ResultsDialog(QWidget* parent) : BaseDialog(parent) {
  setObjectName("ResForm");
  setWindowTitle("Результаты опроса");
  SetHelpContext(2);
}

void ResultsDialog::MakeControls() {
  if (ResStrGr) return;
  const GridDimensions size = GridSize(ResultsGrid::Results);
  ResStrGr = MakeResultsGrid(this, "ResStrGr", size, ResColumnWidth, ResRowHeight, true);
  ResStrGr->setFixedHeight(GridHeight(*ResStrGr));
  // Shown only: the user neither selects nor edits a cell. Disabled, it still reads in black.
  QPalette palette = ResStrGr->palette();
  for (QPalette::ColorRole role : {QPalette::Text, QPalette::Base, QPalette::Button}) {
    palette.setColor(QPalette::Disabled, role, palette.color(QPalette::Active, role));
  }
  ResStrGr->setPalette(palette);
  ResStrGr->setEnabled(false);

  OKBitBtn = MakeOkButton(*this);
  CanBitBtn = MakeCancelButton(*this);
  QHBoxLayout* buttons = ButtonRow({OKBitBtn, CanBitBtn});
  LearnerLabel = MakeLearnerLabel(*this);
  buttons->insertWidget(0, MakePrintButton(*this, [this] { return GridRows({ResStrGr}); }));
  buttons->insertWidget(1, MakeSaveButton(*this, [this] { return GridRows({ResStrGr}); }));

  LayOutDialog(*this, {ResStrGr, LearnerLabel}, buttons);
}

void ResultsDialog::FitTopics(int topicCount) {
  MakeControls();
  ShowGridRows(*ResStrGr, GridSize(ResultsGrid::Results, topicCount).Rows);
  ResStrGr->setFixedHeight(GridHeight(*ResStrGr));
}

void ResultsDialog::SetCell(int column, int row, const QString& text) {
  MakeControls();
  SetGridCell(*ResStrGr, column, row, text);
}

void ResultsDialog::SetLearner(const std::string& text) {
  MakeControls();
  ShowLearner(*LearnerLabel, text);
}

void ResultsDialog::ParkSelection() {
  MakeControls();
  ParkGridSelection(*ResStrGr);
}

void ResultsDialog::FormShow() {
  OKBitBtn->setFocus();
}

void ResultsDialog::setVisible(bool visible) {
  if (visible) MakeControls();
  if (visible && !std::exchange(columnsSized_, true)) SizeColumns();
  BaseDialog::setVisible(visible);
}

void ResultsDialog::SizeColumns() {
  const GridDimensions size = GridSize(ResultsGrid::Results);
  const int columnWidth = ColumnWidthFor(*ResStrGr);
  ResStrGr->horizontalHeader()->setDefaultSectionSize(columnWidth);
  ResStrGr->setFixedWidth(columnWidth * size.Columns + 2 * ResStrGr->frameWidth() + 1);
}

ResultsView::ResultsView(ResultsDialog& resForm, DetailedResultsDialog& extResForm, int topicCount)
    : resForm_(resForm), extResForm_(extResForm) {
  resForm_.FitTopics(topicCount);
  extResForm_.FitTopics(topicCount);
}

void ResultsView::SetCell(ResultsGrid grid, int column, int row, const std::string& text) {
  const QString shown = Cp1251ToQString(text);
  switch (grid) {
    case ResultsGrid::Results:
      resForm_.SetCell(column, row, shown);
      break;
    case ResultsGrid::Outcomes:
      extResForm_.SetOutcomeCell(column, row, shown);
      break;
    case ResultsGrid::TopicLabels:
      extResForm_.SetLabelCell(column, row, shown);
      break;
  }
}

void ResultsView::ParkSelections() {
  resForm_.ParkSelection();
  extResForm_.ParkSelection();
}

DialogResult ResultsView::ShowResultsTable() {
  return resForm_.ShowModal();
}

DialogResult ResultsView::ShowDetailedTable() {
  return extResForm_.ShowModal();
}

}  // namespace trivek
