// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/5_commands/quiz/question_screen.h"

#include <gtest/gtest.h>

#include "quiz_test_support.h"

namespace trivek {
namespace {

using quiz_test::FakeClock;
using quiz_test::W;

TEST(FormatNumber, ShowsIntegersAndScores) {
  struct Row {
    int value;
    bool asScore;
    const char* expected;
  } rows[] = {
      {7, false, "7"},     {20, false, "20"},  {5, false, "5"},     {0, false, "0"},
      {100, true, "1.00"}, {5, true, "0.05"},  {0, true, "0.00"},   {67, true, "0.67"},
      {70, true, "0.70"},  {12, true, "0.12"}, {255, true, "2.55"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(FormatNumber(row.value, row.asScore), row.expected) << row.value;
  }
}

TEST(RoundedPercent, RoundsHalvesToTheEvenNeighbour) {
  struct Row {
    int right, count, expected;
  } rows[] = {{1, 8, 12}, {3, 8, 38},  {2, 3, 67},  {7, 10, 70}, {1, 3, 33},
              {0, 0, 0},  {5, 5, 100}, {1, 200, 0}, {3, 200, 2}, {0, 4, 0}};
  for (const Row& row : rows) {
    EXPECT_EQ(RoundedPercent(row.right, row.count), row.expected) << row.right << "/" << row.count;
  }
}

class QuestionScreenTest : public ::testing::Test {
 protected:
  QuestionScreenTest() {
    run.Caption = W("Тема Счета");
    run.Total = 10;
    run.StartTime = clock.Now();
    run.CurrentQuestion.emplace();
    run.CurrentQuestion->QuestionText = "12. Text";
    run.CurrentQuestion->Alternatives = {"C", "B", "A", "D"};  // the right A moved to position 2
    run.CurrentQuestion->Explanation = "Why";
  }

  void Trainer(QuizPhase phase, int questNo) {
    program.Settings.Quiz = QuizMode::Trainer;
    program.QuizPhase = phase;
    run.QuestionNumber = static_cast<std::uint8_t>(questNo);
    run.Step = run.QuestionNumber;
  }

  void FinalControl(int step) {
    program.Settings.Quiz = QuizMode::FinalControl;
    program.QuizPhase = step == 1 ? QuizPhase::Question : QuizPhase::Answer;
    run.Step = static_cast<std::uint8_t>(step);
    run.TimeLimit = TimeSpan(20 * 60'000);
  }

  FakeClock clock;
  ProgramState program{clock};
  QuizRun run;
};

TEST_F(QuestionScreenTest, FillsTextsFromTheQuestion) {
  Trainer(QuizPhase::Question, 1);
  const QuestionScreen screen = PrepareQuestionScreen(program, run, 2, 0);
  EXPECT_EQ(screen.Caption, W("Тема Счета"));
  EXPECT_EQ(screen.QuestionText, "12. Text");  // numbers stay outside the blitz
  EXPECT_EQ(screen.Alternatives, (std::vector<std::string>{"C", "B", "A", "D"}));
  EXPECT_EQ(screen.Explanation, "Why");
}

TEST_F(QuestionScreenTest, TrainerFirstQuestionShowsTheAlternatives) {
  Trainer(QuizPhase::Question, 1);
  clock.Advance(TimeSpan(65'000));
  const QuestionScreen screen = PrepareQuestionScreen(program, run, 2, 0);
  EXPECT_EQ(screen.Area, AnswerArea::Alternatives);
  EXPECT_EQ(screen.ProgressStatus, W("   Вопр  10    Отв  0"));
  EXPECT_EQ(screen.ModeStatus, W("   Режим  ТРЕН   вопрос"));
  EXPECT_EQ(screen.StandingStatus, W("   Прав  0    Балл 0.00"));
  EXPECT_EQ(screen.TimeStatus, W("Время работы  0:01:05"));
}

TEST_F(QuestionScreenTest, TrainerWrongAnswerShowsTheJudgementAndTheRightAnswer) {
  Trainer(QuizPhase::Answer, 1);
  run.LastAnswered = 1;
  const QuestionScreen screen = PrepareQuestionScreen(program, run, 2, 1);
  EXPECT_EQ(screen.Area, AnswerArea::JudgementAndRightAnswer);
  EXPECT_EQ(screen.Judgement, W("Ответ неправильный"));
  EXPECT_EQ(screen.JudgementColor, 0xFF0000u);
  EXPECT_EQ(screen.ChosenAnswer, "B");
  EXPECT_EQ(screen.RightAnswerHeading, W("Правильный ответ"));
  EXPECT_EQ(screen.RightAnswer, "A");
  EXPECT_FALSE(screen.Buttons.CanGoBack);  // question 1
  EXPECT_EQ(screen.ModeStatus, W("   Режим  ТРЕН   ответ"));
  EXPECT_EQ(screen.ProgressStatus, W("   Вопр  10    Отв  1"));
  EXPECT_EQ(screen.StandingStatus, W("   Прав  0    Балл 0.00"));
}

TEST_F(QuestionScreenTest, TrainerRightAnswerIsGreenWithoutTheRightAnswerLine) {
  Trainer(QuizPhase::Answer, 2);
  run.LastAnswered = 2;
  run.RightCount = 1;
  const QuestionScreen screen = PrepareQuestionScreen(program, run, 2, 2);
  EXPECT_EQ(screen.Judgement, W("Ответ правильный"));
  EXPECT_EQ(screen.JudgementColor, 0x008000u);
  EXPECT_EQ(screen.ChosenAnswer, "A");
  EXPECT_EQ(screen.Area, AnswerArea::Judgement);
  EXPECT_TRUE(screen.Buttons.CanGoBack);  // from question 2 on
  EXPECT_EQ(screen.StandingStatus, W("   Прав  1    Балл 0.50"));
}

TEST_F(QuestionScreenTest, ReviewShowsTheJudgementButNeverTheRightAnswer) {
  for (const QuizPhase phase : {QuizPhase::BackReview, QuizPhase::ForwardReview}) {
    Trainer(phase, 2);
    run.LastAnswered = 3;
    run.RightCount = 1;
    const QuestionScreen screen = PrepareQuestionScreen(program, run, 0, 3);
    EXPECT_EQ(screen.Judgement, W("Ответ неправильный"));
    EXPECT_EQ(screen.ChosenAnswer, "D");
    EXPECT_EQ(screen.Area, AnswerArea::Judgement);
    EXPECT_EQ(screen.ModeStatus, W("   Режим  ТРЕН   просмотр"));
    EXPECT_EQ(screen.StandingStatus, W("   Прав  1    Балл 0.33"));
  }
}

TEST_F(QuestionScreenTest, TrainerScoreRoundsHalvesToEven) {
  Trainer(QuizPhase::Answer, 8);
  run.LastAnswered = 8;
  run.RightCount = 1;
  EXPECT_EQ(PrepareQuestionScreen(program, run, 0, 0).StandingStatus, W("   Прав  1    Балл 0.12"));
  run.RightCount = 3;
  EXPECT_EQ(PrepareQuestionScreen(program, run, 0, 0).StandingStatus, W("   Прав  3    Балл 0.38"));
}

TEST_F(QuestionScreenTest, PositionsOutsideTheListShowEmptyTexts) {
  Trainer(QuizPhase::BackReview, 2);
  run.LastAnswered = 2;
  for (const int chosen : {-2, -1, 4, 99}) {
    const QuestionScreen screen = PrepareQuestionScreen(program, run, 0, chosen);
    EXPECT_EQ(screen.Judgement, W("Ответ неправильный")) << chosen;
    EXPECT_EQ(screen.ChosenAnswer, "") << chosen;
  }
  Trainer(QuizPhase::Answer, 2);
  const QuestionScreen screen = PrepareQuestionScreen(program, run, 7, 1);
  EXPECT_EQ(screen.RightAnswer, "");
  EXPECT_EQ(screen.Area, AnswerArea::JudgementAndRightAnswer);
}

TEST_F(QuestionScreenTest, FinalControlAlwaysShowsTheAlternativesWithTheTimeLeft) {
  FinalControl(3);
  clock.Advance(TimeSpan(5 * 60'000 + 30'000));
  const QuestionScreen screen = PrepareQuestionScreen(program, run, 1, 2);
  EXPECT_EQ(screen.Area, AnswerArea::Alternatives);
  EXPECT_FALSE(screen.Buttons.CanGoBack);
  EXPECT_EQ(screen.ProgressStatus, W("   Вопр  10    Отв  2"));
  EXPECT_EQ(screen.ModeStatus, W("   Режим  КОНТ"));
  EXPECT_EQ(screen.StandingStatus, W("   Ост  0:14:30"));
  EXPECT_EQ(screen.TimeStatus, W("Лимит времени  0:20:00"));
}

TEST_F(QuestionScreenTest, RemainingTimeNeverShowsBelowZero) {
  FinalControl(2);
  clock.Advance(TimeSpan(25 * 60'000));
  EXPECT_EQ(PrepareQuestionScreen(program, run, 0, 0).StandingStatus, W("   Ост  0:00:00"));
}

// The running clock gives, at any later moment, what the screen shown then would show.
TEST(RunningClockText, GivesTheStatusTextAtAMoment) {
  const DateTime start = MakeDateTime(2026, 1, 5, 10, 0, 30);
  const RunningClock final{QuizMode::FinalControl, start, TimeSpan(20 * 60'000)};
  const RunningClock trainer{QuizMode::Trainer, start, TimeSpan(20 * 60'000)};
  struct Row {
    const RunningClock& clock;
    TimeSpan after;
    const char* text;
  };
  const Row rows[] = {
      {final, TimeSpan(0), "   Ост  0:20:00"},
      {final, TimeSpan(999), "   Ост  0:19:59"},
      {final, TimeSpan(65'000), "   Ост  0:18:55"},
      {final, TimeSpan(20 * 60'000), "   Ост  0:00:00"},
      {final, TimeSpan(3 * 3'600'000), "   Ост  0:00:00"},
      {trainer, TimeSpan(0), "Время работы  0:00:00"},
      {trainer, TimeSpan(65'999), "Время работы  0:01:05"},
      {trainer, TimeSpan(3'665'000), "Время работы  1:01:05"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(RunningClockText(row.clock, start + row.after), W(row.text)) << row.after.count();
  }
}

TEST_F(QuestionScreenTest, TheScreenCarriesItsRunningClock) {
  FinalControl(3);
  clock.Advance(TimeSpan(5 * 60'000 + 30'000));
  const QuestionScreen screen = PrepareQuestionScreen(program, run, 1, 2);
  EXPECT_EQ(RunningClockText(screen.Clock, clock.Now()), screen.StandingStatus);
  EXPECT_EQ(RunningClockText(screen.Clock, clock.Now() + TimeSpan(60'000)), W("   Ост  0:13:30"));
}

TEST_F(QuestionScreenTest, BlitzBlanksTheQuestionNumberInPlace) {
  FinalControl(1);
  run.IsBlitz = true;
  struct Row {
    const char* text;
    const char* shown;
  } rows[] = {
      // A text shorter than its prefix keeps its length.
      {"12. Text", "    Text"},
      {"7. Text", "   Text"},
      {"7.", "  "},
      {"12.", "   "},
      {"12. ", "    "},
      {"7", " "},
      {"", ""},
      {"ab", "  "},
  };
  for (const Row& row : rows) {
    run.CurrentQuestion->QuestionText = row.text;
    const QuestionScreen screen = PrepareQuestionScreen(program, run, 0, 0);
    EXPECT_EQ(screen.QuestionText, row.shown) << row.text;
    EXPECT_EQ(run.CurrentQuestion->QuestionText, row.shown) << row.text;
  }
}

TEST_F(QuestionScreenTest, ButtonsFollowModeAndPhase) {
  struct Row {
    bool finalControl;
    QuizPhase phase;
    int questNo;
    bool answer, cancel, forward, back, explanation;
    QuestionFocus focus;
    bool selectFirst;
  } rows[] = {
      {true, QuizPhase::Question, 1, true, true, false, false, false, QuestionFocus::Alternatives,
       true},
      {true, QuizPhase::Answer, 5, true, true, false, false, false, QuestionFocus::Alternatives,
       true},
      {false, QuizPhase::Question, 3, true, true, false, false, false, QuestionFocus::Alternatives,
       true},
      {false, QuizPhase::Answer, 1, false, true, true, false, true, QuestionFocus::Forward, false},
      {false, QuizPhase::Answer, 2, false, true, true, true, true, QuestionFocus::Forward, false},
      {false, QuizPhase::BackReview, 1, false, true, true, false, false, QuestionFocus::Forward,
       false},
      {false, QuizPhase::BackReview, 2, false, true, true, true, false, QuestionFocus::Forward,
       false},
      {false, QuizPhase::ForwardReview, 3, false, true, true, true, false, QuestionFocus::Forward,
       false},
  };
  for (const Row& row : rows) {
    if (row.finalControl) {
      FinalControl(row.questNo);
      program.QuizPhase = row.phase;
    } else {
      Trainer(row.phase, row.questNo);
    }
    run.QuestionNumber = static_cast<std::uint8_t>(row.questNo);
    const QuestionButtons b = PrepareQuestionScreen(program, run, 0, 0).Buttons;
    const auto where = ::testing::Message()
                       << "phase " << static_cast<int>(row.phase) << " question " << row.questNo
                       << " final " << row.finalControl;
    EXPECT_EQ(b.CanAnswer, row.answer) << where;
    EXPECT_EQ(b.CanCancel, row.cancel) << where;
    EXPECT_EQ(b.CanGoForward, row.forward) << where;
    EXPECT_EQ(b.CanGoBack, row.back) << where;
    EXPECT_EQ(b.CanReadExplanation, row.explanation) << where;
    EXPECT_EQ(b.Focus, row.focus) << where;
    EXPECT_EQ(b.SelectFirstAnswer, row.selectFirst) << where;
  }
}

TEST(QuestionScreenSteps, SetCommandAndPhase) {
  FakeClock clock;
  ProgramState program{clock};
  struct Row {
    void (*step)(ProgramState&);
    QuizCommand command;
    QuizPhase phase;
  } rows[] = {
      {question_screen::ConfirmAnswer, QuizCommand::Answer, QuizPhase::Answer},
      {question_screen::GoForward, QuizCommand::Forward, QuizPhase::Question},
      {question_screen::GoBack, QuizCommand::Back, QuizPhase::BackReview},
      {question_screen::CancelQuiz, QuizCommand::Cancel, QuizPhase::Stopped},
      {question_screen::ReturnFromExplanation, QuizCommand::Info, QuizPhase::Question},
  };
  for (const Row& row : rows) {
    program.QuizPhase = QuizPhase::ForwardReview;
    question_screen::StartScreen(program);
    EXPECT_EQ(program.QuizCommand, QuizCommand::None);
    row.step(program);
    question_screen::CloseScreen(program);  // closing after a button changes nothing
    EXPECT_EQ(program.QuizCommand, row.command);
    EXPECT_EQ(program.QuizPhase, row.phase);
  }
}

// The driver applies the command the screen closed with: its button's step, then CloseScreen.
TEST(QuestionScreenSteps, ApplyRunsTheStepOfTheClosingCommand) {
  FakeClock clock;
  ProgramState program{clock};
  struct Row {
    QuizCommand closedWith;
    QuizCommand command;
    QuizPhase phase;
  } rows[] = {
      {QuizCommand::Answer, QuizCommand::Answer, QuizPhase::Answer},
      {QuizCommand::Forward, QuizCommand::Forward, QuizPhase::Question},
      {QuizCommand::Back, QuizCommand::Back, QuizPhase::BackReview},
      {QuizCommand::Cancel, QuizCommand::Cancel, QuizPhase::Stopped},
      {QuizCommand::Info, QuizCommand::Info, QuizPhase::Question},
      {QuizCommand::None, QuizCommand::Cancel, QuizPhase::Stopped},  // the close box
  };
  for (const Row& row : rows) {
    program.QuizPhase = QuizPhase::ForwardReview;
    question_screen::StartScreen(program);
    question_screen::Apply(program, row.closedWith);
    EXPECT_EQ(program.QuizCommand, row.command) << static_cast<int>(row.closedWith);
    EXPECT_EQ(program.QuizPhase, row.phase) << static_cast<int>(row.closedWith);
  }
}

TEST(QuestionScreenSteps, ClosingWithoutAButtonCancels) {
  FakeClock clock;
  ProgramState program{clock};
  program.QuizCommand = QuizCommand::Answer;
  program.QuizPhase = QuizPhase::Answer;
  question_screen::StartScreen(program);
  EXPECT_EQ(program.QuizPhase, QuizPhase::Answer);  // the phase stays for the screen to show
  question_screen::CloseScreen(program);
  EXPECT_EQ(program.QuizCommand, QuizCommand::Cancel);
  EXPECT_EQ(program.QuizPhase, QuizPhase::Stopped);
}

}  // namespace
}  // namespace trivek
