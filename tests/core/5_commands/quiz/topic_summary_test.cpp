// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/5_commands/quiz/topic_summary.h"

#include <gtest/gtest.h>

#include "quiz_test_support.h"

namespace trivek {
namespace {

using quiz_test::FakeClock;
using quiz_test::W;

class TopicSummaryTest : public ::testing::Test {
 protected:
  TopicSummaryTest() {
    run.Topic = 3;
    run.Total = 10;
    run.StartTime = clock.Now();
  }

  FakeClock clock;
  ProgramState program{clock};
  QuizRun run;
};

TEST_F(TopicSummaryTest, NormalEndOfATrainerQuiz) {
  run.RightCount = 7;
  clock.Advance(TimeSpan((12 * 60 + 5) * 1000));
  const std::vector<std::string> expected = {
      "  ",
      W("  Номер темы  3"),
      W("  Режим  Тренажер"),
      W("  Количество вопросов  10"),
      "  ",
      W("  Количество ответов  10"),
      W("  Количество правильных ответов  7"),
      W("  Средний балл  0.70"),
      W("  Время работы  0:12:05"),
      "  ",
      W("             Опрос по теме завершен"),
      "  ",
  };
  EXPECT_EQ(SummaryLines(program, run, 10, true), expected);
}

TEST_F(TopicSummaryTest, TimeOutOfAFinalControlQuiz) {
  program.Settings.Quiz = QuizMode::FinalControl;
  run.RightCount = 2;
  const std::vector<std::string> lines = SummaryLines(program, run, 3, false);
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[2], W("  Режим  Итоговый контроль"));
  EXPECT_EQ(lines[3], W("  Количество вопросов  10"));
  EXPECT_EQ(lines[5], W("  Количество ответов  3"));
  EXPECT_EQ(lines[7], W("  Средний балл  0.67"));
  EXPECT_EQ(lines[10], W("             Не все вопросы пройдены"));
}

TEST_F(TopicSummaryTest, AverageRoundsHalvesToEvenAndIsZeroWithoutAnswers) {
  struct Row {
    int right, count;
    const char* line;
  } rows[] = {{1, 8, "  Средний балл  0.12"},
              {0, 0, "  Средний балл  0.00"},
              {4, 4, "  Средний балл  1.00"},
              {3, 8, "  Средний балл  0.38"}};
  for (const Row& row : rows) {
    run.RightCount = static_cast<std::uint8_t>(row.right);
    EXPECT_EQ(SummaryLines(program, run, row.count, true)[7], W(row.line)) << row.right;
  }
}

TEST_F(TopicSummaryTest, GoesToTheViewAsTwelveLines) {
  struct SummaryView : IQuizView {
    QuestionAnswer ShowQuestionScreen(const QuestionScreen&) override { return {}; }
    void ShowWarning(const std::string&) override {}
    void ShowSummary(const std::vector<std::string>& l) override { lines = l; }
    void Beep() override {}
    std::vector<std::string> lines;
  } view;
  ShowSummary(program, run, view, 10, true);
  EXPECT_EQ(view.lines, SummaryLines(program, run, 10, true));
  EXPECT_EQ(view.lines.size(), 12u);
}

}  // namespace
}  // namespace trivek
