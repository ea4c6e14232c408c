// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/1_base/password.h"
#include "ui/platform/base_dialog.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace trivek {

struct ProgramState;

// The new-password dialog: the new password typed twice. It stays open until both agree or
// the user cancels.
class NewPasswordDialog : public BaseDialog {
  Q_OBJECT

 public:
  NewPasswordDialog(ProgramState& program, const IPasswordDigest& digest, QWidget* parent);

 protected:
  void FormActivate() override;
  void FormClose(bool& allow) override;

 private:
  void EmptyEdits();

  ProgramState& program_;
  const IPasswordDigest& digest_;

  QGroupBox* PswBox1;
  QLineEdit* NewPswEdit1;
  QGroupBox* PswBox2;
  QLineEdit* NewPswEdit2;
  QPushButton* OKBitBtn;
  QPushButton* CanBitBtn;
};

}  // namespace trivek
