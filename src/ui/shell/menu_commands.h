// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/4_program/menu_state.h"
#include "ui/shell/teacher_dialog.h"

class QWidget;

namespace trivek {

struct ProgramState;
class AboutDialog;
class TopicChooserDialog;
class ClearResultsDialog;
class DetailedResultsDialog;
class OptionsDialog;
class QuestionDialog;
class RegistrationDialog;
class ClassResultsDialog;
class ResultsDialog;
class ResultsFolder;

// Applies one event of the menu-state table to program.Menu: the settings and the register
// give the conditions they decide; the event's own ones (chosen mode, lost learner) come in
// `given`.
void ApplyMenu(ProgramState& program, MenuEvent event, MenuConditions given = {});

// The dialogs the main menu opens.
struct MenuDialogs {
  RegistrationDialog& Registration;
  AboutDialog& About;
  OptionsDialog& Options;
  TeacherDialog& Teacher;
  LearnerChoiceDialog& LearnerChoice;
  NewPasswordDialog& NewPassword;
  TopicChooserDialog& TopicChooser;
  QuestionDialog& QuestionScreen;
  ResultsDialog& Results;
  DetailedResultsDialog& DetailedResults;
  ClearResultsDialog& Clearing;
};

// What the main menu's items do, and what the main window's showing and closing do to the
// program. Each item's command runs on the program state and the dialogs it was given.
class MenuCommands {
 public:
  // Starts a program from a command line as WinExec does: 32 and up started, below a failure.
  using Starter = std::function<int(const std::string& commandLine)>;

  // `mainWindow` is the window the Exit item closes; `startedPrograms` the process ids of what
  // `start` has started, whose windows go when the program ends.
  MenuCommands(ProgramState& program, const MenuDialogs& dialogs, QWidget& mainWindow,
               Starter start, const std::vector<std::int64_t>& startedPrograms);

  void Registration();
  void Teacher();
  // Users -> "Результаты группы...": the class table, after the teacher password.
  void ClassResults();
  bool ClassResultsEnabled() const;
  void ChangePassword();
  void Textbook();
  void Questions();
  void Results();
  void Clear();
  void Options();
  void Manual();
  void About();
  void Exit();

  // The class's results folder, when one is set: this run's file there is written after every
  // quiz and clearing, and at the end.
  void SetResultsFolder(ResultsFolder* folder) { resultsFolder_ = folder; }

  void MainWindowShown();
  // Whether the program may end now: results live in memory only, so when ending loses some
  // the user says so first.
  bool MayEnd();
  // The program ends: the register and the store go, and every viewer window with them.
  void End();

 private:
  // Starts the viewer on the textbook or the manual (dsTextbook, dsManual).
  void StartViewer(std::uint8_t selector);

  ProgramState& program_;
  MenuDialogs dialogs_;
  TeacherDialogs teacherDialogs_;
  QWidget& mainWindow_;
  Starter start_;
  const std::vector<std::int64_t>& startedPrograms_;
  ResultsFolder* resultsFolder_ = nullptr;
  // Made when the teacher first opens it; a child of the main window.
  ClassResultsDialog* classResults_ = nullptr;
};

}  // namespace trivek
