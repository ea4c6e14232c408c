// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/about_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "trivek_version.h"
#include "ui/platform/dialog_buttons.h"
#include "ui/platform/dialog_layout.h"

namespace trivek {

AboutDialog::AboutDialog(QWidget* parent) : BaseDialog(parent) {
  setObjectName("AboutForm");
  setWindowTitle("О программе");

  auto* box = new QGroupBox(this);
  box->setObjectName("GroupBox1");
  auto* name = new QLabel("Обучающая программа \"Тривек\"", box);
  name->setObjectName("Label1");
  auto* version = new QLabel(QString("Версия %1 для Windows").arg(ProgramRelease), box);
  version->setObjectName("Label2");
  for (QLabel* line : {name, version}) line->setAlignment(Qt::AlignCenter);
  auto* lines = new QVBoxLayout(box);
  lines->setContentsMargins(24, 16, 24, 16);
  lines->setSpacing(10);
  lines->addWidget(name);
  lines->addWidget(version);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(MakeOkButton(*this));
  buttons->addStretch();

  LayOutDialog(*this, {box}, buttons);
}

}  // namespace trivek
