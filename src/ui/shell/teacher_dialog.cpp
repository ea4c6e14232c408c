// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/teacher_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/people/learner_choice_dialog.h"
#include "ui/platform/dialog_buttons.h"
#include "ui/platform/dialog_layout.h"
#include "ui/platform/message_dialog.h"
#include "ui/platform/text.h"
#include "ui/shell/new_password_dialog.h"

namespace trivek {

namespace {

// The desktop style with "*" as the password character.
class StarPasswordStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returned) const override {
    if (hint == SH_LineEdit_PasswordCharacter) return '*';
    if (hint == SH_LineEdit_PasswordMaskDelay) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returned);
  }
};

}  // namespace

void MakePasswordEdit(QLineEdit& edit) {
  auto* style = new StarPasswordStyle;
  style->setParent(&edit);  // a widget does not own the style it is given
  edit.setStyle(style);
  edit.setEchoMode(QLineEdit::Password);
  edit.setMaxLength(static_cast<int>(PasswordLimit));
}

TeacherDialog::TeacherDialog(ProgramState& program, const IPasswordDigest& digest, QWidget* parent)
    : BaseDialog(parent), program_(program), digest_(digest) {
  setObjectName("TeacherForm");
  const TeacherPrompt texts = TeacherPromptTexts(false);
  setWindowTitle(Cp1251ToQString(texts.Caption));

  GroupBox1 = new QGroupBox(this);
  GroupBox1->setObjectName("GroupBox1");
  Label1 = new QLabel(Cp1251ToQString(texts.Request), GroupBox1);
  Label1->setObjectName("Label1");
  PswEdit = new QLineEdit(GroupBox1);
  PswEdit->setObjectName("PswEdit");
  PswEdit->setMinimumWidth(220);
  MakePasswordEdit(*PswEdit);
  Label1->setBuddy(PswEdit);
  auto* box = new QVBoxLayout(GroupBox1);
  box->addWidget(Label1);
  box->addWidget(PswEdit);

  OKBitBtn = MakeOkButton(*this);
  CanBitBtn = MakeCancelButton(*this);
  QHBoxLayout* buttons = ButtonRow({OKBitBtn, CanBitBtn});

  LayOutDialog(*this, {GroupBox1}, buttons);
}

void TeacherDialog::FormActivate() {
  PswEdit->clear();
  PswEdit->setFocus();
  const TeacherPrompt texts = TeacherPromptTexts(program_.ChangingPassword);
  setWindowTitle(Cp1251ToQString(texts.Caption));
  Label1->setText(Cp1251ToQString(texts.Request));
}

void TeacherDialog::done(int result) {
  const DialogResult checked =
      TeacherPromptResult(program_.Settings, digest_, static_cast<DialogResult>(result),
                          QStringToCp1251(PswEdit->text()));
  if (checked == mrRetry) {
    hide();
    MessageDlg(MessageKind::Error, Cp1251ToQString(WrongPasswordMessage()));
  }
  BaseDialog::done(checked);
}

DialogResult TeacherDialogs::ShowPasswordPrompt() {
  return teacher_.ShowModal();
}

DialogResult TeacherDialogs::ShowLearnerChoice() {
  return choice_.ShowModal();
}

DialogResult TeacherDialogs::ShowNewPasswordDialog() {
  return psw_.ShowModal();
}

}  // namespace trivek
