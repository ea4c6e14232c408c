// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/menu_commands.h"

#include <QFileInfo>
#include <QWidget>

#include "core/4_program/program_state.h"
#include "core/5_commands/people/choice.h"
#include "core/5_commands/results/clearing.h"
#include "core/5_commands/results/results.h"
#include "core/5_commands/shell/exit_question.h"
#include "core/5_commands/shell/options.h"
#include "core/5_commands/shell/teacher.h"
#include "core/5_commands/shell/viewer_command.h"
#include "core/6_menu/questions_command.h"
#include "ui/bank/topic_chooser_dialog.h"
#include "ui/people/registration_dialog.h"
#include "ui/platform/message_dialog.h"
#include "ui/platform/text.h"
#include "ui/platform/viewer_windows.h"
#include "ui/platform/win_exec.h"
#include "ui/quiz/question_dialog.h"
#include "ui/results/class_results_dialog.h"
#include "ui/results/clear_results_dialog.h"
#include "ui/results/detailed_results_dialog.h"
#include "ui/results/results_dialog.h"
#include "ui/results/results_folder.h"
#include "ui/shell/about_dialog.h"
#include "ui/shell/options_dialog.h"

namespace trivek {

void ApplyMenu(ProgramState& program, MenuEvent event, MenuConditions given) {
  given.Mode = program.Settings.Mode;
  given.SaveChanges = program.Settings.SaveChanges;
  given.HasCurrent = program.Persons && program.Persons->HasCurrent();
  ApplyMenuEvent(program.Menu, event, given);
}

MenuCommands::MenuCommands(ProgramState& program, const MenuDialogs& dialogs, QWidget& mainWindow,
                           Starter start, const std::vector<std::int64_t>& startedPrograms)
    : program_(program),
      dialogs_(dialogs),
      teacherDialogs_(dialogs.Teacher, dialogs.LearnerChoice, dialogs.NewPassword),
      mainWindow_(mainWindow),
      start_(std::move(start)),
      startedPrograms_(startedPrograms) {}

void MenuCommands::Registration() {
  dialogs_.Registration.ShowModal();
}

void MenuCommands::Teacher() {
  RunTeacherCommand(program_, teacherDialogs_);
}

void MenuCommands::ClassResults() {
  if (!ClassResultsEnabled() || !AskTeacherPassword(program_, teacherDialogs_)) return;
  if (!classResults_)
    classResults_ = new ClassResultsDialog(program_, resultsFolder_, &mainWindow_);
  classResults_->ShowModal();
}

bool MenuCommands::ClassResultsEnabled() const {
  return trivek::ClassResultsEnabled(program_.Settings.Mode);
}

void MenuCommands::ChangePassword() {
  RunPasswordCommand(program_, teacherDialogs_);
}

// The textbook and the manual open in the viewer, a program of its own that runs on by itself.
void MenuCommands::Textbook() {
  StartViewer(TextbookSelector);
}

void MenuCommands::Manual() {
  StartViewer(ManualSelector);
}

void MenuCommands::StartViewer(std::uint8_t selector) {
  char command[ViewerCommandBufferSize];
  BuildViewerCommand(command, selector);
  if (start_(command) < weMinStarted) {
    MessageDlg(MessageKind::Error, "Error of help file run");
  }
}

void MenuCommands::Questions() {
  RunQuestionsCommand(program_, dialogs_.TopicChooser, dialogs_.QuestionScreen);
  if (resultsFolder_) resultsFolder_->WriteAfterCommand();
}

void MenuCommands::Results() {
  // What the printed pages of the learner's tables name.
  const QString course = QFileInfo(QString::fromStdString(program_.BankPath)).fileName();
  QString group = QStringLiteral("—");
  if (program_.Persons && program_.Persons->HasCurrent()) {
    const Learner& learner = program_.Persons->CurrentPerson();
    group = Cp1251ToQString(learner.Group) + QStringLiteral(", ученик: ") +
            Cp1251ToQString(learner.Name);
  }
  for (QWidget* dialog : {static_cast<QWidget*>(&dialogs_.Results),
                          static_cast<QWidget*>(&dialogs_.DetailedResults)}) {
    dialog->setProperty("course", course);
    dialog->setProperty("group", group);
  }
  ResultsView view(dialogs_.Results, dialogs_.DetailedResults, program_.Settings.TopicCount);
  const std::string learner = CurrentLearnerText(program_);
  dialogs_.Results.SetLearner(learner);
  dialogs_.DetailedResults.SetLearner(learner);
  ShowResults(program_, ResultsMode::Display, &view);
}

void MenuCommands::Clear() {
  RunClearCommand(program_, dialogs_.Clearing, dialogs_.TopicChooser);
  if (resultsFolder_) resultsFolder_->WriteAfterCommand();
}

void MenuCommands::Options() {
  RunOptionsCommand(program_, dialogs_.Options);
}

void MenuCommands::About() {
  dialogs_.About.ShowModal();
}

void MenuCommands::Exit() {
  mainWindow_.close();
}

void MenuCommands::MainWindowShown() {
  ApplyMenu(program_, MenuEvent::MainWindowShown);
}

bool MenuCommands::MayEnd() {
  // Results written to the folder are not lost: the program ends without the question, once
  // the last write has gone through; while it fails, the user may try again.
  if (resultsFolder_) {
    while (!resultsFolder_->Write()) {
      if (!ConfirmDlg(ResultsExitQuestion(resultsFolder_->Folder(), resultsFolder_->Problem()))) {
        return !ExitLosesResults(program_) || ConfirmDlg(Cp1251ToQString(ExitQuestion()));
      }
    }
    return !ExitLosesIndividualResults(program_) || ConfirmDlg(Cp1251ToQString(ExitQuestion()));
  }
  return !ExitLosesResults(program_) || ConfirmDlg(Cp1251ToQString(ExitQuestion()));
}

void MenuCommands::End() {
  program_.Persons.reset();
  program_.Answers.reset();
  CloseViewerWindows();
  // The help window and any other window of a viewer this program started go too.
  CloseWindowsOfPrograms(startedPrograms_);
}

}  // namespace trivek
