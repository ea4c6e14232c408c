// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/psw_form.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/4_program/program.h"
#include "core/5_commands/shell/teacher.h"
#include "ui/platform/bit_btn.h"
#include "ui/platform/dialog_layout.h"
#include "ui/platform/fonts.h"
#include "ui/platform/message_dialog.h"
#include "ui/platform/text.h"
#include "ui/shell/teacher_form.h"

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

TPswForm::TPswForm(TProgram& program, const IPasswordDigest& digest, QWidget* parent)
    : TBaseDialog(parent), program_(program), digest_(digest) {
  setObjectName("PswForm");
  setWindowTitle("Ввод нового пароля");

  PswBox1 = PasswordBox(this, "PswBox1", "Введите новый пароль", NewPswEdit1, "NewPswEdit1");
  PswBox2 = PasswordBox(this, "PswBox2", "Повторите новый пароль", NewPswEdit2, "NewPswEdit2");
  OKBitBtn = MakeOkBitBtn(*this);
  CanBitBtn = MakeCancelBitBtn(*this);

  QHBoxLayout* buttons = ButtonRow({OKBitBtn, CanBitBtn});

  LayOutDialog(*this, {PswBox1, PswBox2}, buttons);
}

void TPswForm::FormActivate() {
  setFont(DialogFont());
  EmptyEdits();
}

void TPswForm::FormClose(bool& allow) {
  const std::string first = QStringToCp1251(NewPswEdit1->text());
  const std::string second = QStringToCp1251(NewPswEdit2->text());
  switch (CheckNewPassword(ModalResult(), first, second)) {
    case TNewPassword::Kept:
      return;
    case TNewPassword::Confirmed:
      HideWhile(
          [] { MessageDlg(TMsgKind::Information, Cp1251ToQString(PasswordChangedMessage())); });
      StoreNewPassword(program_.Settings, digest_, second);
      return;
    case TNewPassword::NotConfirmed:
      HideWhile(
          [] { MessageDlg(TMsgKind::Error, Cp1251ToQString(PasswordNotConfirmedMessage())); });
      allow = false;
      EmptyEdits();
      return;
  }
}

void TPswForm::EmptyEdits() {
  NewPswEdit1->clear();
  NewPswEdit2->clear();
  NewPswEdit1->setFocus();
}

}  // namespace trivek
