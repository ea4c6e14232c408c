// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/5_commands/quiz/question_screen.h"

#include <algorithm>

#include "core/1_base/cp1251.h"

namespace trivek {

namespace {

std::string Text(const char* utf8) {
  return Utf8ToCp1251(utf8);
}

// The alternative at list position pos, or nothing for a position the list does not have.
std::string AlternativeAt(const BankQuestion& question, int pos) {
  if (pos < 0 || pos >= static_cast<int>(question.Alternatives.size())) return {};
  return question.Alternatives[static_cast<std::size_t>(pos)];
}

// Blitz questions come from every topic, so their own numbers ("7. ", "12. ") would mislead.
void BlankNumberPrefix(std::string& text) {
  const std::size_t prefix = text.size() >= 3 && text[2] == '.' ? 4 : 3;
  std::fill_n(text.begin(), std::min(prefix, text.size()), ' ');
}

bool ShowsJudgement(const ProgramState& program) {
  if (program.Settings.Quiz == QuizMode::FinalControl) return false;
  const auto phase = program.QuizPhase;
  return phase == QuizPhase::Answer || phase == QuizPhase::BackReview ||
         phase == QuizPhase::ForwardReview;
}

std::string PhaseWord(QuizPhase phase) {
  switch (phase) {
    case QuizPhase::Question:
      return Text("вопрос");
    case QuizPhase::Answer:
      return Text("ответ");
    case QuizPhase::BackReview:
    case QuizPhase::ForwardReview:
      return Text("просмотр");
    case QuizPhase::Stopped:
      break;
  }
  return {};
}

int TrainerScore(const ProgramState& program, const QuizRun& run) {
  if (run.QuestionNumber == 1 && program.QuizPhase == QuizPhase::Question) return 0;
  return RoundedPercent(run.RightCount, run.LastAnswered);
}

void FillJudgement(QuestionScreen& screen, const ProgramState& program, const QuizRun& run,
                   int rightPos, int chosen) {
  const BankQuestion& question = *run.CurrentQuestion;
  const bool right = chosen == rightPos;
  screen.Area = AnswerArea::Judgement;
  screen.Judgement = Text(right ? "Ответ правильный" : "Ответ неправильный");
  screen.JudgementColor = right ? RightAnswerColor : WrongAnswerColor;
  screen.ChosenAnswer = AlternativeAt(question, chosen);
  // A review never repeats the right answer; only the fresh judgement of a wrong one does.
  if (program.QuizPhase == QuizPhase::Answer && !right) {
    screen.Area = AnswerArea::JudgementAndRightAnswer;
    screen.RightAnswerHeading = Text("Правильный ответ");
    screen.RightAnswer = AlternativeAt(question, rightPos);
  }
}

void FillStatusBar(QuestionScreen& screen, const ProgramState& program, const QuizRun& run) {
  screen.Clock = {program.Settings.Quiz, run.StartTime, run.TimeLimit};
  const std::string clockText = RunningClockText(screen.Clock, program.Clock.Now());
  if (program.Settings.Quiz == QuizMode::FinalControl) {
    screen.ProgressStatus = Text("   Вопр  ") + FormatNumber(run.Total, false) + Text("    Отв  ") +
                            FormatNumber(run.Step - 1, false);
    screen.ModeStatus = Text("   Режим  КОНТ");
    screen.StandingStatus = clockText;
    screen.TimeStatus = Text("Лимит времени  ") + TimeText(run.TimeLimit);
  } else {
    screen.ProgressStatus = Text("   Вопр  ") + FormatNumber(run.Total, false) + Text("    Отв  ") +
                            FormatNumber(run.LastAnswered, false);
    screen.ModeStatus = Text("   Режим  ТРЕН   ") + PhaseWord(program.QuizPhase);
    screen.StandingStatus = Text("   Прав  ") + FormatNumber(run.RightCount, false) +
                            Text("    Балл ") + FormatNumber(TrainerScore(program, run), true);
    screen.TimeStatus = clockText;
  }
}

// The buttons and focus of the question screen for the current mode and QuizPhase.
QuestionButtons QuestionScreenButtons(const ProgramState& program, const QuizRun& run) {
  QuestionButtons buttons;  // a question: answer or cancel, the list has the focus
  if (!ShowsJudgement(program)) return buttons;
  buttons.CanAnswer = false;
  buttons.CanGoForward = true;
  buttons.CanGoBack = run.QuestionNumber != 1;
  buttons.CanReadExplanation = program.QuizPhase == QuizPhase::Answer;
  buttons.Focus = QuestionFocus::Forward;
  buttons.SelectFirstAnswer = false;
  return buttons;
}

}  // namespace

std::string RunningClockText(const RunningClock& clock, DateTime now) {
  const TimeSpan elapsed = now - clock.Start;
  if (clock.Mode == QuizMode::FinalControl)
    return Text("   Ост  ") + TimeText(clock.Limit - elapsed);
  return Text("Время работы  ") + TimeText(elapsed);
}

QuestionScreen PrepareQuestionScreen(ProgramState& program, QuizRun& run, int rightPos,
                                     int chosen) {
  BankQuestion& question = *run.CurrentQuestion;
  if (run.IsBlitz) BlankNumberPrefix(question.QuestionText);

  QuestionScreen screen;
  screen.Caption = run.Caption;
  screen.QuestionText = question.QuestionText;
  screen.Alternatives = question.Alternatives;
  screen.Explanation = question.Explanation;

  if (ShowsJudgement(program)) FillJudgement(screen, program, run, rightPos, chosen);
  FillStatusBar(screen, program, run);
  screen.Buttons = QuestionScreenButtons(program, run);
  return screen;
}

namespace question_screen {

namespace {

void Set(ProgramState& program, QuizCommand command, QuizPhase phase) {
  program.QuizCommand = command;
  program.QuizPhase = phase;
}

}  // namespace

void StartScreen(ProgramState& program) {
  program.QuizCommand = QuizCommand::None;
}
void ConfirmAnswer(ProgramState& program) {
  Set(program, QuizCommand::Answer, QuizPhase::Answer);
}
void GoForward(ProgramState& program) {
  Set(program, QuizCommand::Forward, QuizPhase::Question);
}
void GoBack(ProgramState& program) {
  Set(program, QuizCommand::Back, QuizPhase::BackReview);
}
void CancelQuiz(ProgramState& program) {
  Set(program, QuizCommand::Cancel, QuizPhase::Stopped);
}
void ReturnFromExplanation(ProgramState& program) {
  Set(program, QuizCommand::Info, QuizPhase::Question);
}

void CloseScreen(ProgramState& program) {
  // Closing by the close box or the system menu cancels; after a button nothing changes.
  if (program.QuizCommand == QuizCommand::None)
    Set(program, QuizCommand::Cancel, QuizPhase::Stopped);
}

void Apply(ProgramState& program, QuizCommand command) {
  switch (command) {
    case QuizCommand::Answer:
      ConfirmAnswer(program);
      break;
    case QuizCommand::Forward:
      GoForward(program);
      break;
    case QuizCommand::Back:
      GoBack(program);
      break;
    case QuizCommand::Cancel:
      CancelQuiz(program);
      break;
    case QuizCommand::Info:
      ReturnFromExplanation(program);
      break;
    case QuizCommand::None:
      break;
  }
  CloseScreen(program);
}

}  // namespace question_screen

}  // namespace trivek
