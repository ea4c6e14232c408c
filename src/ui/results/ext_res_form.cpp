#include "ui/results/ext_res_form.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/5_commands/results/results.h"
#include "ui/platform/bit_btn.h"
#include "ui/results/res_form.h"

namespace trivek {

namespace {

constexpr int ExtColumnWidth = 20;
constexpr int RowHeight = 20;
constexpr int LeftColumnWidth = 90;
constexpr int LeftLastRowHeight = 27;

}  // namespace

TExtResForm::TExtResForm(QWidget* parent) : TBaseDialog(parent) {
  setObjectName("ExtResForm");
  setWindowTitle("Детальные результаты");
}

void TExtResForm::setVisible(bool visible) {
  if (visible) MakeControls();
  TBaseDialog::setVisible(visible);
}

void TExtResForm::MakeControls() {
  if (LeftResStrGr) return;
  const TGridSize left = GridSize(TResultsGrid::LeftResStrGr);
  LeftResStrGr = MakeResultsGrid(this, "LeftResStrGr", left, LeftColumnWidth, RowHeight, true);
  // Column 0 holds the labels; the grid is only as wide as that column.
  LeftResStrGr->verticalHeader()->resizeSection(left.Rows - 1, LeftLastRowHeight);
  for (int row = 1; row < left.Rows; ++row) {
    LeftResStrGr->item(row, 0)->setBackground(LeftResStrGr->palette().color(QPalette::Button));
  }
  const int frame = LeftResStrGr->frameWidth();
  LeftResStrGr->setFixedSize(LeftColumnWidth + 2 * frame + 1,
                             RowHeight * (left.Rows - 1) + LeftLastRowHeight + 2 * frame + 1);

  const TGridSize ext = GridSize(TResultsGrid::ExtResStrGr);
  ExtResStrGr = MakeResultsGrid(this, "ExtResStrGr", ext, ExtColumnWidth, RowHeight, true);
  ExtResStrGr->setFixedSize(ExtColumnWidth * ext.Columns + 2 * ExtResStrGr->frameWidth() + 1,
                            RowHeight * ext.Rows + 2 * ExtResStrGr->frameWidth() + 1);

  auto* grids = new QHBoxLayout;
  grids->setSpacing(0);
  grids->addWidget(LeftResStrGr, 0, Qt::AlignTop);
  grids->addWidget(ExtResStrGr, 0, Qt::AlignTop);

  OKBitBtn = MakeOkBitBtn(*this);
  CanBitBtn = MakeCancelBitBtn(*this);
  QHBoxLayout* buttons = ButtonRow({OKBitBtn, CanBitBtn});

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grids);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TExtResForm::FormShow() {
  OKBitBtn->setFocus();
}

}  // namespace trivek
