// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/new_password_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/4_program/program_state.h"
#include "core/5_commands/shell/teacher.h"
#include "ui/platform/dialog_buttons.h"
#include "ui/platform/dialog_layout.h"
#include "ui/platform/fonts.h"
#include "ui/platform/message_dialog.h"
#include "ui/platform/text.h"
#include "ui/shell/teacher_dialog.h"

namespace trivek {

namespace {

QGroupBox* PasswordBox(QWidget* parent, const char* name, const QString& title, QLineEdit*& edit,
                       const char* editName) {
  auto* box = new QGroupBox(title, parent);
  box->setObjectName(name);
  edit = new QLineEdit(box);
  edit->setObjectName(editName);
  edit->setMinimumWidth(220);
  MakePasswordEdit(*edit);
  auto* layout = new QVBoxLayout(box);
  layout->addWidget(edit);
  return box;
}

}  // namespace

NewPasswordDialog::NewPasswordDialog(ProgramState& program, const IPasswordDigest& digest,
                                     QWidget* parent)
    : BaseDialog(parent), program_(program), digest_(digest) {
  setObjectName("PswForm");
  setWindowTitle("Ввод нового пароля");

  PswBox1 = PasswordBox(this, "PswBox1", "Введите новый пароль", NewPswEdit1, "NewPswEdit1");
  PswBox2 = PasswordBox(this, "PswBox2", "Повторите новый пароль", NewPswEdit2, "NewPswEdit2");
  OKBitBtn = MakeOkButton(*this);
  CanBitBtn = MakeCancelButton(*this);

  QHBoxLayout* buttons = ButtonRow({OKBitBtn, CanBitBtn});

  LayOutDialog(*this, {PswBox1, PswBox2}, buttons);
}

void NewPasswordDialog::FormActivate() {
  setFont(DialogFont());
  EmptyEdits();
}

void NewPasswordDialog::FormClose(bool& allow) {
  const std::string first = QStringToCp1251(NewPswEdit1->text());
  const std::string second = QStringToCp1251(NewPswEdit2->text());
  switch (CheckNewPassword(ModalResult(), first, second)) {
    case NewPassword::Kept:
      return;
    case NewPassword::Confirmed:
      HideWhile(
          [] { MessageDlg(MessageKind::Information, Cp1251ToQString(PasswordChangedMessage())); });
      StoreNewPassword(program_.Settings, digest_, second);
      return;
    case NewPassword::NotConfirmed:
      HideWhile(
          [] { MessageDlg(MessageKind::Error, Cp1251ToQString(PasswordNotConfirmedMessage())); });
      allow = false;
      EmptyEdits();
      return;
  }
}

void NewPasswordDialog::EmptyEdits() {
  NewPswEdit1->clear();
  NewPswEdit2->clear();
  NewPswEdit1->setFocus();
}

}  // namespace trivek
