// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/4_program/topic_status.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_program.h"
#include "core/1_base/cp1251.h"

namespace trivek {
namespace {

using testing_people::ProgramFixture;
using testing_people::TempBank;

TEST(TopicMark, BothFormsOfEveryStatus) {
  struct Row {
    std::uint8_t status;
    const char* list;
    const char* grid;
  } rows[] = {
      {tsEmpty, "        ", "    "},     {tsTrainerOpen, "  T    ", "  T "},
      {tsTrainerDone, "  T+  ", "  T+"}, {tsControlOpen, "  K    ", "  K "},
      {tsControlDone, "  K+  ", "  K+"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(StatusMark(row.status, MarkStyle::List), row.list) << int{row.status};
    EXPECT_EQ(StatusMark(row.status, MarkStyle::Grid), row.grid) << int{row.status};
  }
}

TEST(TopicMark, ReadsTheEntrysStatus) {
  ProgramFixture f;
  f.program.Topics[20].Status = tsControlDone;
  EXPECT_EQ(TopicMark(f.program, 20, MarkStyle::Grid), "  K+");
  EXPECT_EQ(TopicMark(f.program, 1, MarkStyle::List), "        ");
}

class TallyTopicTest : public ::testing::Test {
 protected:
  TallyTopicTest() {
    f.program.Settings.TopicCount = 3;
    f.program.Topics[1].QuestCount = 10;
    f.program.Topics[2].QuestCount = 2;
    f.program.Topics[3].QuestCount = 1;
    f.program.Topics[4].QuestCount = 10;  // the blitz entry
  }

  void Record(std::int16_t learner, std::uint8_t topic, const std::vector<std::int16_t>& codes) {
    std::uint8_t q = 0;
    for (std::int16_t code : codes) {
      ++q;
      if (code != NoResult) f.answers().Add(learner, topic, q, code);
    }
  }

  void Tally(int t, bool store, bool fill, const OutcomeSink& sink = {}) {
    f.program.Tally.TallyRight = 0;
    f.program.Tally.TallyWrong = 0;
    TallyTopic(f.program, t, store, fill, sink);
  }

  ProgramFixture f;
};

TEST_F(TallyTopicTest, StatusAndCountsFromTheRecordedCodes) {
  struct Row {
    int topic;
    std::vector<std::int16_t> codes;  // question 1 on; -1 leaves a question unanswered
    std::uint8_t status;
    int right, wrong;
  } rows[] = {
      {1, {}, tsEmpty, 0, 0},
      {1, {1, 1, 1, 1, 1, 1, 1, 2, 3, 4}, tsTrainerDone, 7, 3},
      {1, {1, 2, 1, 1, 1, 1, 1, 1, 101}, tsControlOpen, 8, 1},
      {1, {1, -1, 3}, tsTrainerOpen, 1, 1},
      {1, {101, 102, 103, 104, 101, 101, 101, 101, 101, 101}, tsControlDone, 7, 3},
      // Every code on a one-question topic (finished) and on a two-question one (open).
      {3, {1}, tsTrainerDone, 1, 0},
      {3, {2}, tsTrainerDone, 0, 1},
      {3, {3}, tsTrainerDone, 0, 1},
      {3, {4}, tsTrainerDone, 0, 1},
      {3, {101}, tsControlDone, 1, 0},
      {3, {102}, tsControlDone, 0, 1},
      {3, {103}, tsControlDone, 0, 1},
      {3, {104}, tsControlDone, 0, 1},
      {2, {1}, tsTrainerOpen, 1, 0},
      {2, {4}, tsTrainerOpen, 0, 1},
      {2, {101}, tsControlOpen, 1, 0},
      {2, {-1, 103}, tsControlOpen, 0, 1},
  };
  for (const Row& row : rows) {
    f.answers() = AnswerStore();
    Record(-1, static_cast<std::uint8_t>(row.topic), row.codes);
    Tally(row.topic, true, false);
    const std::string label = "topic " + std::to_string(row.topic) + ", " +
                              std::to_string(row.codes.size()) + " codes, first " +
                              (row.codes.empty() ? "none" : std::to_string(row.codes[0]));
    EXPECT_EQ(f.program.Topics[row.topic].Status, row.status) << label;
    EXPECT_EQ(f.program.Tally.TallyRight, row.right) << label;
    EXPECT_EQ(f.program.Tally.TallyWrong, row.wrong) << label;
  }
}

TEST_F(TallyTopicTest, OnlyTheCurrentLearnersAnswersCount) {
  Record(1, 1, {1, 1, 1});
  Record(-1, 1, {2});
  Tally(1, true, false);  // nobody current: the individual learner's answers
  EXPECT_EQ(f.program.Tally.TallyWrong, 1);
  EXPECT_EQ(f.program.Tally.TallyRight, 0);

  f.persons().SelectPerson("a", "g");
  Tally(1, true, false);
  EXPECT_EQ(f.program.Tally.TallyRight, 3);
  EXPECT_EQ(f.program.Tally.TallyWrong, 0);
  EXPECT_EQ(f.program.Topics[1].Status, tsTrainerOpen);
}

TEST_F(TallyTopicTest, StoreWritesTheStatusAndFillAddsTheTotals) {
  Record(-1, 2, {1, 102});
  f.program.Topics[2].Status = tsTrainerOpen;
  Tally(2, false, true);
  EXPECT_EQ(f.program.Topics[2].Status, tsTrainerOpen);  // not stored
  EXPECT_EQ(f.program.Tally.TotalQuestions, 2u);
  EXPECT_EQ(f.program.Tally.TotalRight, 1u);
  EXPECT_EQ(f.program.Tally.TotalWrong, 1u);

  Tally(1, true, false);
  EXPECT_EQ(f.program.Tally.TotalQuestions, 2u);  // not filled

  // The counters are the caller's to zero: the tally adds to what they hold.
  f.program.Tally.TallyRight = 1;
  f.program.Tally.TallyWrong = 1;
  TallyTopic(f.program, 2, true, true);
  EXPECT_EQ(f.program.Tally.TallyRight, 2);
  EXPECT_EQ(f.program.Tally.TallyWrong, 2);
  EXPECT_EQ(f.program.Tally.TotalQuestions, 4u);
  EXPECT_EQ(f.program.Tally.TotalRight, 3u);
  // Four answers for two questions is not "every question answered".
  EXPECT_EQ(f.program.Topics[2].Status, tsControlOpen);
}

TEST_F(TallyTopicTest, OutcomesReachTheSinkOnlyWhenStoringAndFilling) {
  Record(-1, 1, {1, 2, -1, 101});
  std::vector<std::vector<int>> reports;
  const OutcomeSink sink = [&](int topic, int question, int outcome) {
    reports.push_back({topic, question, outcome});
  };
  Tally(1, false, true, sink);
  Tally(1, true, false, sink);
  EXPECT_TRUE(reports.empty());

  Tally(1, true, true, sink);
  ASSERT_EQ(reports.size(), 10u);
  EXPECT_EQ(reports[0], (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(reports[1], (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(reports[2], (std::vector<int>{1, 3, -1}));
  EXPECT_EQ(reports[3], (std::vector<int>{1, 4, 1}));
  EXPECT_EQ(reports[9], (std::vector<int>{1, 10, -1}));
}

// A tally without a sink reads the store's summary; with one, every question's result. Both
// count the same for any question count, the summary's range and beyond it.
TEST_F(TallyTopicTest, TheSummaryCountsAsTheQuestionsDo) {
  AnswerStore& answers = f.answers();
  answers.Add(-1, 1, 1, 2);
  answers.Add(-1, 1, 1, 1);  // a later record of a key does not count
  answers.Add(-1, 1, 2, 101);
  answers.Add(-1, 1, 5, -1);
  answers.Add(-1, 1, 5, 1);
  answers.Add(-1, 1, 20, 1);
  answers.Add(-1, 1, 21, 103);  // above the bank's questions
  answers.Add(-1, 1, 63, 1);
  answers.Add(-1, 1, 64, 102);
  answers.Add(-1, 1, 200, 4);
  answers.Add(-1, 1, 255, 1);
  answers.Add(-1, 1, 0, 1);  // no question 0
  answers.Add(-1, 2, 1, 1);  // another topic
  const std::uint8_t counts[] = {0, 1, 2, 4, 5, 20, 21, 62, 63, 64, 199, 200, 254, 255};
  for (const std::uint8_t count : counts) {
    f.program.Topics[1].QuestCount = count;
    Tally(1, true, false);
    const std::uint8_t right = f.program.Tally.TallyRight;
    const std::uint8_t wrong = f.program.Tally.TallyWrong;
    const std::uint8_t status = f.program.Topics[1].Status;
    Tally(1, true, true, [](int, int, int) {});
    EXPECT_EQ(right, f.program.Tally.TallyRight) << int{count};
    EXPECT_EQ(wrong, f.program.Tally.TallyWrong) << int{count};
    EXPECT_EQ(status, f.program.Topics[1].Status) << int{count};
  }
  // A few by hand: question 1 wrong, 2 right in the control, 20 right, 21 wrong (control).
  f.program.Topics[1].QuestCount = 20;
  Tally(1, true, false);
  EXPECT_EQ(f.program.Tally.TallyRight, 2);
  EXPECT_EQ(f.program.Tally.TallyWrong, 1);
  EXPECT_EQ(f.program.Topics[1].Status, tsControlOpen);
  f.program.Topics[1].QuestCount = 1;
  Tally(1, true, false);
  EXPECT_EQ(f.program.Topics[1].Status, tsTrainerDone);
}

TEST_F(TallyTopicTest, TheBlitzEntryReadsTheLearnersBlitzCounters) {
  struct Row {
    std::uint8_t count, answered, right;
    std::uint8_t status;
    const char* listMark;
    int wrong;
  } rows[] = {
      {10, 0, 0, tsEmpty, "        ", 0},
      {10, 10, 6, tsControlDone, "  K+  ", 4},
      {10, 7, 7, tsControlOpen, "  K    ", 0},
      {12, 3, 5, tsControlOpen, "  K    ", 0},  // more right than answered: no wrap
  };
  for (const Row& row : rows) {
    f.persons().UpdateScores(0, row.count, row.answered, row.right, true);
    Record(-1, 4, {1, 1});  // the store is never read for the blitz
    Tally(4, true, true);
    const int label = row.answered;
    EXPECT_EQ(f.program.Topics[4].Status, row.status) << label;
    EXPECT_EQ(TopicMark(f.program, 4, MarkStyle::List), row.listMark) << label;
    EXPECT_EQ(f.program.Tally.TallyRight, row.right) << label;
    EXPECT_EQ(f.program.Tally.TallyWrong, row.wrong) << label;
    EXPECT_EQ(f.program.Tally.TallyBlitzCount, row.count) << label;
    // The blitz never enters the totals.
    EXPECT_EQ(f.program.Tally.TotalQuestions, 0u) << label;
    EXPECT_EQ(f.program.Tally.TotalRight, 0u) << label;
  }
}

class ListTopicsTest : public ::testing::Test {
 protected:
  ListTopicsTest()
      : bank({Utf8ToCp1251("Баланс"), "Assets", Utf8ToCp1251("Счета")}), f(bank.Path()) {
    for (int t = 1; t <= 3; ++t) f.program.Topics[t].QuestCount = 2;
    f.program.Settings.QuestionCount = 5;
  }

  TempBank bank;
  ProgramFixture f;
};

TEST_F(ListTopicsTest, TrainerModeListsEveryTopicWithItsMark) {
  f.answers().Add(-1, 1, 1, 1);
  f.answers().Add(-1, 1, 2, 2);
  f.answers().Add(-1, 3, 1, 101);
  const std::vector<std::string> lines = ListTopics(f.program, true);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "  T+  " + Utf8ToCp1251("Баланс"));
  EXPECT_EQ(lines[1], "        Assets");
  EXPECT_EQ(lines[2], "  K    " + Utf8ToCp1251("Счета"));
  EXPECT_EQ(f.program.Topics[3].Status, tsControlOpen);
  EXPECT_EQ(f.program.Tally.TallyRight, 0);
  EXPECT_EQ(f.program.Tally.TallyWrong, 0);
}

TEST_F(ListTopicsTest, FinalControlAddsTheBlitzLine) {
  f.program.Settings.Quiz = QuizMode::FinalControl;
  f.persons().UpdateScores(0, 5, 5, 2, true);
  const std::vector<std::string> lines = ListTopics(f.program, true);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[3], "  K+  " + Utf8ToCp1251("БЛИЦ-ОПРОС по всем темам"));
  EXPECT_EQ(f.program.Topics[4].QuestCount, 5);
  EXPECT_EQ(f.program.Topics[4].Status, tsControlDone);
}

TEST_F(ListTopicsTest, WithoutFillOnlyTheHeadersAreRead) {
  f.program.Settings.Quiz = QuizMode::FinalControl;
  f.answers().Add(-1, 2, 1, 1);
  f.program.Tally.TallyRight = 9;
  EXPECT_TRUE(ListTopics(f.program, false).empty());
  EXPECT_EQ(f.program.Settings.TopicCount, 3);
  EXPECT_EQ(f.program.Topics[2].Status, tsEmpty);
  EXPECT_EQ(f.program.Tally.TallyRight, 0);
}

}  // namespace
}  // namespace trivek
