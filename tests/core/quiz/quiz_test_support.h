// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/1_base/clock.h"
#include "core/4_program/program.h"
#include "core/5_commands/quiz/quiz_view.h"
#include "fake_clock.h"

namespace trivek::quiz_test {

using ::trivek::TFakeClock;

// Question q of topic t reads "q. TtQq" with the alternatives "TtQqA1".."TtQqA4" (A1 right)
// and the extended answer "TtQqX", so a screen tells which question and alternative it shows.
struct TTestQuestion {
  std::string Text;
  std::vector<std::string> Answers;
  std::string Extended;
};

std::string QuestionTag(int topic, int question);
TTestQuestion NumberedQuestion(int topic, int question);

// The bytes of a bank: the count byte, 85-byte headers, then the scrambled records.
std::vector<std::uint8_t> BankBytes(const std::vector<std::string>& titles,
                                    const std::vector<std::vector<TTestQuestion>>& topics);

// A program with its register and store, a fake clock and a bank in a temporary file whose
// topic table is filled as the start-up scan would fill it.
class TQuizFixture {
 public:
  TQuizFixture();
  ~TQuizFixture();
  TQuizFixture(const TQuizFixture&) = delete;
  TQuizFixture& operator=(const TQuizFixture&) = delete;

  // Topics of numbered questions, `counts[i]` questions for topic i + 1.
  void InstallBank(const std::vector<int>& counts);
  void InstallBank(const std::vector<std::string>& titles,
                   const std::vector<std::vector<TTestQuestion>>& topics);
  void UseFinalControl();
  void UseTrainer();
  // The chooser line of topic t as the chooser builds it: an eight-blank mark and the title.
  std::string LineOf(int topic) const;

  TFakeClock Clock;
  TProgram Program;

 private:
  std::filesystem::path bankPath_;
  std::vector<std::string> titles_;
};

// One thing the learner does on a question screen.
struct TAction {
  enum TKind { Answer, Forward, Back, Cancel, Info, CloseBox };
  TKind Kind = Answer;
  int BankNumber = 1;  // Answer: the bank number 1..4 of the alternative picked
  TTimeSpan Wait{};    // the time that passes before the action
};

TAction AnswerWith(int bankNumber, TTimeSpan wait = {});
TAction Do(TAction::TKind kind);

// A scripted learner: answers each screen with the command of its next action, as the form's
// buttons would, and records what the driver showed.
class TFakeView : public IQuizView {
 public:
  TFakeView(TProgram& program, TFakeClock& clock) : program_(program), clock_(clock) {}

  void Script(std::vector<TAction> actions);

  TQuestAnswer ShowQuestionScreen(const TQuestionScreen& screen) override;
  void ShowWarning(const std::string& text) override { Warnings.push_back(text); }
  void ShowSummary(const std::vector<std::string>& lines) override { Summaries.push_back(lines); }
  void Beep() override { ++Beeps; }
  void QuizEnded() override { EndedAfter.push_back(Screens.size() + Summaries.size()); }

  std::vector<TQuestionScreen> Screens;
  std::vector<TQuizPhase> PhasesShown;  // QuizPhase as each screen was shown
  std::vector<std::string> Warnings;
  std::vector<std::vector<std::string>> Summaries;
  int Beeps = 0;
  // For each QuizEnded, how many screens and summaries had been shown before it.
  std::vector<std::size_t> EndedAfter;
  // Set when the driver showed a screen after the script ran out (the view then cancels).
  bool RanOutOfScript = false;

 private:
  TProgram& program_;
  TFakeClock& clock_;
  std::deque<TAction> actions_;
  int selected_ = 0;
};

// The "TtQq" tag of a screen's question, read from its memo.
std::string TagOf(const TQuestionScreen& screen);

// UTF-8 literal to the core's Windows-1251.
std::string W(const char* utf8);

}  // namespace trivek::quiz_test
