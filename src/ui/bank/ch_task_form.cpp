// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/bank/ch_task_form.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "core/4_program/program.h"
#include "core/4_program/topic_status.h"
#include "ui/platform/bit_btn.h"
#include "ui/platform/dialog_layout.h"
#include "ui/platform/error_handler.h"
#include "ui/platform/fonts.h"
#include "ui/platform/glyphs.h"
#include "ui/platform/list_box.h"
#include "ui/platform/text.h"

namespace trivek {

namespace {

constexpr int ItemHeight = 16;
// Room for an 80-character title after its mark, and for all topics of a full bank.
constexpr int ListWidth = 600;
constexpr int ListHeight = ItemHeight * 21 + 4;

}  // namespace

TChTaskForm::TChTaskForm(TProgram& program, IClearView& clearing, QWidget* parent)
    : TBaseDialog(parent), program_(program), clearing_(clearing) {
  setObjectName("ChTaskForm");
  setWindowTitle("Выбор темы");

  GroupBox1 = new QGroupBox(this);
  GroupBox1->setObjectName("GroupBox1");
  Label1 = new QLabel("Темы", GroupBox1);
  Label1->setObjectName("Label1");
  ChTaskLB = new TListBox(GroupBox1);
  ChTaskLB->setObjectName("ChTaskLB");
  ChTaskLB->setUniformItemSizes(true);
  ChTaskLB->setFixedSize(ListWidth, ListHeight);
  Label1->setBuddy(ChTaskLB);
  connect(ChTaskLB, &TListBox::DblClick, this, &TChTaskForm::ChTaskLBDblClick);

  auto* box = new QVBoxLayout(GroupBox1);
  box->addWidget(Label1);
  box->addWidget(ChTaskLB);

  OKBitBtn = MakeOkBitBtn(*this);
  CanBitBtn = MakeCancelBitBtn(*this);
  ClrBitBtn = new QPushButton(Glyph(QStyle::SP_DialogResetButton), "Очистить", this);
  ClrBitBtn->setObjectName("ClrBitBtn");
  connect(ClrBitBtn, &QPushButton::clicked, this, &TChTaskForm::ClrBitBtnClick);

  QHBoxLayout* buttons = ButtonRow({OKBitBtn, CanBitBtn, ClrBitBtn});

  LayOutDialog(*this, {GroupBox1}, buttons);
}

TModalResult TChTaskForm::ShowChooser(const std::vector<std::string>& lines) {
  SetLines(lines);
  return ShowModal();
}

void TChTaskForm::FormShow() {
  // The lines were loaded by ShowChooser or by the Clear button right before the showing.
}

void TChTaskForm::FormActivate() {
  SelectFirstLine();
  setFont(DialogFont());
}

void TChTaskForm::FormClose(bool& allow) {
  if (!ChooserMayClose(ModalResult(), SelectedLine())) allow = false;
}

void TChTaskForm::ChTaskLBDblClick() {
  OKBitBtn->click();
}

void TChTaskForm::ClrBitBtnClick() {
  RunCommand([this] { trivek::ClearFromChooser(program_, *this, clearing_); });
}

int TChTaskForm::SelectedLine() const {
  const QList<QListWidgetItem*> selected = ChTaskLB->selectedItems();
  return selected.isEmpty() ? -1 : ChTaskLB->row(selected.front());
}

std::string TChTaskForm::SelectedLineText() const {
  const int line = SelectedLine();
  return line < 0 ? std::string() : QStringToCp1251(ChTaskLB->item(line)->text());
}

void TChTaskForm::HideChooser() {
  hide();  // the modal run goes on: it is ShowModal's own loop, not QDialog::exec
}

void TChTaskForm::SetLines(const std::vector<std::string>& lines) {
  ChTaskLB->clear();
  for (const std::string& line : lines) {
    auto* item = new QListWidgetItem(Cp1251ToQString(line), ChTaskLB);
    item->setSizeHint(QSize(0, ItemHeight));
  }
}

void TChTaskForm::ShowChooserAgain() {
  show();
  activateWindow();
  SelectFirstLine();
}

void TChTaskForm::SelectFirstLine() {
  ChTaskLB->setFocus();
  if (ChTaskLB->count() > 0) ChTaskLB->setCurrentRow(0);
}

}  // namespace trivek
