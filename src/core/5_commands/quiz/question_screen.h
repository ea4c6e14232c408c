// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/1_base/score.h"
#include "core/3_rules/quiz_run.h"
#include "core/4_program/program_state.h"

namespace trivek {

// Font colours of the judgement label as 0xRRGGBB, ready for the screen (QColor::fromRgb).
// The wrong-answer red is what Windows writes as 0x0000FF in its blue-green-red order.
inline constexpr std::uint32_t RightAnswerColor = 0x008000;
inline constexpr std::uint32_t WrongAnswerColor = 0xFF0000;

// The control that takes the focus when the question screen is shown: the list of alternatives
// or the Forward button.
enum class QuestionFocus { Alternatives, Forward };

// The buttons of the question screen that are enabled, and its focus, when it is shown.
struct QuestionButtons {
  bool CanAnswer = true;
  bool CanCancel = true;
  bool CanGoForward = false;
  bool CanGoBack = false;
  bool CanReadExplanation = false;
  QuestionFocus Focus = QuestionFocus::Alternatives;
  bool SelectFirstAnswer = true;  // the list selects its first alternative
};

// What the lower half of the question screen shows: the alternatives to choose from, or, once
// the trainer has judged an answer, the judgement, with the right answer after a wrong one.
enum class AnswerArea { Alternatives, Judgement, JudgementAndRightAnswer };

// The clock of the status line, which runs while the screen is up: the final control's time
// left ("Ост", standing at 0:00:00 once the limit is reached) or the trainer's time worked.
struct RunningClock {
  QuizMode Mode = QuizMode::Trainer;
  DateTime Start{};
  TimeSpan Limit{};
};

// The clock's status text at the moment `now`: the final control's StandingStatus, the
// trainer's TimeStatus.
std::string RunningClockText(const RunningClock& clock, DateTime now);

// Everything QuestionDialog and ExplanationDialog show for one question; texts are Windows-1251.
// The forms only render it: hidden controls keep whatever text they are given here.
struct QuestionScreen {
  std::string Caption;  // the topic
  std::string QuestionText;
  std::vector<std::string> Alternatives;  // the four alternatives in list order
  std::string Explanation;                // the extended answer, for ExplanationDialog

  AnswerArea Area = AnswerArea::Alternatives;
  std::string Judgement;  // right or wrong
  std::uint32_t JudgementColor = RightAnswerColor;
  std::string ChosenAnswer;
  std::string RightAnswerHeading;
  std::string RightAnswer;

  // The status bar: the mode (and the trainer's phase), the questions and answers so far, the
  // standing (the trainer's right answers and score; the final control's time left) and the
  // time (worked in the trainer; the final control's limit).
  std::string ModeStatus;
  std::string ProgressStatus;
  std::string StandingStatus;
  std::string TimeStatus;
  RunningClock Clock;  // which of the two it refreshes, and from where it counts

  QuestionButtons Buttons;  // as the screen is shown
};

// Fills the question screen for the question of `run` (CurrentQuestion must be present). In a blitz
// quiz the number prefix of CurrentQuestion's text is blanked in place. rightPos and chosen are
// list positions; one outside 0..3 shows an empty text.
QuestionScreen PrepareQuestionScreen(ProgramState& program, QuizRun& run, int rightPos, int chosen);

// What each way of leaving the question screen does to ProgramState::QuizCommand and QuizPhase.
// The quiz driver starts every screen with StartScreen and, once it has closed, applies the
// command it closed with (Apply).
namespace question_screen {

void StartScreen(ProgramState& program);  // QuizCommand := None
void ConfirmAnswer(ProgramState& program);
void GoForward(ProgramState& program);
void GoBack(ProgramState& program);
void CancelQuiz(ProgramState& program);
// After the explanation (ExplanationDialog) has been read and closed.
void ReturnFromExplanation(ProgramState& program);
// Runs on every closing, after the button's own step.
void CloseScreen(ProgramState& program);

// The closing of the screen with `command`: the step of its button (none for None), then
// CloseScreen.
void Apply(ProgramState& program, QuizCommand command);

}  // namespace question_screen

}  // namespace trivek
