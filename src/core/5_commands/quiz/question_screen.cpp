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
std::string AlternativeAt(const TQuestion& question, int pos) {
  if (pos < 0 || pos >= static_cast<int>(question.Answs.size())) return {};
  return question.Answs[static_cast<std::size_t>(pos)];
}

// Blitz questions come from every topic, so their own numbers ("7. ", "12. ") would mislead.
void BlankNumberPrefix(std::string& text) {
  const std::size_t prefix = text.size() >= 3 && text[2] == '.' ? 4 : 3;
  std::fill_n(text.begin(), std::min(prefix, text.size()), ' ');
}

bool ShowsJudgement(const TProgram& program) {
  if (program.Settings.Quiz == QuizMode::FinalControl) return false;
  const auto phase = program.QuizPhase;
  return phase == TQuizPhase::Answer || phase == TQuizPhase::BackReview ||
         phase == TQuizPhase::ForwardReview;
}

std::string PhaseWord(TQuizPhase phase) {
  switch (phase) {
    case TQuizPhase::Question:
      return Text("вопрос");
    case TQuizPhase::Answer:
      return Text("ответ");
    case TQuizPhase::BackReview:
    case TQuizPhase::ForwardReview:
      return Text("просмотр");
    case TQuizPhase::Stopped:
      break;
  }
  return {};
}

int TrainerScore(const TProgram& program, const TQuizRun& run) {
  if (run.QuestionNumber == 1 && program.QuizPhase == TQuizPhase::Question) return 0;
  return RoundedPercent(run.RightCount, run.LastAnswered);
}

void FillJudgement(TQuestionScreen& screen, const TProgram& program, const TQuizRun& run,
                   int rightPos, int chosen) {
  const TQuestion& question = *run.CurrentQuestion;
  const bool right = chosen == rightPos;
  screen.Area = AnswerArea::Judgement;
  screen.Judgement = Text(right ? "Ответ правильный" : "Ответ неправильный");
  screen.JudgementColor = right ? RightAnswerColor : WrongAnswerColor;
  screen.ChosenAnswer = AlternativeAt(question, chosen);
  // A review never repeats the right answer; only the fresh judgement of a wrong one does.
  if (program.QuizPhase == TQuizPhase::Answer && !right) {
    screen.Area = AnswerArea::JudgementAndRightAnswer;
    screen.RightAnswerHeading = Text("Правильный ответ");
    screen.RightAnswer = AlternativeAt(question, rightPos);
  }
}

void FillStatusBar(TQuestionScreen& screen, const TProgram& program, const TQuizRun& run) {
  const TTimeSpan elapsed = program.Clock.Now() - run.StartTime;
  if (program.Settings.Quiz == QuizMode::FinalControl) {
    screen.ProgressStatus = Text("   Вопр  ") + FormatNumber(run.Total, false) + Text("    Отв  ") +
                            FormatNumber(run.Step - 1, false);
    screen.ModeStatus = Text("   Режим  КОНТ");
    screen.StandingStatus = Text("   Ост  ") + TimeText(run.TimeLimit - elapsed);
    screen.TimeStatus = Text("Лимит времени  ") + TimeText(run.TimeLimit);
  } else {
    screen.ProgressStatus = Text("   Вопр  ") + FormatNumber(run.Total, false) + Text("    Отв  ") +
                            FormatNumber(run.LastAnswered, false);
    screen.ModeStatus = Text("   Режим  ТРЕН   ") + PhaseWord(program.QuizPhase);
    screen.StandingStatus = Text("   Прав  ") + FormatNumber(run.RightCount, false) +
                            Text("    Балл ") + FormatNumber(TrainerScore(program, run), true);
    screen.TimeStatus = Text("Время работы  ") + TimeText(elapsed);
  }
}

// The buttons and focus of the question screen for the current mode and QuizPhase.
TQuestButtons QuestionScreenButtons(const TProgram& program, const TQuizRun& run) {
  TQuestButtons buttons;  // a question: answer or cancel, the list has the focus
  if (!ShowsJudgement(program)) return buttons;
  buttons.CanAnswer = false;
  buttons.CanGoForward = true;
  buttons.CanGoBack = run.QuestionNumber != 1;
  buttons.CanReadExplanation = program.QuizPhase == TQuizPhase::Answer;
  buttons.Focus = TQuestFocus::Forward;
  buttons.SelectFirstAnswer = false;
  return buttons;
}

}  // namespace

TQuestionScreen PrepareQuestionScreen(TProgram& program, TQuizRun& run, int rightPos, int chosen) {
  TQuestion& question = *run.CurrentQuestion;
  if (run.IsBlitz) BlankNumberPrefix(question.QuestText);

  TQuestionScreen screen;
  screen.Caption = run.Caption;
  screen.QuestionText = question.QuestText;
  screen.Alternatives = question.Answs;
  screen.Explanation = question.ExtAnsw;

  if (ShowsJudgement(program)) FillJudgement(screen, program, run, rightPos, chosen);
  FillStatusBar(screen, program, run);
  screen.Buttons = QuestionScreenButtons(program, run);
  return screen;
}

namespace question_screen {

namespace {

void Set(TProgram& program, TQuizCommand command, TQuizPhase phase) {
  program.QuizCommand = command;
  program.QuizPhase = phase;
}

}  // namespace

void StartScreen(TProgram& program) {
  program.QuizCommand = TQuizCommand::None;
}
void ConfirmAnswer(TProgram& program) {
  Set(program, TQuizCommand::Answer, TQuizPhase::Answer);
}
void GoForward(TProgram& program) {
  Set(program, TQuizCommand::Forward, TQuizPhase::Question);
}
void GoBack(TProgram& program) {
  Set(program, TQuizCommand::Back, TQuizPhase::BackReview);
}
void CancelQuiz(TProgram& program) {
  Set(program, TQuizCommand::Cancel, TQuizPhase::Stopped);
}
void ReturnFromExplanation(TProgram& program) {
  Set(program, TQuizCommand::Info, TQuizPhase::Question);
}

void CloseScreen(TProgram& program) {
  // Closing by the close box or the system menu cancels; after a button nothing changes.
  if (program.QuizCommand == TQuizCommand::None)
    Set(program, TQuizCommand::Cancel, TQuizPhase::Stopped);
}

void Apply(TProgram& program, TQuizCommand command) {
  switch (command) {
    case TQuizCommand::Answer:
      ConfirmAnswer(program);
      break;
    case TQuizCommand::Forward:
      GoForward(program);
      break;
    case TQuizCommand::Back:
      GoBack(program);
      break;
    case TQuizCommand::Cancel:
      CancelQuiz(program);
      break;
    case TQuizCommand::Info:
      ReturnFromExplanation(program);
      break;
    case TQuizCommand::None:
      break;
  }
  CloseScreen(program);
}

}  // namespace question_screen

}  // namespace trivek
