// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/4_program/program.h"
#include "security/openssl_password_digest.h"

namespace trivek {

class TMainForm;
class TRegForm;
class TAboutForm;
class TOptForm;
class TDelPersForm;
class TClearForm;
class TTeacherForm;
class TChoiceForm;
class TChTaskForm;
class TQuestForm;
class TExtAnswForm;
class TTaskResForm;
class TResForm;
class TExtResForm;
class TPswForm;
class TContextHelp;

// The program's title: its name, two blanks, its version.
inline constexpr const char* ProgramTitleUtf8 = "Тривек  2.2";

// The application object: owns the program state and every form, and runs the start-up. It
// hands each form the state and the partner forms it uses; the main window wires its menu to
// them. A TApplication must exist before.
class TTrivekApp {
 public:
  explicit TTrivekApp(IClock& clock);
  ~TTrivekApp();
  TTrivekApp(const TTrivekApp&) = delete;
  TTrivekApp& operator=(const TTrivekApp&) = delete;

  // The whole run: the forms, the bank scan, the splash and the main window's message loop.
  // Returns the process exit code.
  int Run();

  TProgram& Program() { return program_; }
  QString Title() const;
  QString HelpFile() const { return helpFile_; }

  // Starts a program from a command line as WinExec does: 32 and up started, below a failure.
  // A runner put in place (trivek-script records the command lines) starts instead of WinExec.
  using TCommandRunner = std::function<int(const std::string& commandLine)>;
  void SetCommandRunner(TCommandRunner runner) { runner_ = std::move(runner); }
  int StartProgram(const std::string& commandLine);
  // The process ids of the programs started (the viewers), for closing their windows at exit.
  const std::vector<std::int64_t>& StartedPrograms() const { return started_; }

  // Whether the main window has closed: the message loop is ending or has ended.
  bool Ended() const { return ended_; }
  void MainFormClosed();

  TMainForm& MainForm() { return *mainForm_; }
  TRegForm& RegForm() { return *regForm_; }
  TAboutForm& AboutForm() { return *aboutForm_; }
  TOptForm& OptForm() { return *optForm_; }
  TDelPersForm& DelPersForm() { return *delPersForm_; }
  TClearForm& ClearForm() { return *clearForm_; }
  TTeacherForm& TeacherForm() { return *teacherForm_; }
  TChoiceForm& ChoiceForm() { return *choiceForm_; }
  TChTaskForm& ChTaskForm() { return *chTaskForm_; }
  TQuestForm& QuestForm() { return *questForm_; }
  TExtAnswForm& ExtAnswForm() { return *extAnswForm_; }
  TTaskResForm& TaskResForm() { return *taskResForm_; }
  TResForm& ResForm() { return *resForm_; }
  TExtResForm& ExtResForm() { return *extResForm_; }
  TPswForm& PswForm() { return *pswForm_; }

 private:
  void CreateForms();
  // False when the bank is missing or broken: the user has been told, the program ends.
  bool ScanBankAtStart();

  TProgram program_;
  // What the teacher password is derived and checked with.
  TOpenSslPasswordDigest passwordDigest_;
  QString helpFile_;
  TCommandRunner runner_;
  std::vector<std::int64_t> started_;
  std::unique_ptr<TContextHelp> contextHelp_;
  bool ended_ = false;

  // The main window owns the dialogs (Qt parents), the app owns the main window.
  std::unique_ptr<TMainForm> mainOwner_;
  TMainForm* mainForm_ = nullptr;
  TRegForm* regForm_ = nullptr;
  TAboutForm* aboutForm_ = nullptr;
  TOptForm* optForm_ = nullptr;
  TDelPersForm* delPersForm_ = nullptr;
  TClearForm* clearForm_ = nullptr;
  TTeacherForm* teacherForm_ = nullptr;
  TChoiceForm* choiceForm_ = nullptr;
  TChTaskForm* chTaskForm_ = nullptr;
  TQuestForm* questForm_ = nullptr;
  TExtAnswForm* extAnswForm_ = nullptr;
  TTaskResForm* taskResForm_ = nullptr;
  TResForm* resForm_ = nullptr;
  TExtResForm* extResForm_ = nullptr;
  TPswForm* pswForm_ = nullptr;
};

}  // namespace trivek
