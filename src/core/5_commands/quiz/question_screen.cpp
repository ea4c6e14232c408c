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
  if (run.QuestNo == 1 && program.QuizPhase == TQuizPhase::Question) return 0;
  return RoundedPercent(run.RightCount, run.LastAnswered);
}

void FillJudgement(TQuestionScreen& screen, const TProgram& program, const TQuizRun& run,
                   int rightPos, int chosen) {
  const TQuestion& question = *run.CurQuest;
  const bool right = chosen == rightPos;
  screen.AnswsLBVisible = false;
  screen.Label1Visible = false;
  screen.LabelA1Visible = true;
  screen.LabelA2Visible = true;
  screen.LabelA1 = Text(right ? "Ответ правильный" : "Ответ неправильный");
  screen.LabelA1Color = right ? RightAnswerColor : WrongAnswerColor;
  screen.LabelA2 = AlternativeAt(question, chosen);
  // A review never repeats the right answer; only the fresh judgement of a wrong one does.
  const bool showRight = program.QuizPhase == TQuizPhase::Answer && !right;
  screen.LabelRA1Visible = showRight;
  screen.LabelRA2Visible = showRight;
  if (showRight) {
    screen.LabelRA1 = Text("Правильный ответ");
    screen.LabelRA2 = AlternativeAt(question, rightPos);
  }
}

void FillPanels(TQuestionScreen& screen, const TProgram& program, const TQuizRun& run) {
  const TTimeSpan elapsed = program.Clock.Now() - run.StartTime;
  if (program.Settings.Quiz == QuizMode::FinalControl) {
    screen.QuestPanel = Text("   Вопр  ") + FormatNumber(run.Total, false) + Text("    Отв  ") +
                        FormatNumber(run.Step - 1, false);
    screen.RegPanel = Text("   Режим  КОНТ");
    screen.EstPanel = Text("   Ост  ") + TimeText(run.TimeLimit - elapsed);
    screen.TimePanel = Text("Лимит времени  ") + TimeText(run.TimeLimit);
  } else {
    screen.QuestPanel = Text("   Вопр  ") + FormatNumber(run.Total, false) + Text("    Отв  ") +
                        FormatNumber(run.LastAnswered, false);
    screen.RegPanel = Text("   Режим  ТРЕН   ") + PhaseWord(program.QuizPhase);
    screen.EstPanel = Text("   Прав  ") + FormatNumber(run.RightCount, false) + Text("    Балл ") +
                      FormatNumber(TrainerScore(program, run), true);
    screen.TimePanel = Text("Время работы  ") + TimeText(elapsed);
  }
}

}  // namespace

TQuestionScreen ShowQuestion(TProgram& program, TQuizRun& run, int rightPos, int chosen) {
  TQuestion& question = *run.CurQuest;
  if (run.IsBlitz) BlankNumberPrefix(question.QuestText);

  TQuestionScreen screen;
  screen.TaskLabel = run.Caption;
  screen.QuestMemo = question.QuestText;
  screen.AnswsLB = question.Answs;
  screen.ExtAnswMemo = question.ExtAnsw;

  if (ShowsJudgement(program)) FillJudgement(screen, program, run, rightPos, chosen);
  FillPanels(screen, program, run);
  screen.Buttons = QuestFormButtons(program, run);
  return screen;
}

TQuestButtons QuestFormButtons(const TProgram& program, const TQuizRun& run) {
  TQuestButtons buttons;  // the question form: answer or cancel, the list has the focus
  if (!ShowsJudgement(program)) return buttons;
  buttons.OKBitBtn = false;
  buttons.ForwBitBtn = true;
  buttons.BackBitBtn = run.QuestNo != 1;
  buttons.InfBitBtn = program.QuizPhase == TQuizPhase::Answer;
  buttons.Focus = TQuestFocus::ForwBitBtn;
  buttons.SelectFirstAnswer = false;
  return buttons;
}

namespace quest_form {

namespace {

void Set(TProgram& program, TQuizCommand command, TQuizPhase phase) {
  program.QuizCommand = command;
  program.QuizPhase = phase;
}

}  // namespace

void FormShow(TProgram& program) {
  program.QuizCommand = TQuizCommand::None;
}
void OKBitBtnClick(TProgram& program) {
  Set(program, TQuizCommand::Answer, TQuizPhase::Answer);
}
void ForwBitBtnClick(TProgram& program) {
  Set(program, TQuizCommand::Forward, TQuizPhase::Question);
}
void BackBitBtnClick(TProgram& program) {
  Set(program, TQuizCommand::Back, TQuizPhase::BackReview);
}
void CanBitBtnClick(TProgram& program) {
  Set(program, TQuizCommand::Cancel, TQuizPhase::Stopped);
}
void InfBitBtnClick(TProgram& program) {
  Set(program, TQuizCommand::Info, TQuizPhase::Question);
}

void FormClose(TProgram& program) {
  // Closing by the close box or the system menu cancels; after a button nothing changes.
  if (program.QuizCommand == TQuizCommand::None)
    Set(program, TQuizCommand::Cancel, TQuizPhase::Stopped);
}

void AnswsLBDblClick(TProgram& program) {
  OKBitBtnClick(program);
}

void Apply(TProgram& program, TQuizCommand command) {
  switch (command) {
    case TQuizCommand::Answer:
      OKBitBtnClick(program);
      break;
    case TQuizCommand::Forward:
      ForwBitBtnClick(program);
      break;
    case TQuizCommand::Back:
      BackBitBtnClick(program);
      break;
    case TQuizCommand::Cancel:
      CanBitBtnClick(program);
      break;
    case TQuizCommand::Info:
      InfBitBtnClick(program);
      break;
    case TQuizCommand::None:
      break;
  }
  FormClose(program);
}

}  // namespace quest_form

}  // namespace trivek
