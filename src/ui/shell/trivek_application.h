// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/4_program/program_state.h"
#include "security/nettle_password_digest.h"
#include "trivek_version.h"
#include "ui/platform/running_program.h"

namespace trivek {

class BankWatcher;
class ContextHelp;
class MainWindow;
class MenuCommands;
class ResultsFolder;

// The application object: owns the program state and every form, and runs the start-up. It
// makes each form with the state and the partner forms it uses, and the main menu's commands
// with the dialogs they open. An Application must exist before.
class TrivekApplication : public IRunningProgram {
 public:
  explicit TrivekApplication(IClock& clock);
  ~TrivekApplication() override;
  TrivekApplication(const TrivekApplication&) = delete;
  TrivekApplication& operator=(const TrivekApplication&) = delete;

  // The whole run: the bank scan, the splash (the forms are made while it is put on screen) and
  // the main window's message loop. Returns the process exit code.
  int Run();
  // The class's results folder (empty: none, and the program writes no file).
  void SetResultsFolder(const QString& folder) { resultsFolderPath_ = folder; }

  // IRunningProgram
  QWidget& MainWindowWidget() override;
  bool Ended() const override { return ended_; }
  QString HelpFile() const override { return helpFile_; }
  void SetCommandRunner(CommandRunner runner) override { runner_ = std::move(runner); }
  BankFolderWatch* BankWatch() override;

 private:
  struct DeferredForms;

  void CreateForms();
  // The exit code when the bank is missing or broken: the user has been told (over the main
  // window, made for that and never shown), the program ends. Nothing when the bank was read.
  std::optional<int> ScanBankAtStart();
  int MissingBankAtStart();
  int StartProgram(const std::string& commandLine);
  void MainWindowClosed();

  ProgramState program_;
  // What the teacher password is derived and checked with.
  NettlePasswordDigest passwordDigest_;
  QString helpFile_;
  CommandRunner runner_;
  // The process ids of the programs started (the viewers), for closing their windows at exit.
  std::vector<std::int64_t> started_;
  std::unique_ptr<ContextHelp> contextHelp_;
  // Tells the chooser when to read the bank's headers again.
  std::unique_ptr<BankWatcher> bankWatcher_;
  bool ended_ = false;

  // The main window owns the dialogs (Qt parents); the commands hold on to the dialogs.
  std::unique_ptr<DeferredForms> forms_;
  std::unique_ptr<MainWindow> mainForm_;
  std::unique_ptr<MenuCommands> menuCommands_;
  QString resultsFolderPath_;
  std::unique_ptr<ResultsFolder> resultsFolder_;
};

}  // namespace trivek
