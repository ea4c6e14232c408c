// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/people/registration_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/4_program/program_state.h"
#include "core/5_commands/people/choice.h"
#include "ui/platform/dialog_buttons.h"
#include "ui/platform/dialog_layout.h"
#include "ui/platform/fonts.h"
#include "ui/platform/message_dialog.h"
#include "ui/platform/text.h"

namespace trivek {

namespace {

// Room for a name of 40 characters.
constexpr int EditWidth = 300;

QGroupBox* EditBox(QWidget* parent, const char* name, const QString& title, QLineEdit*& edit,
                   const char* editName) {
  auto* box = new QGroupBox(title, parent);
  box->setObjectName(name);
  edit = new QLineEdit(box);
  edit->setObjectName(editName);
  edit->setMinimumWidth(EditWidth);
  auto* layout = new QVBoxLayout(box);
  layout->addWidget(edit);
  return box;
}

}  // namespace

RegistrationDialog::RegistrationDialog(ProgramState& program, QWidget* parent)
    : BaseDialog(parent), program_(program) {
  setObjectName("RegForm");
  setWindowTitle("Регистрация");

  // Neither edit has a length limit: the register keeps the first 40 bytes.
  GroupBox1 = EditBox(this, "GroupBox1", "Имя", FioEdit, "FioEdit");
  GroupBox2 = EditBox(this, "GroupBox2", "Группа", GrupEdit, "GrupEdit");
  OKBitBtn = MakeOkButton(*this);
  CanBitBtn = MakeCancelButton(*this);

  QHBoxLayout* buttons = ButtonRow({OKBitBtn, CanBitBtn});

  LayOutDialog(*this, {GroupBox1, GroupBox2}, buttons);
}

void RegistrationDialog::FormActivate() {
  setFont(DialogFont());
  FioEdit->clear();
  GrupEdit->clear();
  FioEdit->setFocus();
}

void RegistrationDialog::FormClose(bool& allow) {
  if (ModalResult() != mrOk) return;
  switch (AcceptRegistration(program_, QStringToCp1251(FioEdit->text()),
                             QStringToCp1251(GrupEdit->text()))) {
    case RegOutcome::Accepted:
      return;
    case RegOutcome::EmptyName:
      FioEdit->setFocus();
      break;
    case RegOutcome::EmptyGroup:
      GrupEdit->setFocus();
      break;
    case RegOutcome::RegisterFull:
      MessageDlg(MessageKind::Error, Cp1251ToQString(RegisterFullMessage()));
      break;
  }
  allow = false;
}

}  // namespace trivek
