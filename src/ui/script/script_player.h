// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QTimer>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "script/script_parser.h"

class QWidget;

namespace trivek {

class IRunningProgram;
class TSimulatedClock;

// Plays a scenario against the running program. Each step runs against the modal window on
// top (the main window when no dialog is open), from a zero timer of the event loop; the next
// step is scheduled before a step runs, so a step that opens a modal window is followed inside
// that window's own loop.
class TScriptPlayer : public QObject {
  Q_OBJECT

 public:
  struct TPlace {
    std::filesystem::path WorkDir;    // where the program runs and finds its bank
    std::filesystem::path ScriptDir;  // relative bank files are taken from here
  };

  TScriptPlayer(IRunningProgram& app, TSimulatedClock& clock, std::vector<TScriptStep> steps,
                TPlace place, std::ostream& out);

  // Schedules the first step; call before the program runs.
  void Start();
  // After the program has ended with `exitCode`: plays what is left of the script (only
  // "expect exit" may follow an ended program) and returns the verdict, 0 or 1.
  int Finish(int exitCode);

  // Grows with every tick of the player, for a watchdog to see that it is not stuck.
  std::uint64_t Progress() const { return progress_.load(); }

 private:
  struct TOutcome {
    bool Held = true;
    std::string Note;  // what was found, when the step did not hold; or the dump
  };

  void Tick();
  void CloseWindows();
  void Begin(const TScriptStep& step);
  void EndOpenLine();
  void Report(const TScriptStep& step, const TOutcome& outcome);
  static std::string Heading(const TScriptStep& step);
  TOutcome Perform(const TScriptStep& step);

  // What each kind of step does, one row a kind in the order of TStepKind.
  struct TPlay;
  static const TPlay& PlayOf(TStepKind kind);

  // The steps that need no window on top: the menu finds the main window itself, and the
  // clock, the bank and the programs are the world around the program.
  TOutcome Menu(const TScriptStep& step);
  TOutcome Clock(const TScriptStep& step);
  TOutcome Wait(const TScriptStep& step);
  TOutcome Bank(const TScriptStep& step);
  TOutcome Programs(const TScriptStep& step);
  TOutcome ExpectStarted(const TScriptStep& step);
  TOutcome ExpectExit(const TScriptStep& step);

  // The steps against the window on top.
  TOutcome Click(QWidget& top, const TScriptStep& step);
  TOutcome Select(QWidget& top, const TScriptStep& step);
  TOutcome DblClick(QWidget& top, const TScriptStep& step);
  TOutcome Type(QWidget& top, const TScriptStep& step);
  TOutcome Check(QWidget& top, const TScriptStep& step);
  TOutcome Key(QWidget& top, const TScriptStep& step);
  TOutcome Close(QWidget& top, const TScriptStep& step);
  TOutcome ExpectWindow(QWidget& top, const TScriptStep& step);
  TOutcome ExpectText(QWidget& top, const TScriptStep& step);
  TOutcome ExpectLines(QWidget& top, const TScriptStep& step);
  TOutcome ExpectCell(QWidget& top, const TScriptStep& step);
  TOutcome ExpectState(QWidget& top, const TScriptStep& step);
  TOutcome ExpectChecked(QWidget& top, const TScriptStep& step);
  TOutcome ExpectFocus(QWidget& top, const TScriptStep& step);
  TOutcome ExpectSelected(QWidget& top, const TScriptStep& step);
  TOutcome ExpectMessage(QWidget& top, const TScriptStep& step);
  TOutcome ExpectColour(QWidget& top, const TScriptStep& step);
  TOutcome ExpectWhole(QWidget& top, const TScriptStep& step);
  TOutcome ExpectRows(QWidget& top, const TScriptStep& step);
  TOutcome ExpectLevel(QWidget& top, const TScriptStep& step);
  TOutcome ExpectDefault(QWidget& top, const TScriptStep& step);
  TOutcome ExpectCentred(QWidget& top, const TScriptStep& step);
  TOutcome ExpectLined(QWidget& top, const TScriptStep& step);
  TOutcome Dump(QWidget& top, const TScriptStep& step);

  TOutcome ClickLine(QWidget& top, const TScriptStep& step, bool twice);

  // The window steps act on: the top modal dialog, else the main window when it shows.
  QWidget* Top() const;

  IRunningProgram& app_;
  TSimulatedClock& clock_;
  std::vector<TScriptStep> steps_;
  TPlace place_;
  std::ostream& out_;
  QTimer timer_;
  std::size_t next_ = 0;
  bool failed_ = false;
  bool closing_ = false;  // the script is over (or failed): closing what is still open
  int closeTries_ = 0;
  const TScriptStep* open_ = nullptr;  // the step whose report line is still open
  // Programs are never started: their command lines are recorded, the checked ones counted.
  std::vector<std::string> started_;
  std::size_t startedChecked_ = 0;
  bool programsPresent_ = true;
  std::atomic<std::uint64_t> progress_{0};
};

}  // namespace trivek
