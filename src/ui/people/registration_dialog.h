// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/platform/base_dialog.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace trivek {

struct ProgramState;

// The registration dialog: a learner types a name and a group and becomes the current learner.
class RegistrationDialog : public BaseDialog {
  Q_OBJECT

 public:
  RegistrationDialog(ProgramState& program, QWidget* parent);

 protected:
  void FormActivate() override;
  void FormClose(bool& allow) override;

 private:
  ProgramState& program_;

  QGroupBox* GroupBox1;
  QLineEdit* FioEdit;
  QGroupBox* GroupBox2;
  QLineEdit* GrupEdit;
  QPushButton* OKBitBtn;
  QPushButton* CanBitBtn;
};

}  // namespace trivek
