// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/people/delete_learner_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/platform/dialog_buttons.h"
#include "ui/platform/dialog_layout.h"
#include "ui/platform/text.h"

namespace trivek {

namespace {

constexpr int LabelWidth = 217;
constexpr int FontPixels = 11;

}  // namespace

DeleteLearnerDialog::DeleteLearnerDialog(ProgramState& program, QWidget* parent)
    : BaseDialog(parent), program_(program) {
  setObjectName("DelPersForm");
  setWindowTitle("Удаление");
  QFont design("Arial Cyr");
  design.setPixelSize(FontPixels);
  design.setBold(true);
  setFont(design);
  QPalette black = palette();
  black.setColor(QPalette::WindowText, Qt::black);
  setPalette(black);

  GroupBox1 = new QGroupBox(this);
  GroupBox1->setObjectName("GroupBox1");
  NameLabel = new QLabel(GroupBox1);
  NameLabel->setObjectName("NameLabel");
  GroupLabel = new QLabel(GroupBox1);
  GroupLabel->setObjectName("GroupLabel");
  DelLabel = new QLabel("Информация удаляется?", GroupBox1);
  DelLabel->setObjectName("DelLabel");
  auto* lines = new QVBoxLayout(GroupBox1);
  lines->setContentsMargins(24, 16, 24, 16);
  lines->setSpacing(8);
  for (QLabel* label : {NameLabel, GroupLabel, DelLabel}) {
    label->setAlignment(Qt::AlignCenter);
    lines->addWidget(label);
  }

  OKBitBtn = MakeOkButton(*this);
  CanBitBtn = MakeCancelButton(*this);
  QHBoxLayout* buttons = ButtonRow({OKBitBtn, CanBitBtn});

  LayOutDialog(*this, {GroupBox1}, buttons);
}

DialogResult DeleteLearnerDialog::ShowDeletionDialog(const std::string& nameLabel,
                                                     const std::string& groupLabel) {
  NameLabel->setText(Cp1251ToQString(nameLabel));
  GroupLabel->setText(Cp1251ToQString(groupLabel));
  return ShowModal();
}

void DeleteLearnerDialog::FormShow() {
  // Only the font's name changes: the design's 11 pixels and bold stay.
  QFont shown("MS Sans Serif");
  shown.setPixelSize(FontPixels);
  shown.setBold(true);
  setFont(shown);
  // The design's width, wider where a name or group of 40 bytes needs it: the teacher must
  // see whom they delete.
  for (QLabel* label : {NameLabel, GroupLabel, DelLabel}) {
    label->setMinimumWidth(LabelWidth);
    label->setMaximumWidth(QWIDGETSIZE_MAX);
  }
  NameLabel->setAlignment(Qt::AlignCenter);
}

void DeleteLearnerDialog::FormClose(bool& allow) {
  (void)allow;
  DeleteLearnerIfConfirmed(program_, ModalResult());
}

}  // namespace trivek
