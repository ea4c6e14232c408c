// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "script/script_parser.h"

class QWidget;

namespace trivek {

class IRunningProgram;
class SimulatedClock;

// Plays a scenario against the running program. Each step runs against the modal window on
// top (the main window when no dialog is open), from a zero timer of the event loop; the next
// step is scheduled before a step runs, so a step that opens a modal window is followed inside
// that window's own loop.
class ScriptPlayer : public QObject {
  Q_OBJECT

 public:
  struct Place {
    std::filesystem::path WorkDir;    // where the program runs and finds its bank
    std::filesystem::path ScriptDir;  // relative bank files are taken from here
  };

  ScriptPlayer(IRunningProgram& app, SimulatedClock& clock, std::vector<ScriptStep> steps,
               Place place, std::ostream& out);

  // Schedules the first step; call before the program runs.
  void Start();
  // How long a bank step waits for the bank watch's notice before it fails.
  void SetBankNoticeWait(std::chrono::milliseconds wait) { bankNoticeWait_ = wait; }
  // After the program has ended with `exitCode`: plays what is left of the script (only
  // "expect exit" may follow an ended program) and returns the verdict, 0 or 1.
  int Finish(int exitCode);

  // Grows with every tick of the player, for a watchdog to see that it is not stuck.
  std::uint64_t Progress() const { return progress_.load(); }

 private:
  struct StepOutcome {
    bool Held = true;
    std::string Note;  // what was found, when the step did not hold; or the dump
  };

  void Tick();
  void CloseWindows();
  void Begin(const ScriptStep& step);
  void EndOpenLine();
  void Report(const ScriptStep& step, const StepOutcome& outcome);
  static std::string Heading(const ScriptStep& step);
  StepOutcome Perform(const ScriptStep& step);

  // What each kind of step does, one row a kind in the order of StepKind.
  struct Play;
  static const Play& PlayOf(StepKind kind);

  // The steps that need no window on top: the menu finds the main window itself, and the
  // clock, the bank and the programs are the world around the program.
  StepOutcome Menu(const ScriptStep& step);
  StepOutcome Clock(const ScriptStep& step);
  StepOutcome Wait(const ScriptStep& step);
  StepOutcome Bank(const ScriptStep& step);
  // A notice comes at once; the default bound is for a machine under heavy load.
  std::chrono::milliseconds bankNoticeWait_{10000};
  StepOutcome Programs(const ScriptStep& step);
  StepOutcome ExpectStarted(const ScriptStep& step);
  StepOutcome ExpectExit(const ScriptStep& step);

  // The steps against the window on top.
  StepOutcome Click(QWidget& top, const ScriptStep& step);
  StepOutcome Select(QWidget& top, const ScriptStep& step);
  StepOutcome DblClick(QWidget& top, const ScriptStep& step);
  StepOutcome Type(QWidget& top, const ScriptStep& step);
  StepOutcome Check(QWidget& top, const ScriptStep& step);
  StepOutcome Key(QWidget& top, const ScriptStep& step);
  StepOutcome Close(QWidget& top, const ScriptStep& step);
  StepOutcome ExpectWindow(QWidget& top, const ScriptStep& step);
  StepOutcome ExpectText(QWidget& top, const ScriptStep& step);
  StepOutcome ExpectLines(QWidget& top, const ScriptStep& step);
  StepOutcome ExpectCell(QWidget& top, const ScriptStep& step);
  StepOutcome ExpectState(QWidget& top, const ScriptStep& step);
  StepOutcome ExpectChecked(QWidget& top, const ScriptStep& step);
  StepOutcome ExpectFocus(QWidget& top, const ScriptStep& step);
  StepOutcome ExpectSelected(QWidget& top, const ScriptStep& step);
  StepOutcome ExpectMessage(QWidget& top, const ScriptStep& step);
  StepOutcome ExpectColour(QWidget& top, const ScriptStep& step);
  StepOutcome ExpectWhole(QWidget& top, const ScriptStep& step);
  StepOutcome ExpectRows(QWidget& top, const ScriptStep& step);
  StepOutcome ExpectLevel(QWidget& top, const ScriptStep& step);
  StepOutcome ExpectDefault(QWidget& top, const ScriptStep& step);
  StepOutcome ExpectCentred(QWidget& top, const ScriptStep& step);
  StepOutcome ExpectOnScreen(QWidget& top, const ScriptStep& step);
  StepOutcome ExpectLined(QWidget& top, const ScriptStep& step);
  StepOutcome Dump(QWidget& top, const ScriptStep& step);

  StepOutcome ClickLine(QWidget& top, const ScriptStep& step, bool twice);

  // The window steps act on: the top modal dialog, else the main window when it shows.
  QWidget* Top() const;

  IRunningProgram& app_;
  SimulatedClock& clock_;
  std::vector<ScriptStep> steps_;
  Place place_;
  std::ostream& out_;
  QTimer timer_;
  std::size_t next_ = 0;
  bool failed_ = false;
  bool closing_ = false;  // the script is over (or failed): closing what is still open
  int closeTries_ = 0;
  const ScriptStep* open_ = nullptr;  // the step whose report line is still open
  // Programs are never started: their command lines are recorded, the checked ones counted.
  std::vector<std::string> started_;
  std::size_t startedChecked_ = 0;
  bool programsPresent_ = true;
  std::atomic<std::uint64_t> progress_{0};
};

}  // namespace trivek
