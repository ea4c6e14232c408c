// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/trivek_application.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "core/1_base/errors.h"
#include "core/2_bank/bank_reader.h"
#include "core/4_program/bank_commands.h"
#include "core/5_commands/people/choice.h"
#include "ui/bank/topic_chooser_dialog.h"
#include "ui/people/delete_learner_dialog.h"
#include "ui/people/learner_choice_dialog.h"
#include "ui/people/registration_dialog.h"
#include "ui/platform/application.h"
#include "ui/platform/bank_watcher.h"
#include "ui/platform/context_help.h"
#include "ui/platform/doc_folder.h"
#include "ui/platform/fonts.h"
#include "ui/platform/message_dialog.h"
#include "ui/platform/screen.h"
#include "ui/platform/text.h"
#include "ui/platform/win_exec.h"
#include "ui/quiz/explanation_dialog.h"
#include "ui/quiz/question_dialog.h"
#include "ui/quiz/topic_summary_dialog.h"
#include "ui/results/clear_results_dialog.h"
#include "ui/results/detailed_results_dialog.h"
#include "ui/results/results_dialog.h"
#include "ui/results/results_folder.h"
#include "ui/shell/about_dialog.h"
#include "ui/shell/main_window.h"
#include "ui/shell/menu_commands.h"
#include "ui/shell/new_password_dialog.h"
#include "ui/shell/options_dialog.h"
#include "ui/shell/splash_window.h"
#include "ui/shell/teacher_dialog.h"

namespace trivek {

namespace {

// The state the program begins with: an empty register and store, the default settings and
// the menu they give.
void BeginProgramState(ProgramState& program) {
  program.Persons = std::make_unique<LearnerRegister>();
  program.Answers = std::make_unique<AnswerStore>();
  SetDefaultSettings(program.Settings);
  ApplyMenu(program, MenuEvent::MainWindowCreated);
}

QString Title() {
  return QString::fromUtf8(ProgramTitleUtf8);
}

}  // namespace

// Every dialog of the program, each made the first time a command or another dialog needs it.
struct TrivekApplication::DeferredForms {
  DeferredForms(ProgramState& program, const IPasswordDigest& digest, MainWindow& main)
      : Registration([&] { return new RegistrationDialog(program, &main); }),
        About([&] { return new AboutDialog(&main); }),
        Options([&] { return new OptionsDialog(&main); }),
        DeleteLearner([&] { return new DeleteLearnerDialog(program, &main); }),
        Clearing([&] { return new ClearResultsDialog(&main); }),
        Teacher([&] { return new TeacherDialog(program, digest, &main); }),
        LearnerChoice([&] { return new LearnerChoiceDialog(program, *DeleteLearner, &main); }),
        TopicChooser([&] { return new TopicChooserDialog(program, *Clearing, &main); }),
        Explanation([&] { return new ExplanationDialog(&main); }),
        TopicSummary([&] { return new TopicSummaryDialog(&main); }),
        QuestionScreen([&] {
          return new QuestionDialog(program.Clock, *Explanation, *TopicSummary, &main);
        }),
        Results([&] { return new ResultsDialog(&main); }),
        DetailedResults([&] { return new DetailedResultsDialog(&main); }),
        NewPassword([&] { return new NewPasswordDialog(program, digest, &main); }) {}

  DeferredDialog<RegistrationDialog> Registration;
  DeferredDialog<AboutDialog> About;
  DeferredDialog<OptionsDialog> Options;
  DeferredDialog<DeleteLearnerDialog> DeleteLearner;
  DeferredDialog<ClearResultsDialog> Clearing;
  DeferredDialog<TeacherDialog> Teacher;
  DeferredDialog<LearnerChoiceDialog> LearnerChoice;
  DeferredDialog<TopicChooserDialog> TopicChooser;
  DeferredDialog<ExplanationDialog> Explanation;
  DeferredDialog<TopicSummaryDialog> TopicSummary;
  DeferredDialog<QuestionDialog> QuestionScreen;
  DeferredDialog<ResultsDialog> Results;
  DeferredDialog<DetailedResultsDialog> DetailedResults;
  DeferredDialog<NewPasswordDialog> NewPassword;
};

TrivekApplication::TrivekApplication(IClock& clock) : program_(clock) {}

TrivekApplication::~TrivekApplication() {
  program_.BankWatch = nullptr;
}

BankFolderWatch* TrivekApplication::BankWatch() {
  return bankWatcher_ ? &bankWatcher_->Watch() : nullptr;
}

QWidget& TrivekApplication::MainWindowWidget() {
  return *mainForm_;
}

int TrivekApplication::StartProgram(const std::string& commandLine) {
  if (runner_) return runner_(commandLine);
  std::int64_t pid = 0;
  const int result = WinExec(commandLine, &pid);
  if (result >= weMinStarted && pid > 0) started_.push_back(pid);
  return result;
}

void TrivekApplication::MainWindowClosed() {
  ended_ = true;
  QCoreApplication::exit(0);
}

void TrivekApplication::CreateForms() {
  // The main window now, over the program's state (begun before). Each dialog is made when
  // first used, with the program state and the dialogs it opens (made then too); the main window
  // owns them all (Qt parents).
  mainForm_ = std::make_unique<MainWindow>(Title(), program_.Menu);
  MainWindow* main = mainForm_.get();
  main->SetLearnerSource([this] { return CurrentLearnerText(program_); });
  main->ShowMenuState();
  forms_ = std::make_unique<DeferredForms>(program_, passwordDigest_, *main);
  DeferredForms& forms = *forms_;
  const MenuDialogs dialogs{
      .Registration = forms.Registration,
      .About = forms.About,
      .Options = forms.Options,
      .Teacher = forms.Teacher,
      .LearnerChoice = forms.LearnerChoice,
      .NewPassword = forms.NewPassword,
      .TopicChooser = forms.TopicChooser,
      .QuestionScreen = forms.QuestionScreen,
      .Results = forms.Results,
      .DetailedResults = forms.DetailedResults,
      .Clearing = forms.Clearing,
  };
  menuCommands_ = std::make_unique<MenuCommands>(
      program_, dialogs, *main,
      [this](const std::string& commandLine) { return StartProgram(commandLine); }, started_);
  main->ConnectMenu(*menuCommands_);
  if (!resultsFolderPath_.isEmpty()) {
    resultsFolder_ = std::make_unique<ResultsFolder>(program_, resultsFolderPath_);
    menuCommands_->SetResultsFolder(resultsFolder_.get());
  }
  QObject::connect(main, &MainWindow::Closed, main, [this] { MainWindowClosed(); });
}

// Started from the wrong folder: the message names the file, the folder looked in and where
// the installed course is, on screen and on standard error (a desktop entry or a script that
// started the program sees it there), and the program ends with 1.
int TrivekApplication::MissingBankAtStart() {
  const QFileInfo bank(QString::fromStdString(program_.BankPath));
  const QString text =
      QString::fromUtf8(MissingBankMessageUtf8) + "\n" + QString::fromUtf8("Файл: ") +
      bank.fileName() + "\n" + QString::fromUtf8("Папка: ") +
      QDir::toNativeSeparators(bank.absolutePath()) + "\n" +
      QString::fromUtf8("Установленный курс: ") + QDir::toNativeSeparators(InstalledCourseFolder());
  std::fputs((text + "\n").toLocal8Bit().constData(), stderr);
  std::fflush(stderr);
  MessageDlg(MessageKind::Error, text);
  return 1;
}

std::optional<int> TrivekApplication::ScanBankAtStart() {
  try {
    ScanBank(program_);
    return std::nullopt;
  } catch (const MissingBank&) {
    CreateForms();  // the message stands over the main window, which is never shown
    return MissingBankAtStart();
  } catch (const CommandError& error) {
    CreateForms();
    MessageDlg(MessageKind::Error, Cp1251ToQString(error.what()));
  }
  return 0;
}

int TrivekApplication::Run() {
  if (auto* app = qobject_cast<Application*>(QCoreApplication::instance())) {
    app->SetTitle(Title());
  }
  helpFile_ = DocumentFolder() + "/SYSHELP.LBH";
  contextHelp_ = std::make_unique<ContextHelp>(
      helpFile_, [this](const std::string& commandLine) { return StartProgram(commandLine); });
  QCoreApplication::instance()->installEventFilter(contextHelp_.get());
  InstallFontSubstitutes();
  BeginProgramState(program_);
  const std::optional<int> unread = ScanBankAtStart();
  if (!unread) {
    bankWatcher_ = std::make_unique<BankWatcher>(program_.BankPath);
    program_.BankWatch = &bankWatcher_->Watch();
    // The main window is made, fitted to the screen (which loads the fonts) and laid out while
    // the splash shows.
    ShowSplash(program_.Clock, [this] {
      CreateForms();
      mainForm_->FitOnScreen();
      mainForm_->adjustSize();
    });
    CenterOnScreen(*mainForm_);
    mainForm_->show();
    QApplication::exec();
  }
  ended_ = true;
  return unread.value_or(0);
}

}  // namespace trivek
