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
#include "ui/shell/menu_commands.h"
#include "ui/shell/opt_form.h"
#include "ui/shell/psw_form.h"
#include "ui/shell/teacher_form.h"

namespace trivek {

namespace {

// The state the program begins with: an empty register and store, the default settings and
// the menu they give.
void BeginProgramState(TProgram& program) {
  program.Persons = std::make_unique<TPersonsBase>();
  program.Answers = std::make_unique<TAnswersBase>();
  SetDefaultSettings(program.Settings);
  ApplyMenu(program, TMenuEvent::MainWindowCreated);
}

QString Title() {
  return QString::fromUtf8(ProgramTitleUtf8);
}

}  // namespace

TTrivekApp::TTrivekApp(IClock& clock) : program_(clock) {}

TTrivekApp::~TTrivekApp() = default;

QWidget& TTrivekApp::MainWindow() {
  return *mainForm_;
}

int TTrivekApp::StartProgram(const std::string& commandLine) {
  if (runner_) return runner_(commandLine);
  std::int64_t pid = 0;
  const int result = WinExec(commandLine, &pid);
  if (result >= weMinStarted && pid > 0) started_.push_back(pid);
  return result;
}

void TTrivekApp::MainWindowClosed() {
  ended_ = true;
  QCoreApplication::exit(0);
}

void TTrivekApp::CreateForms() {
  // The main window first, and the program's state with it (the register and the store). Each
  // dialog gets the program state and the dialogs it opens, which are made before it; the main
  // window owns them all (Qt parents).
  mainForm_ = std::make_unique<TMainForm>(Title(), program_.Menu);
  TMainForm* main = mainForm_.get();
  BeginProgramState(program_);
  main->ShowMenuState();
  auto* regForm = new TRegForm(program_, main);
  auto* aboutForm = new TAboutForm(main);
  auto* optForm = new TOptForm(main);
  auto* delPersForm = new TDelPersForm(program_, main);
  auto* clearForm = new TClearForm(main);
  auto* teacherForm = new TTeacherForm(program_, passwordDigest_, main);
  auto* choiceForm = new TChoiceForm(program_, *delPersForm, main);
  auto* chTaskForm = new TChTaskForm(program_, *clearForm, main);
  auto* extAnswForm = new TExtAnswForm(main);
  auto* taskResForm = new TTaskResForm(main);
  auto* questForm = new TQuestForm(*extAnswForm, *taskResForm, main);
  auto* resForm = new TResForm(main);
  auto* extResForm = new TExtResForm(main);
  auto* pswForm = new TPswForm(program_, passwordDigest_, main);

  const TMenuDialogs dialogs{
      .Registration = *regForm,
      .About = *aboutForm,
      .Options = *optForm,
      .Teacher = *teacherForm,
      .LearnerChoice = *choiceForm,
      .NewPassword = *pswForm,
      .TopicChooser = *chTaskForm,
      .QuestionScreen = *questForm,
      .Results = *resForm,
      .DetailedResults = *extResForm,
      .Clearing = *clearForm,
  };
  menuCommands_ = std::make_unique<TMenuCommands>(
      program_, dialogs, *main,
      [this](const std::string& commandLine) { return StartProgram(commandLine); }, started_);
  main->ConnectMenu(*menuCommands_);
  QObject::connect(main, &TMainForm::Closed, main, [this] { MainWindowClosed(); });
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
    ShowSplash(program_.Clock);
    mainForm_->adjustSize();
    CenterOnScreen(*mainForm_);
    mainForm_->show();
    QApplication::exec();
  }
  ended_ = true;
  return 0;
}

}  // namespace trivek
