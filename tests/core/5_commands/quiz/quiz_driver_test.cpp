// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/5_commands/quiz/quiz_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/1_base/errors.h"
#include "core/3_rules/quiz_run.h"
#include "quiz_test_support.h"

namespace trivek {
namespace {

using quiz_test::Action;
using quiz_test::AnswerWith;
using quiz_test::Do;
using quiz_test::FakeView;
using quiz_test::QuestionTag;
using quiz_test::QuizFixture;
using quiz_test::TagOf;
using quiz_test::W;

constexpr TimeSpan Minute = std::chrono::minutes(1);

class QuizDriverTest : public ::testing::Test, protected QuizFixture {
 protected:
  void Run(int topic, std::vector<Action> actions) {
    view.Script(std::move(actions));
    RunQuiz(Program, view, topic - 1, LineOf(topic));
  }

  void RunBlitz(std::vector<Action> actions) {
    view.Script(std::move(actions));
    const int line = Program.Settings.TopicCount;
    RunQuiz(Program, view, line, std::string(8, ' ') + W("БЛИЦ-ОПРОС по всем темам"));
  }

  std::vector<std::int16_t> StoredCodes(int topic, int count) const {
    std::vector<std::int16_t> codes;
    for (int q = 1; q <= count; ++q) {
      codes.push_back(Program.Answers->GetResult(-1, static_cast<std::uint8_t>(topic),
                                                 static_cast<std::uint8_t>(q)));
    }
    return codes;
  }

  std::set<std::string> TagSet() const {
    const std::vector<std::string> tags = Tags();
    return {tags.begin(), tags.end()};
  }

  std::vector<std::string> Tags() const {
    std::vector<std::string> tags;
    for (const QuestionScreen& screen : view.Screens) tags.push_back(TagOf(screen));
    return tags;
  }

  FakeView view{Program, Clock};
};

TEST(JudgeAnswer, RecordsTheBankNumberOfTheChosenAlternative) {
  // The bank holds A (right), B, C, D; RightPosition 2 shows C, B, A, D.
  struct Row {
    int chosen, trainer, control;
  } rows[] = {{2, 1, 101}, {0, 3, 103}, {1, 2, 102}, {3, 4, 104}};
  for (const Row& row : rows) {
    EXPECT_EQ(JudgeAnswer(2, row.chosen, QuizMode::Trainer), row.trainer) << row.chosen;
    EXPECT_EQ(JudgeAnswer(2, row.chosen, QuizMode::FinalControl), row.control) << row.chosen;
  }
  EXPECT_EQ(JudgeAnswer(0, 0, QuizMode::Trainer), 1);
  EXPECT_EQ(JudgeAnswer(0, 3, QuizMode::FinalControl), 104);
}

TEST(TopicCaption, DropsTheMarkAndCutsTo80Bytes) {
  const std::string title80(80, 'x');
  struct Row {
    std::string line, caption;
  } rows[] = {
      {std::string(8, ' ') + "Title", W("Тема ") + "  Title"},
      {"  T+  Title", W("Тема ") + "Title"},
      {"", W("Тема ")},
      {"  T", W("Тема ")},
      {"123456", W("Тема ")},
      {"1234567", W("Тема ") + "7"},
      {"123456" + title80, W("Тема ") + std::string(74, 'x')},
  };
  for (const Row& row : rows) EXPECT_EQ(TopicCaption(row.line), row.caption) << row.line;
}

TEST_F(QuizDriverTest, NoSelectedLineDoesNothing) {
  InstallBank(std::vector<int>{});
  RunQuiz(Program, view, -1, "");
  UseFinalControl();
  RunQuiz(Program, view, -1, "");
  EXPECT_TRUE(view.Screens.empty() && view.Summaries.empty() && view.Warnings.empty());
}

TEST_F(QuizDriverTest, BlitzOverABankWithoutTopicsIsNotStarted) {
  InstallBank(std::vector<int>{});
  UseFinalControl();
  RunBlitz({});
  EXPECT_TRUE(view.Screens.empty() && view.Summaries.empty() && view.Warnings.empty());
  EXPECT_EQ(Program.Persons->GetBlitz().BlitzCount, 0);
}

TEST_F(QuizDriverTest, RefusesTopicsTheModeMayNotContinue) {
  InstallBank({3});
  struct Row {
    bool finalControl;
    std::uint8_t status;
    bool refused;
  } rows[] = {
      {true, 0, false},  {true, 1, true},   {true, 2, true},   {true, 3, true},  {true, 4, true},
      {false, 0, false}, {false, 1, false}, {false, 2, false}, {false, 3, true}, {false, 4, false},
  };
  for (const Row& row : rows) {
    row.finalControl ? UseFinalControl() : UseTrainer();
    Program.Topics[1].Status = row.status;
    view.Screens.clear();
    view.Warnings.clear();
    Run(1, {Do(Action::Cancel)});
    const auto where = ::testing::Message()
                       << "final " << row.finalControl << " status " << int{row.status};
    if (row.refused) {
      EXPECT_EQ(
          view.Warnings,
          std::vector<std::string>{W("Необходимо очистить результаты предыдущего опроса по теме")})
          << where;
      EXPECT_TRUE(view.Screens.empty()) << where;
    } else {
      EXPECT_TRUE(view.Warnings.empty()) << where;
      EXPECT_EQ(view.Screens.size(), 1u) << where;
    }
  }
  EXPECT_TRUE(view.Summaries.empty());
  EXPECT_TRUE(Program.Answers->Answers().empty());
}

TEST_F(QuizDriverTest, FinalControlAsksEveryQuestionOnceAndRecordsEachAnswer) {
  InstallBank({2, 7});
  UseFinalControl();
  Run(2, std::vector<Action>(7, AnswerWith(1)));
  const std::set<std::string> asked = TagSet();
  std::set<std::string> all;
  for (int q = 1; q <= 7; ++q) all.insert(QuestionTag(2, q));
  EXPECT_EQ(view.Screens.size(), 7u);
  EXPECT_EQ(asked, all);
  EXPECT_EQ(StoredCodes(2, 7), std::vector<std::int16_t>(7, 101));
  ASSERT_EQ(view.Summaries.size(), 1u);
  EXPECT_EQ(view.Summaries[0][5], W("  Количество ответов  7"));
  EXPECT_EQ(view.Summaries[0][6], W("  Количество правильных ответов  7"));
  EXPECT_EQ(view.Summaries[0][10], W("             Опрос по теме завершен"));
  EXPECT_FALSE(view.RanOutOfScript);
}

TEST_F(QuizDriverTest, TrainerRecordsTheBankNumberOfEachChoice) {
  InstallBank({4});
  std::vector<Action> script;
  for (int k = 1; k <= 4; ++k) script.insert(script.end(), {AnswerWith(k), Do(Action::Forward)});
  Run(1, script);
  EXPECT_EQ(StoredCodes(1, 4), (std::vector<std::int16_t>{1, 2, 3, 4}));
  EXPECT_EQ(view.Summaries.back()[6], W("  Количество правильных ответов  1"));
}

TEST_F(QuizDriverTest, FinalControlAddsAHundredToEachCode) {
  InstallBank({4});
  UseFinalControl();
  Run(1, {AnswerWith(1), AnswerWith(2), AnswerWith(3), AnswerWith(4)});
  ASSERT_EQ(view.Screens.size(), 4u);
  // The order is random: screen i was answered with bank number i + 1.
  for (std::size_t i = 0; i < view.Screens.size(); ++i) {
    const int q = TagOf(view.Screens[i]).back() - '0';
    EXPECT_EQ(StoredCodes(1, 4)[static_cast<std::size_t>(q - 1)], 100 + static_cast<int>(i) + 1);
  }
  EXPECT_EQ(view.Summaries.back()[6], W("  Количество правильных ответов  1"));
}

TEST_F(QuizDriverTest, TrainerShowsTheJudgementAndMovesOnWithForward) {
  InstallBank({2});
  Run(1, {AnswerWith(3), Do(Action::Forward), AnswerWith(1), Do(Action::Forward)});
  ASSERT_EQ(view.Screens.size(), 4u);
  EXPECT_EQ(view.PhasesShown, (std::vector<QuizPhase>{QuizPhase::Question, QuizPhase::Answer,
                                                      QuizPhase::Question, QuizPhase::Answer}));
  const QuestionScreen& wrong = view.Screens[1];
  EXPECT_EQ(wrong.Judgement, W("Ответ неправильный"));
  EXPECT_EQ(wrong.ChosenAnswer, "T1Q1A3");
  EXPECT_EQ(wrong.Area, AnswerArea::JudgementAndRightAnswer);
  EXPECT_EQ(wrong.RightAnswer, "T1Q1A1");
  EXPECT_EQ(wrong.ProgressStatus, W("   Вопр  2    Отв  1"));
  const QuestionScreen& right = view.Screens[3];
  EXPECT_EQ(right.Judgement, W("Ответ правильный"));
  EXPECT_EQ(right.Area, AnswerArea::Judgement);
  EXPECT_EQ(right.StandingStatus, W("   Прав  1    Балл 0.50"));
  EXPECT_EQ(StoredCodes(1, 2), (std::vector<std::int16_t>{3, 1}));
  ASSERT_EQ(view.Summaries.size(), 1u);
  EXPECT_EQ(view.Summaries[0][5], W("  Количество ответов  2"));
}

TEST_F(QuizDriverTest, TrainerReviewGoesBackAndForwardOverAnsweredQuestions) {
  InstallBank({5});
  Run(1, {AnswerWith(1), Do(Action::Forward), AnswerWith(3), Do(Action::Forward), AnswerWith(1),
          Do(Action::Back), Do(Action::Back), Do(Action::Forward), Do(Action::Forward),
          Do(Action::Forward), Do(Action::Cancel)});
  EXPECT_EQ(Tags(), (std::vector<std::string>{"T1Q1", "T1Q1", "T1Q2", "T1Q2", "T1Q3", "T1Q3",
                                              "T1Q2", "T1Q1", "T1Q2", "T1Q3", "T1Q4"}));
  EXPECT_EQ(
      view.PhasesShown,
      (std::vector<QuizPhase>{
          QuizPhase::Question, QuizPhase::Answer, QuizPhase::Question, QuizPhase::Answer,
          QuizPhase::Question, QuizPhase::Answer, QuizPhase::BackReview, QuizPhase::BackReview,
          QuizPhase::ForwardReview, QuizPhase::ForwardReview, QuizPhase::Question}));
  // A review shows the bank order with the stored choice and never the right-answer line.
  const QuestionScreen& q2 = view.Screens[6];
  EXPECT_EQ(q2.Alternatives, (std::vector<std::string>{"T1Q2A1", "T1Q2A2", "T1Q2A3", "T1Q2A4"}));
  EXPECT_EQ(q2.ChosenAnswer, "T1Q2A3");
  EXPECT_EQ(q2.Judgement, W("Ответ неправильный"));
  EXPECT_EQ(q2.Area, AnswerArea::Judgement);
  EXPECT_FALSE(view.Screens[7].Buttons.CanGoBack);  // question 1
  EXPECT_EQ(view.Screens[7].Judgement, W("Ответ правильный"));
  EXPECT_EQ(view.Screens[10].Area, AnswerArea::Alternatives);
  EXPECT_EQ(view.Screens[10].ProgressStatus, W("   Вопр  5    Отв  3"));
  EXPECT_EQ(StoredCodes(1, 5), (std::vector<std::int16_t>{1, 3, 1, -1, -1}));
  EXPECT_TRUE(view.Summaries.empty());  // cancelled
}

TEST_F(QuizDriverTest, TrainerResumesAfterQuestionsAnsweredEarlier) {
  InstallBank({6});
  Program.Answers->Add(-1, 1, 1, 1);
  Program.Answers->Add(-1, 1, 2, 2);
  Program.Answers->Add(-1, 1, 3, 1);
  Program.Topics[1].Status = 1;
  Run(1, {AnswerWith(1), Do(Action::Back), Do(Action::Cancel)});
  ASSERT_EQ(view.Screens.size(), 3u);
  EXPECT_EQ(TagOf(view.Screens[0]), "T1Q4");
  EXPECT_EQ(view.Screens[0].ProgressStatus, W("   Вопр  6    Отв  3"));
  EXPECT_EQ(view.Screens[0].StandingStatus, W("   Прав  2    Балл 0.67"));
  // Back reaches a question answered in the earlier quiz.
  EXPECT_EQ(TagOf(view.Screens[2]), "T1Q3");
  EXPECT_EQ(view.PhasesShown[2], QuizPhase::BackReview);
  EXPECT_EQ(StoredCodes(1, 4), (std::vector<std::int16_t>{1, 2, 1, 1}));
}

TEST_F(QuizDriverTest, ReviewOfACodeOutsideTheBankNumbersShowsNoChoice) {
  InstallBank({3});
  for (const int code : {0, 5, 104}) {
    Program.Answers = std::make_unique<AnswerStore>();
    Program.Answers->Add(-1, 1, 1, static_cast<std::int16_t>(code));
    Program.Topics[1].Status = 1;
    view.Screens.clear();
    Run(1, {AnswerWith(1), Do(Action::Back), Do(Action::Cancel)});
    ASSERT_EQ(view.Screens.size(), 3u) << code;
    EXPECT_EQ(TagOf(view.Screens[2]), "T1Q1") << code;
    EXPECT_EQ(view.Screens[2].Judgement, W("Ответ неправильный")) << code;
    EXPECT_EQ(view.Screens[2].ChosenAnswer, "") << code;
  }
}

TEST_F(QuizDriverTest, TrainerOnAFinishedTopicGoesStraightToTheSummary) {
  InstallBank({3});
  Program.Answers->Add(-1, 1, 1, 1);
  Program.Answers->Add(-1, 1, 2, 101);
  Program.Answers->Add(-1, 1, 3, 103);
  Program.Topics[1].Status = 4;
  Run(1, {});
  EXPECT_TRUE(view.Screens.empty());
  ASSERT_EQ(view.Summaries.size(), 1u);
  EXPECT_EQ(view.Summaries[0][5], W("  Количество ответов  3"));
  EXPECT_EQ(view.Summaries[0][6], W("  Количество правильных ответов  2"));
  EXPECT_EQ(view.Summaries[0][10], W("             Опрос по теме завершен"));
  EXPECT_EQ(Program.Answers->Answers().size(), 3u);
}

TEST_F(QuizDriverTest, InfoShowsTheJudgementAgain) {
  InstallBank({1});
  Run(1, {AnswerWith(2), Do(Action::Info), Do(Action::Forward)});
  ASSERT_EQ(view.Screens.size(), 3u);
  EXPECT_EQ(view.PhasesShown[2], QuizPhase::Answer);
  EXPECT_EQ(view.Screens[2].ChosenAnswer, "T1Q1A2");
  EXPECT_EQ(view.Screens[2].Area, AnswerArea::JudgementAndRightAnswer);
  EXPECT_TRUE(view.Screens[2].Buttons.CanReadExplanation);
  EXPECT_EQ(view.Screens[2].Explanation, "T1Q1X");
  EXPECT_EQ(Program.Answers->Answers().size(), 1u);
  EXPECT_EQ(view.Summaries.size(), 1u);
}

TEST_F(QuizDriverTest, BeepsOnAWrongTrainerAnswerWhenAsked) {
  InstallBank({3});
  struct Row {
    bool finalControl, beep;
    int beeps;
  } rows[] = {{false, true, 2}, {false, false, 0}, {true, true, 0}};
  for (const Row& row : rows) {
    row.finalControl ? UseFinalControl() : UseTrainer();
    Program.Settings.Beep = row.beep;
    Program.Answers = std::make_unique<AnswerStore>();
    view.Beeps = 0;
    if (row.finalControl) {
      Run(1, {AnswerWith(2), AnswerWith(1), AnswerWith(4)});
    } else {
      Run(1, {AnswerWith(2), Do(Action::Forward), AnswerWith(1), Do(Action::Forward), AnswerWith(4),
              Do(Action::Forward)});
    }
    EXPECT_EQ(view.Beeps, row.beeps) << row.finalControl << row.beep;
  }
}

TEST_F(QuizDriverTest, CloseBoxCancelsTheQuiz) {
  InstallBank({3});
  Run(1, {AnswerWith(1), Do(Action::CloseBox)});
  EXPECT_EQ(view.Screens.size(), 2u);
  EXPECT_TRUE(view.Summaries.empty());
  EXPECT_EQ(Program.QuizPhase, QuizPhase::Stopped);
  EXPECT_EQ(StoredCodes(1, 3), (std::vector<std::int16_t>{1, -1, -1}));
}

TEST_F(QuizDriverTest, StrayBackOnTheFirstQuestionReviewsItAgain) {
  InstallBank({3});
  Run(1, {AnswerWith(2), Do(Action::Back), Do(Action::Forward), Do(Action::Cancel)});
  EXPECT_EQ(Tags(), (std::vector<std::string>{"T1Q1", "T1Q1", "T1Q1", "T1Q2"}));
  EXPECT_EQ(view.PhasesShown[2], QuizPhase::BackReview);
  EXPECT_EQ(view.Screens[2].ChosenAnswer, "T1Q1A2");
}

TEST_F(QuizDriverTest, FinalControlIgnoresAStrayBack) {
  InstallBank({2});
  UseFinalControl();
  Run(1, {Do(Action::Back), AnswerWith(1), AnswerWith(1)});
  ASSERT_EQ(view.Screens.size(), 3u);
  EXPECT_EQ(TagOf(view.Screens[0]), TagOf(view.Screens[1]));
  EXPECT_EQ(StoredCodes(1, 2), (std::vector<std::int16_t>{101, 101}));
}

TEST_F(QuizDriverTest, FinalControlCancelKeepsTheAnswersGivenAndShowsNoSummary) {
  InstallBank({3});
  UseFinalControl();
  Run(1, {AnswerWith(1), AnswerWith(2), Do(Action::Cancel)});
  EXPECT_EQ(view.Screens.size(), 3u);
  EXPECT_TRUE(view.Summaries.empty());
  EXPECT_EQ(Program.QuizPhase, QuizPhase::Stopped);
  // The two questions answered, whichever the generator drew, keep their codes; the third
  // stays unanswered.
  std::vector<std::int16_t> codes = StoredCodes(1, 3);
  std::sort(codes.begin(), codes.end());
  ASSERT_EQ(codes.size(), 3u);
  EXPECT_EQ(codes[0], -1);
  EXPECT_GT(codes[1], 100);
  EXPECT_GT(codes[2], 100);
}

TEST_F(QuizDriverTest, FinalControlTimeOutDropsTheLateAnswer) {
  InstallBank({10});
  UseFinalControl();
  // 2 minutes an answer, 10 questions: 20 minutes. The third answer comes at 20:00 exactly,
  // the fourth a second later.
  Run(1, {AnswerWith(1, 5 * Minute), AnswerWith(2), AnswerWith(1, 15 * Minute),
          AnswerWith(1, TimeSpan(1000))});
  EXPECT_EQ(view.Screens.size(), 4u);
  EXPECT_EQ(view.Screens[3].StandingStatus, W("   Ост  0:00:00"));
  EXPECT_EQ(view.Screens[0].TimeStatus, W("Лимит времени  0:20:00"));
  EXPECT_EQ(view.Warnings, std::vector<std::string>{W("Время на ответы по теме истекло")});
  EXPECT_EQ(Program.Answers->Answers().size(), 3u);
  ASSERT_EQ(view.Summaries.size(), 1u);
  const std::vector<std::string>& lines = view.Summaries[0];
  EXPECT_EQ(lines[3], W("  Количество вопросов  10"));
  EXPECT_EQ(lines[5], W("  Количество ответов  3"));
  EXPECT_EQ(lines[6], W("  Количество правильных ответов  2"));
  EXPECT_EQ(lines[7], W("  Средний балл  0.67"));
  EXPECT_EQ(lines[8], W("  Время работы  0:20:01"));
  EXPECT_EQ(lines[10], W("             Не все вопросы пройдены"));
}

TEST_F(QuizDriverTest, BlitzDrawsFromAllTopicsAndStoresOnlyItsCounters) {
  InstallBank({4, 3, 5});
  UseFinalControl();
  Program.Settings.QuestionCount = 6;
  Program.Topics[4].QuestCount = 6;
  RunBlitz(
      {AnswerWith(1), AnswerWith(2), AnswerWith(1), AnswerWith(1), AnswerWith(3), AnswerWith(1)});
  ASSERT_EQ(view.Screens.size(), 6u);
  EXPECT_EQ(TagSet().size(), 6u);
  for (const QuestionScreen& screen : view.Screens) {
    EXPECT_EQ(screen.Caption, W("БЛИЦ-ОПРОС по всем темам"));
    EXPECT_EQ(screen.QuestionText.substr(0, 3), "   ");  // the number prefix is blanked
  }
  EXPECT_TRUE(Program.Answers->Answers().empty());
  const BlitzCounters counters = Program.Persons->GetBlitz();
  EXPECT_EQ(counters.BlitzCount, 6);
  EXPECT_EQ(counters.BlitzAnswered, 6);
  EXPECT_EQ(counters.BlitzRight, 4);
  ASSERT_EQ(view.Summaries.size(), 1u);
  EXPECT_EQ(view.Summaries[0][1], W("  Номер темы  4"));
  EXPECT_EQ(view.Summaries[0][3], W("  Количество вопросов  6"));
}

TEST_F(QuizDriverTest, BlitzCancelOnTheFirstQuestionStoresThePlannedCount) {
  InstallBank({4, 3});
  UseFinalControl();
  RunBlitz({Do(Action::Cancel)});
  const BlitzCounters counters = Program.Persons->GetBlitz();
  EXPECT_EQ(counters.BlitzCount, 7);  // QuestionCount 10, but the bank holds 7
  EXPECT_EQ(counters.BlitzAnswered, 0);
  EXPECT_EQ(counters.BlitzRight, 0);
  EXPECT_TRUE(view.Summaries.empty());
}

TEST_F(QuizDriverTest, BlitzTimeOutStoresNoCounters) {
  InstallBank({5});
  UseFinalControl();
  Program.Settings.QuestionCount = 3;
  Program.Topics[2].QuestCount = 3;
  Program.Persons->UpdateScores(0, 9, 8, 7, true);
  RunBlitz({AnswerWith(1), AnswerWith(1, 7 * Minute)});
  EXPECT_EQ(view.Warnings, std::vector<std::string>{W("Время на ответы по теме истекло")});
  const BlitzCounters counters = Program.Persons->GetBlitz();
  EXPECT_EQ(counters.BlitzCount, 9);
  EXPECT_EQ(counters.BlitzAnswered, 8);
  EXPECT_EQ(counters.BlitzRight, 7);
  ASSERT_EQ(view.Summaries.size(), 1u);
  EXPECT_EQ(view.Summaries[0][5], W("  Количество ответов  1"));
  EXPECT_TRUE(Program.Answers->Answers().empty());
}

TEST_F(QuizDriverTest, BlitzNeverAsksMoreThanTheBankHolds) {
  InstallBank({2, 1});
  UseFinalControl();
  Program.Topics[3].QuestCount = 20;
  RunBlitz(std::vector<Action>(3, AnswerWith(1)));
  EXPECT_EQ(view.Screens.size(), 3u);
  EXPECT_FALSE(view.RanOutOfScript);
  EXPECT_EQ(TagSet(), (std::set<std::string>{"T1Q1", "T1Q2", "T2Q1"}));
  EXPECT_EQ(Program.Persons->GetBlitz().BlitzCount, 3);
}

TEST_F(QuizDriverTest, BlitzOfSizeZeroStillAsksOneQuestion) {
  InstallBank({3});
  UseFinalControl();
  Program.Topics[2].QuestCount = 0;
  RunBlitz({AnswerWith(1)});
  EXPECT_EQ(view.Screens.size(), 1u);
  ASSERT_EQ(view.Summaries.size(), 1u);
  EXPECT_EQ(view.Summaries[0][3], W("  Количество вопросов  0"));
  EXPECT_EQ(view.Summaries[0][7], W("  Средний балл  0.00"));
  const BlitzCounters counters = Program.Persons->GetBlitz();
  EXPECT_EQ(counters.BlitzCount, 0);
  EXPECT_EQ(counters.BlitzAnswered, 1);
}

TEST_F(QuizDriverTest, RecordsAnswersUnderTheCurrentLearner) {
  InstallBank({1});
  Program.Settings.Mode = LearnerMode::Group;
  ASSERT_EQ(Program.Persons->SelectPerson("Ivanov", "A1"), SelectRefusal::None);
  const std::int16_t id = Program.Persons->CurrentId();
  Run(1, {AnswerWith(1), Do(Action::Forward)});
  EXPECT_EQ(Program.Answers->GetResult(id, 1, 1), 1);
  EXPECT_EQ(Program.Answers->GetResult(-1, 1, 1), -1);
}

TEST_F(QuizDriverTest, ABankThatCannotBeReadEndsTheQuizWithItsError) {
  InstallBank({2});
  Program.BankPath = "/nonexistent/DEMO3.DAT";
  view.Script({});
  EXPECT_THROW(RunQuiz(Program, view, 0, LineOf(1)), CommandError);
  EXPECT_TRUE(view.Screens.empty());
}

TEST_F(QuizDriverTest, TheViewHearsOnceThatTheQuizIsOverAfterAllItShowed) {
  InstallBank({2});
  // Through to the summary: two questions with their judgements, then the summary.
  Run(1, {AnswerWith(1), Do(Action::Forward), AnswerWith(1), Do(Action::Forward)});
  EXPECT_EQ(view.EndedAfter, (std::vector<std::size_t>{5}));
  // Cancelled at the first question.
  Run(1, {});
  ASSERT_EQ(view.EndedAfter.size(), 2u);
  // Not started: no line selected.
  RunQuiz(Program, view, -1, "");
  ASSERT_EQ(view.EndedAfter.size(), 3u);
  // Ended by the bank's error, which still propagates.
  Program.BankPath = "/nonexistent/DEMO3.DAT";
  EXPECT_THROW(RunQuiz(Program, view, 0, LineOf(1)), CommandError);
  EXPECT_EQ(view.EndedAfter.size(), 4u);
}

}  // namespace
}  // namespace trivek
