// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>
#include <string>

class QWidget;

namespace trivek {

class BankFolderWatch;

// The running program as a driver from outside sees it (trivek-script plays its scenarios
// through this): its main window, whether it has ended, its help file, and how it starts other
// programs.
class IRunningProgram {
 public:
  // Starts a program from a command line as WinExec does: 32 and up started, below a failure.
  using CommandRunner = std::function<int(const std::string& commandLine)>;

  virtual ~IRunningProgram() = default;

  // The main window; it exists once the run has begun.
  virtual QWidget& MainWindowWidget() = 0;
  // Whether the main window has closed: the message loop is ending or has ended.
  virtual bool Ended() const = 0;
  virtual QString HelpFile() const = 0;
  // A runner put in place starts programs instead of WinExec (trivek-script records the
  // command lines).
  virtual void SetCommandRunner(CommandRunner runner) = 0;
  // The watch on the bank file, when one is in place: whoever changes the file waits for its
  // notice, as a user is always slower than the kernel.
  virtual BankFolderWatch* BankWatch() { return nullptr; }
};

}  // namespace trivek
