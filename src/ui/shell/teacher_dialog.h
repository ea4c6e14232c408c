// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/5_commands/shell/teacher.h"
#include "ui/platform/base_dialog.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace trivek {

struct ProgramState;
class LearnerChoiceDialog;
class NewPasswordDialog;

// Makes a password edit show "*" for every character, whatever the desktop style shows, and
// keep at most PasswordLimit characters, so the stored password is never cut.
void MakePasswordEdit(QLineEdit& edit);

// The password prompt: guards teacher access, or asks for the old password before a change.
// A wrong password ends it with mrRetry after the message, and its caller shows it again.
class TeacherDialog : public BaseDialog {
  Q_OBJECT

 public:
  TeacherDialog(ProgramState& program, const IPasswordDigest& digest, QWidget* parent);

  // The check runs as the prompt closes: it decides the result the prompt ends with.
  void done(int result) override;

 protected:
  void FormActivate() override;

 private:
  ProgramState& program_;
  const IPasswordDigest& digest_;

  QGroupBox* GroupBox1;
  QLabel* Label1;
  QLineEdit* PswEdit;
  QPushButton* OKBitBtn;
  QPushButton* CanBitBtn;
};

// The teacher's dialogs as the teacher command and the password change show them.
class TeacherDialogs : public ITeacherView {
 public:
  TeacherDialogs(TeacherDialog& teacher, LearnerChoiceDialog& choice, NewPasswordDialog& psw)
      : teacher_(teacher), choice_(choice), psw_(psw) {}

  DialogResult ShowPasswordPrompt() override;
  DialogResult ShowLearnerChoice() override;
  DialogResult ShowNewPasswordDialog() override;

 private:
  TeacherDialog& teacher_;
  LearnerChoiceDialog& choice_;
  NewPasswordDialog& psw_;
};

}  // namespace trivek
