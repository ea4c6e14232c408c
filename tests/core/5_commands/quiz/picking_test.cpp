// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/5_commands/quiz/picking.h"

#include <gtest/gtest.h>

#include <set>

#include "quiz_test_support.h"

namespace trivek {
namespace {

using quiz_test::FakeClock;

class PickingTest : public ::testing::Test {
 protected:
  FakeClock clock;
  ProgramState program{clock};
};

TEST_F(PickingTest, RandomBelowFollowsTheGeneratorFromSeedZero) {
  // seed' = seed * 134775813 + 1 mod 2^32; the draw is floor(seed' * n / 2^32).
  const std::uint16_t expected[] = {0, 3, 86, 20, 27, 67};
  for (const std::uint16_t draw : expected) EXPECT_EQ(RandomBelow(program, 100), draw);
  EXPECT_EQ(program.RandomSeed, 2884733762u);
}

TEST_F(PickingTest, RandomBelowZeroGivesZeroAndStillAdvances) {
  EXPECT_EQ(RandomBelow(program, 0), 0);
  EXPECT_EQ(program.RandomSeed, 1u);
}

TEST(NudgeBySeconds, MovesForwardUpToTwentyAndBackwardFromForty) {
  struct Row {
    int r, n, seconds, expected;
  } rows[] = {
      {3, 5, 0, 4},  {3, 5, 20, 4}, {5, 5, 20, 1},  // forward, n wraps to 1
      {3, 5, 21, 3}, {3, 5, 39, 3}, {5, 5, 30, 5},  // unchanged
      {3, 5, 40, 2}, {3, 5, 59, 2}, {1, 5, 40, 5},  // backward, 1 wraps to n
      {1, 1, 10, 1}, {1, 1, 50, 1},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(NudgeBySeconds(static_cast<std::uint8_t>(row.r), static_cast<std::uint8_t>(row.n),
                             row.seconds),
              row.expected)
        << row.r << " of " << row.n << " at " << row.seconds;
  }
}

TEST_F(PickingTest, RandomStepNudgesTheDrawByTheClockSeconds) {
  // From seed 0, RandomBelow(5) first gives 0, so the raw step is 1.
  struct Row {
    int seconds, expected;
  } rows[] = {{20, 2}, {21, 1}, {39, 1}, {40, 5}};
  for (const Row& row : rows) {
    program.RandomSeed = 0;
    clock.SetSeconds(row.seconds);
    EXPECT_EQ(RandomStep(program, 5), row.expected) << row.seconds;
  }
}

TEST_F(PickingTest, RandomStepOfOneIsAlwaysOne) {
  for (int seconds : {0, 20, 30, 45, 59}) {
    clock.SetSeconds(seconds);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(RandomStep(program, 1), 1);
  }
}

TEST_F(PickingTest, RandomStepStaysWithinOneToN) {
  for (int seconds : {5, 30, 50}) {
    clock.SetSeconds(seconds);
    for (int i = 0; i < 500; ++i) {
      const int r = RandomStep(program, 4);
      EXPECT_GE(r, 1);
      EXPECT_LE(r, 4);
    }
  }
}

AskedQuestions UsedOf(std::initializer_list<int> questions) {
  AskedQuestions used{};
  for (int q : questions) used[static_cast<std::size_t>(q)] = true;
  return used;
}

TEST(FindFreeQuestion, SettlesOnTheNeighbourTheSecondDrawPrefers) {
  struct Row {
    std::initializer_list<int> used;
    int q, d, expected;
  } rows[] = {
      {{2, 3}, 3, 1, 1},           // lowest free below q wins over the one above
      {{2, 3}, 3, 2, 5},           // highest free above q
      {{1, 2, 3}, 2, 1, 4},        // nothing free below: lowest free above
      {{1, 2, 3}, 2, 2, 5},        // highest free above
      {{3, 4, 5}, 5, 2, 2},        // nothing free above: highest free below
      {{1, 2, 3, 4, 5}, 4, 1, 4},  // nothing free at all: q itself
      {{2}, 3, 1, 3},              // q free: q
  };
  for (const Row& row : rows) {
    EXPECT_EQ(FindFreeQuestion(5, UsedOf(row.used), static_cast<std::uint8_t>(row.q),
                               static_cast<std::uint8_t>(row.d)),
              row.expected)
        << "q " << row.q << " d " << row.d;
  }
}

// A seed whose next two RandomBelow draws are (first, second), with the seconds at 30 so that
// RandomStep adds nothing of its own.
std::uint32_t SeedGiving(ProgramState& program, int n, int first, int second) {
  for (std::uint32_t seed = 0;; ++seed) {
    program.RandomSeed = seed;
    const int a = RandomBelow(program, static_cast<std::uint16_t>(n)) + 1;
    const int b = RandomBelow(program, 2) + 1;
    if (a == first && b == second) return seed;
  }
}

TEST_F(PickingTest, PickQuestionDrawsAgainOnATakenQuestion) {
  clock.SetSeconds(30);
  struct Row {
    std::initializer_list<int> used;
    int first, d, expected;
  } rows[] = {{{2, 3}, 3, 1, 1}, {{2, 3}, 3, 2, 5}, {{1, 2, 3}, 2, 1, 4}, {{1, 2, 3}, 2, 2, 5}};
  for (const Row& row : rows) {
    program.RandomSeed = SeedGiving(program, 5, row.first, row.d);
    AskedQuestions used = UsedOf(row.used);
    EXPECT_EQ(PickQuestion(program, 5, used), row.expected) << row.first << " d " << row.d;
    EXPECT_TRUE(used[static_cast<std::size_t>(row.expected)]);
  }
}

TEST_F(PickingTest, PickQuestionTakesAFreeFirstDrawWithOneDraw) {
  clock.SetSeconds(30);
  AskedQuestions used{};
  EXPECT_EQ(PickQuestion(program, 5, used), 1);  // RandomBelow(5) from seed 0 gives 0
  EXPECT_EQ(program.RandomSeed, 1u);
  EXPECT_EQ(used, UsedOf({1}));
}

TEST_F(PickingTest, PickQuestionGivesEveryQuestionOnce) {
  for (int n = 1; n <= 20; ++n) {
    for (int seconds : {10, 30, 50}) {
      clock.SetSeconds(seconds);
      AskedQuestions used{};
      std::set<int> seen;
      for (int i = 0; i < n; ++i)
        seen.insert(PickQuestion(program, static_cast<std::uint8_t>(n), used));
      EXPECT_EQ(seen.size(), static_cast<std::size_t>(n)) << n;
      EXPECT_EQ(*seen.begin(), 1);
      EXPECT_EQ(*seen.rbegin(), n);
    }
  }
}

TEST_F(PickingTest, SameCallsAtTheSameSecondsPickTheSameQuestions) {
  FakeClock otherClock;
  ProgramState other{otherClock};
  AskedQuestions used{}, otherUsed{};
  for (int i = 0; i < 12; ++i) {
    const int seconds = (i * 17) % 60;
    clock.SetSeconds(seconds);
    otherClock.SetSeconds(seconds);
    EXPECT_EQ(PickQuestion(program, 12, used), PickQuestion(other, 12, otherUsed));
    EXPECT_EQ(RandomStep(program, 4), RandomStep(other, 4));
  }
}

class BlitzPickingTest : public PickingTest {
 protected:
  void SetUp() override {
    const int counts[] = {3, 1, 5, 2};
    program.Settings.TopicCount = 4;
    for (int t = 1; t <= 4; ++t)
      program.Topics[t].QuestCount = static_cast<std::uint8_t>(counts[t - 1]);
  }
};

TEST_F(BlitzPickingTest, DrawsEveryPairOfTheBankOnceAndRecordsIt) {
  ASSERT_EQ(BankQuestionCount(program), 11);
  for (int seconds : {10, 30, 50}) {
    clock.SetSeconds(seconds);
    PickedBlitzQuestions picks{};
    std::set<std::pair<int, int>> seen;
    for (int step = 1; step <= 11; ++step) {
      const BlitzPick pick = PickBlitzQuestion(program, step, picks);
      ASSERT_GE(pick.Topic, 1);
      ASSERT_LE(pick.Topic, 4);
      ASSERT_GE(pick.Question, 1);
      ASSERT_LE(pick.Question, program.Topics[pick.Topic].QuestCount);
      EXPECT_EQ(picks[static_cast<std::size_t>(step)], pick);
      seen.insert({pick.Topic, pick.Question});
    }
    EXPECT_EQ(seen.size(), 11u);
  }
}

TEST_F(BlitzPickingTest, RefusesToDrawWhenTheBankIsUsedUp) {
  PickedBlitzQuestions picks{};
  for (int step = 1; step <= 11; ++step) PickBlitzQuestion(program, step, picks);
  EXPECT_THROW(PickBlitzQuestion(program, 12, picks), std::logic_error);
  EXPECT_THROW(PickBlitzQuestion(program, 0, picks), std::logic_error);
  EXPECT_THROW(PickBlitzQuestion(program, 21, picks), std::logic_error);
}

TEST_F(BlitzPickingTest, DrawsTopicThenQuestion) {
  clock.SetSeconds(30);
  ProgramState reference{clock};
  const int topic = RandomStep(reference, 4);
  const int question = RandomStep(reference, program.Topics[topic].QuestCount);
  PickedBlitzQuestions picks{};
  const BlitzPick pick = PickBlitzQuestion(program, 1, picks);
  EXPECT_EQ(pick.Topic, topic);
  EXPECT_EQ(pick.Question, question);
  EXPECT_EQ(program.RandomSeed, reference.RandomSeed);
}

}  // namespace
}  // namespace trivek
