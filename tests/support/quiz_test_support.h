// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/1_base/clock.h"
#include "core/4_program/program_state.h"
#include "core/5_commands/quiz/quiz_view.h"
#include "fake_clock.h"

namespace trivek::quiz_test {

using ::trivek::FakeClock;

// Question q of topic t reads "q. TtQq" with the alternatives "TtQqA1".."TtQqA4" (A1 right)
// and the extended answer "TtQqX", so a screen tells which question and alternative it shows.
struct TestQuestion {
  std::string Text;
  std::vector<std::string> Answers;
  std::string Extended;
};

std::string QuestionTag(int topic, int question);
TestQuestion NumberedQuestion(int topic, int question);

// The bytes of a bank: the count byte, 85-byte headers, then the scrambled records.
std::vector<std::uint8_t> BankBytes(const std::vector<std::string>& titles,
                                    const std::vector<std::vector<TestQuestion>>& topics);

// A program with its register and store, a fake clock and a bank in a temporary file whose
// topic table is filled as the start-up scan would fill it.
class QuizFixture {
 public:
  QuizFixture();
  ~QuizFixture();
  QuizFixture(const QuizFixture&) = delete;
  QuizFixture& operator=(const QuizFixture&) = delete;

  // Topics of numbered questions, `counts[i]` questions for topic i + 1.
  void InstallBank(const std::vector<int>& counts);
  void InstallBank(const std::vector<std::string>& titles,
                   const std::vector<std::vector<TestQuestion>>& topics);
  void UseFinalControl();
  void UseTrainer();
  // The chooser line of topic t as the chooser builds it: an eight-blank mark and the title.
  std::string LineOf(int topic) const;

  FakeClock Clock;
  ProgramState Program;

 private:
  std::filesystem::path bankPath_;
  std::vector<std::string> titles_;
};

// One thing the learner does on a question screen.
struct Action {
  enum ActionKind { Answer, Forward, Back, Cancel, Info, CloseBox };
  ActionKind Kind = Answer;
  int BankNumber = 1;  // Answer: the bank number 1..4 of the alternative picked
  TimeSpan Wait{};     // the time that passes before the action
};

Action AnswerWith(int bankNumber, TimeSpan wait = {});
Action Do(Action::ActionKind kind);

// A scripted learner: answers each screen with the command of its next action, as the form's
// buttons would, and records what the driver showed.
class FakeView : public IQuizView {
 public:
  FakeView(ProgramState& program, FakeClock& clock) : program_(program), clock_(clock) {}

  void Script(std::vector<Action> actions);

  QuestionAnswer ShowQuestionScreen(const QuestionScreen& screen) override;
  void ShowWarning(const std::string& text) override { Warnings.push_back(text); }
  void ShowSummary(const std::vector<std::string>& lines) override { Summaries.push_back(lines); }
  void Beep() override { ++Beeps; }
  void QuizEnded() override { EndedAfter.push_back(Screens.size() + Summaries.size()); }

  std::vector<QuestionScreen> Screens;
  std::vector<QuizPhase> PhasesShown;  // QuizPhase as each screen was shown
  std::vector<std::string> Warnings;
  std::vector<std::vector<std::string>> Summaries;
  int Beeps = 0;
  // For each QuizEnded, how many screens and summaries had been shown before it.
  std::vector<std::size_t> EndedAfter;
  // Set when the driver showed a screen after the script ran out (the view then cancels).
  bool RanOutOfScript = false;

 private:
  ProgramState& program_;
  FakeClock& clock_;
  std::deque<Action> actions_;
  int selected_ = 0;
};

// The "TtQq" tag of a screen's question, read from its memo.
std::string TagOf(const QuestionScreen& screen);

// UTF-8 literal to the core's Windows-1251.
std::string W(const char* utf8);

}  // namespace trivek::quiz_test
