// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/results/clear_results_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/platform/dialog_buttons.h"
#include "ui/platform/dialog_layout.h"
#include "ui/platform/text.h"

namespace trivek {

ClearResultsDialog::ClearResultsDialog(QWidget* parent) : BaseDialog(parent) {
  setObjectName("ClearForm");
  setWindowTitle("Очистить");

  GroupBox1 = new QGroupBox(this);
  GroupBox1->setObjectName("GroupBox1");
  ClearLabel = new QLabel("Очистить результаты опроса", GroupBox1);
  ClearLabel->setObjectName("ClearLabel");
  ClearLabel1 = new QLabel(GroupBox1);
  ClearLabel1->setObjectName("ClearLabel1");
  auto* lines = new QVBoxLayout(GroupBox1);
  lines->setContentsMargins(32, 16, 32, 16);
  lines->setSpacing(10);
  for (QLabel* label : {ClearLabel, ClearLabel1}) {
    label->setAlignment(Qt::AlignCenter);
    lines->addWidget(label);
  }
  GroupBox1->setMinimumWidth(280);

  OKBitBtn = MakeOkButton(*this);
  CanBitBtn = MakeCancelButton(*this);
  QHBoxLayout* buttons = ButtonRow({OKBitBtn, CanBitBtn});

  LayOutDialog(*this, {GroupBox1}, buttons);
}

DialogResult ClearResultsDialog::ShowClearDialog(const std::string& caption) {
  ClearLabel1->setText(Cp1251ToQString(caption));
  return ShowModal();
}

void ClearResultsDialog::FormShow() {
  OKBitBtn->setFocus();
}

}  // namespace trivek
