// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/bank/topic_chooser_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "core/4_program/program_state.h"
#include "core/4_program/topic_status.h"
#include "core/5_commands/people/choice.h"
#include "ui/platform/dialog_buttons.h"
#include "ui/platform/dialog_layout.h"
#include "ui/platform/error_handler.h"
#include "ui/platform/fonts.h"
#include "ui/platform/glyphs.h"
#include "ui/platform/learner_label.h"
#include "ui/platform/list_box.h"
#include "ui/platform/text.h"

namespace trivek {

namespace {

constexpr int ItemHeight = 16;
// Room for an 80-character title after its mark, and for all topics of a full bank.
constexpr int ListWidth = 600;
constexpr int ListHeight = ItemHeight * 21 + 4;

}  // namespace

TopicChooserDialog::TopicChooserDialog(ProgramState& program, IClearView& clearing, QWidget* parent)
    : BaseDialog(parent), program_(program), clearing_(clearing) {
  setObjectName("ChTaskForm");
  setWindowTitle("Выбор темы");

  GroupBox1 = new QGroupBox(this);
  GroupBox1->setObjectName("GroupBox1");
  Label1 = new QLabel("Темы", GroupBox1);
  Label1->setObjectName("Label1");
  ChTaskLB = new ListBox(GroupBox1);
  ChTaskLB->setObjectName("ChTaskLB");
  ChTaskLB->setUniformItemSizes(true);
  ChTaskLB->setFixedSize(ListWidth, ListHeight);
  Label1->setBuddy(ChTaskLB);
  connect(ChTaskLB, &ListBox::DblClick, this, &TopicChooserDialog::ChTaskLBDblClick);

  auto* box = new QVBoxLayout(GroupBox1);
  box->addWidget(Label1);
  box->addWidget(ChTaskLB);

  OKBitBtn = MakeOkButton(*this);
  CanBitBtn = MakeCancelButton(*this);
  ClrBitBtn = new QPushButton(Glyph(QStyle::SP_DialogResetButton), "Очистить", this);
  ClrBitBtn->setObjectName("ClrBitBtn");
  connect(ClrBitBtn, &QPushButton::clicked, this, &TopicChooserDialog::ClrBitBtnClick);

  QHBoxLayout* buttons = ButtonRow({OKBitBtn, CanBitBtn, ClrBitBtn});
  LearnerLabel = MakeLearnerLabel(*this);

  LayOutDialog(*this, {GroupBox1, LearnerLabel}, buttons);
}

DialogResult TopicChooserDialog::ShowChooser(const std::vector<std::string>& lines) {
  SetLines(lines);
  return ShowModal();
}

void TopicChooserDialog::FormShow() {
  ShowLearner(*LearnerLabel, CurrentLearnerText(program_));
  // The lines were loaded by ShowChooser or by the Clear button right before the showing.
}

void TopicChooserDialog::FormActivate() {
  SelectFirstLine();
  setFont(DialogFont());
}

void TopicChooserDialog::FormClose(bool& allow) {
  if (!ChooserMayClose(ModalResult(), SelectedLine())) allow = false;
}

void TopicChooserDialog::ChTaskLBDblClick() {
  OKBitBtn->click();
}

void TopicChooserDialog::ClrBitBtnClick() {
  RunCommand([this] { trivek::ClearFromChooser(program_, *this, clearing_); });
}

int TopicChooserDialog::SelectedLine() const {
  const QList<QListWidgetItem*> selected = ChTaskLB->selectedItems();
  return selected.isEmpty() ? -1 : ChTaskLB->row(selected.front());
}

std::string TopicChooserDialog::SelectedLineText() const {
  const int line = SelectedLine();
  return line < 0 ? std::string() : QStringToCp1251(ChTaskLB->item(line)->text());
}

void TopicChooserDialog::HideChooser() {
  hide();  // the modal run goes on: it is ShowModal's own loop, not QDialog::exec
}

void TopicChooserDialog::SetLines(const std::vector<std::string>& lines) {
  ChTaskLB->clear();
  for (const std::string& line : lines) {
    auto* item = new QListWidgetItem(Cp1251ToQString(line), ChTaskLB);
    item->setSizeHint(QSize(0, ItemHeight));
  }
}

void TopicChooserDialog::ShowChooserAgain() {
  show();
  activateWindow();
  SelectFirstLine();
}

void TopicChooserDialog::SelectFirstLine() {
  ChTaskLB->setFocus();
  if (ChTaskLB->count() > 0) ChTaskLB->setCurrentRow(0);
}

}  // namespace trivek
