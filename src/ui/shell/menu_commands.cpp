// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/menu_commands.h"

#include <QWidget>

#include "core/4_program/program.h"
#include "core/5_commands/results/clearing.h"
#include "core/5_commands/results/results.h"
#include "core/5_commands/shell/exit_question.h"
#include "core/5_commands/shell/options.h"
#include "core/5_commands/shell/teacher.h"
#include "core/5_commands/shell/viewer_command.h"
#include "core/6_menu/questions_command.h"
#include "ui/bank/ch_task_form.h"
#include "ui/people/reg_form.h"
#include "ui/platform/message_dialog.h"
#include "ui/platform/text.h"
#include "ui/platform/viewer_windows.h"
#include "ui/platform/win_exec.h"
#include "ui/quiz/quest_form.h"
#include "ui/results/clear_form.h"
#include "ui/results/ext_res_form.h"
#include "ui/results/res_form.h"
#include "ui/shell/about_form.h"
#include "ui/shell/opt_form.h"

namespace trivek {

void ApplyMenu(TProgram& program, TMenuEvent event, TMenuConditions given) {
  given.Mode = program.Settings.Mode;
  given.SaveChanges = program.Settings.SaveChanges;
  given.HasCurrent = program.Persons && program.Persons->HasCurrent();
  ApplyMenuEvent(program.Menu, event, given);
}

TMenuCommands::TMenuCommands(TProgram& program, const TMenuDialogs& dialogs, QWidget& mainWindow,
                             TStarter start, const std::vector<std::int64_t>& startedPrograms)
    : program_(program),
      dialogs_(dialogs),
      teacherDialogs_(dialogs.Teacher, dialogs.LearnerChoice, dialogs.NewPassword),
      mainWindow_(mainWindow),
      start_(std::move(start)),
      startedPrograms_(startedPrograms) {}

void TMenuCommands::Registration() {
  dialogs_.Registration.ShowModal();
}

void TMenuCommands::Teacher() {
  RunTeacherCommand(program_, teacherDialogs_);
}

void TMenuCommands::ChangePassword() {
  RunPasswordCommand(program_, teacherDialogs_);
}

// The textbook and the manual open in the viewer, a program of its own that runs on by itself.
void TMenuCommands::Textbook() {
  StartViewer(TextbookSelector);
}

void TMenuCommands::Manual() {
  StartViewer(ManualSelector);
}

void TMenuCommands::StartViewer(std::uint8_t selector) {
  char command[ViewerCommandBufferSize];
  BuildViewerCommand(command, selector);
  if (start_(command) < weMinStarted) {
    MessageDlg(TMsgKind::Error, "Error of help file run");
  }
}

void TMenuCommands::Questions() {
  RunQuestionsCommand(program_, dialogs_.TopicChooser, dialogs_.QuestionScreen);
}

void TMenuCommands::Results() {
  TResultsView view(dialogs_.Results, dialogs_.DetailedResults, program_.Settings.TopicCount);
  ShowResults(program_, TResultsMode::Display, &view);
}

void TMenuCommands::Clear() {
  RunClearCommand(program_, dialogs_.Clearing, dialogs_.TopicChooser);
}

void TMenuCommands::Options() {
  RunOptionsCommand(program_, dialogs_.Options);
}

void TMenuCommands::About() {
  dialogs_.About.ShowModal();
}

void TMenuCommands::Exit() {
  mainWindow_.close();
}

void TMenuCommands::MainWindowShown() {
  ApplyMenu(program_, TMenuEvent::MainWindowShown);
}

bool TMenuCommands::MayEnd() {
  return !ExitLosesResults(program_) || ConfirmDlg(Cp1251ToQString(ExitQuestion()));
}

void TMenuCommands::End() {
  program_.Persons.reset();
  program_.Answers.reset();
  CloseViewerWindows();
  // The help window and any other window of a viewer this program started go too.
  CloseWindowsOfPrograms(startedPrograms_);
}

}  // namespace trivek
