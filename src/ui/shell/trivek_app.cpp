// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/trivek_app.h"

#include <QApplication>

#include "core/1_base/errors.h"
#include "core/2_bank/bank_reader.h"
#include "core/4_program/bank_commands.h"
#include "ui/bank/ch_task_form.h"
#include "ui/people/choice_form.h"
#include "ui/people/del_pers_form.h"
#include "ui/people/reg_form.h"
#include "ui/platform/application.h"
#include "ui/platform/context_help.h"
#include "ui/platform/doc_folder.h"
#include "ui/platform/fonts.h"
#include "ui/platform/message_dialog.h"
#include "ui/platform/screen.h"
#include "ui/platform/text.h"
#include "ui/platform/win_exec.h"
#include "ui/quiz/ext_answ_form.h"
#include "ui/quiz/quest_form.h"
#include "ui/quiz/task_res_form.h"
#include "ui/results/clear_form.h"
#include "ui/results/ext_res_form.h"
#include "ui/results/res_form.h"
#include "ui/shell/about_form.h"
#include "ui/shell/gra_form.h"
#include "ui/shell/main_form.h"
#include "ui/shell/opt_form.h"
#include "ui/shell/psw_form.h"
#include "ui/shell/teacher_form.h"

namespace trivek {

TTrivekApp::TTrivekApp(IClock& clock) : program_(clock) {}

TTrivekApp::~TTrivekApp() = default;

QString TTrivekApp::Title() const {
  return QString::fromUtf8(ProgramTitleUtf8);
}

int TTrivekApp::StartProgram(const std::string& commandLine) {
  if (runner_) return runner_(commandLine);
  std::int64_t pid = 0;
  const int result = WinExec(commandLine, &pid);
  if (result >= weMinStarted && pid > 0) started_.push_back(pid);
  return result;
}

void TTrivekApp::MainFormClosed() {
  ended_ = true;
  QCoreApplication::exit(0);
}

void TTrivekApp::CreateForms() {
  // The main window first: its creation makes the register and the store. Each dialog gets the
  // program state and the dialogs it opens, which are made before it; the main window owns
  // them all (Qt parents).
  mainOwner_ = std::make_unique<TMainForm>(*this);
  mainForm_ = mainOwner_.get();
  mainForm_->FormCreate();
  regForm_ = new TRegForm(program_, mainForm_);
  aboutForm_ = new TAboutForm(mainForm_);
  optForm_ = new TOptForm(mainForm_);
  delPersForm_ = new TDelPersForm(program_, mainForm_);
  clearForm_ = new TClearForm(mainForm_);
  teacherForm_ = new TTeacherForm(program_, passwordDigest_, mainForm_);
  choiceForm_ = new TChoiceForm(program_, *delPersForm_, mainForm_);
  chTaskForm_ = new TChTaskForm(program_, *clearForm_, mainForm_);
  extAnswForm_ = new TExtAnswForm(mainForm_);
  taskResForm_ = new TTaskResForm(mainForm_);
  questForm_ = new TQuestForm(*extAnswForm_, *taskResForm_, mainForm_);
  resForm_ = new TResForm(mainForm_);
  extResForm_ = new TExtResForm(mainForm_);
  pswForm_ = new TPswForm(program_, passwordDigest_, mainForm_);
}

bool TTrivekApp::ScanBankAtStart() {
  try {
    ScanBank(program_);
    return true;
  } catch (const TMissingBank&) {
    MessageDlg(TMsgKind::Error, QString::fromUtf8(MissingBankMessageUtf8));
  } catch (const TCommandError& error) {
    MessageDlg(TMsgKind::Error, Cp1251ToQString(error.what()));
  }
  return false;
}

int TTrivekApp::Run() {
  if (auto* app = qobject_cast<TApplication*>(QCoreApplication::instance())) {
    app->SetTitle(Title());
  }
  helpFile_ = DocumentFolder() + "/SYSHELP.LBH";
  contextHelp_ = std::make_unique<TContextHelp>(
      helpFile_, [this](const std::string& commandLine) { return StartProgram(commandLine); });
  QCoreApplication::instance()->installEventFilter(contextHelp_.get());
  InstallFontSubstitutes();
  CreateForms();
  if (ScanBankAtStart()) {
    ShowSplash(*this);
    mainForm_->adjustSize();
    CenterOnScreen(*mainForm_);
    mainForm_->show();
    QApplication::exec();
  }
  ended_ = true;
  return 0;
}

}  // namespace trivek
