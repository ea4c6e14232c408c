// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/3_rules/answer_store.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace trivek {
namespace {

using Key = std::tuple<int, int, int>;  // learner, topic, question

std::vector<Key> KeysOf(const AnswerStore& store) {
  std::vector<Key> keys;
  for (const RecordedAnswer& a : store.Answers())
    keys.emplace_back(a.PersonId, a.Topic, a.Question);
  return keys;
}

TEST(AnswerStore, EmptyStoreHasNoResult) {
  const AnswerStore store;
  EXPECT_EQ(store.GetResult(-1, 1, 1), NoResult);
  EXPECT_EQ(store.GetResult(1, 0, 0), NoResult);
}

TEST(AnswerStore, LooksUpByLearnerTopicAndQuestion) {
  AnswerStore store;
  store.Add(1, 2, 3, 4);
  store.Add(-1, 2, 3, 101);
  store.Add(1, 3, 2, 102);
  struct Row {
    std::int16_t learner;
    std::uint8_t topic, question;
    std::int16_t result;
  } rows[] = {
      {1, 2, 3, 4},    {-1, 2, 3, 101}, {1, 3, 2, 102},  // each record by its own key
      {2, 2, 3, -1},   {1, 3, 3, -1},   {1, 2, 2, -1},   // one field off: nothing
      {255, 2, 3, -1},                                   // id 255 is not -1 as 16 bits
  };
  for (const Row& row : rows) {
    EXPECT_EQ(store.GetResult(row.learner, row.topic, row.question), row.result)
        << row.learner << " " << int{row.topic} << " " << int{row.question};
  }
}

TEST(AnswerStore, TheEarliestRecordWins) {
  AnswerStore store;
  store.Add(1, 1, 1, 102);
  store.Add(1, 1, 1, 101);
  EXPECT_EQ(store.GetResult(1, 1, 1), 102);
  EXPECT_EQ(store.Answers().size(), 2u);
}

TEST(AnswerStore, DeleteAnswersByTopicAndForAllTopics) {
  struct Row {
    std::int16_t learner;
    std::uint8_t topic;
    std::vector<Key> remaining;
  } rows[] = {
      {1, 3, {{1, 1, 1}, {2, 3, 1}, {-1, 3, 1}, {1, 2, 1}}},
      {1, 0, {{2, 3, 1}, {-1, 3, 1}}},
      {-1, 0, {{1, 1, 1}, {1, 3, 1}, {2, 3, 1}, {1, 3, 2}, {1, 2, 1}}},
      {2, 1, {{1, 1, 1}, {1, 3, 1}, {2, 3, 1}, {-1, 3, 1}, {1, 3, 2}, {1, 2, 1}}},  // no match
  };
  for (const Row& row : rows) {
    AnswerStore store;
    store.Add(1, 1, 1, 1);
    store.Add(1, 3, 1, 2);
    store.Add(2, 3, 1, 1);
    store.Add(-1, 3, 1, 1);
    store.Add(1, 3, 2, 1);
    store.Add(1, 2, 1, 1);
    store.DeleteAnswers(row.learner, row.topic);
    EXPECT_EQ(KeysOf(store), row.remaining) << row.learner << " " << int{row.topic};
    // Lookups agree with what is left.
    for (const auto& [learner, topic, question] : row.remaining) {
      EXPECT_NE(
          store.GetResult(static_cast<std::int16_t>(learner), static_cast<std::uint8_t>(topic),
                          static_cast<std::uint8_t>(question)),
          NoResult);
    }
    if (row.topic != 0) {
      EXPECT_EQ(store.GetResult(row.learner, row.topic, 1), NoResult);
    }
  }
}

TEST(AnswerStore, AdjacentMatchesAreAllRemoved) {
  AnswerStore store;
  store.Add(5, 1, 1, 1);
  store.Add(5, 1, 2, 2);
  store.Add(5, 1, 3, 3);
  store.Add(6, 1, 1, 1);
  store.DeleteAnswers(5, 1);
  EXPECT_EQ(KeysOf(store), (std::vector<Key>{{6, 1, 1}}));

  store.DeleteAnswers(6, 0);
  EXPECT_TRUE(store.Answers().empty());
  store.DeleteAnswers(6, 0);  // an empty store is left alone
  EXPECT_TRUE(store.Answers().empty());
}

TEST(AnswerStore, AfterADeleteANewRecordIsTheEarliest) {
  AnswerStore store;
  store.Add(1, 1, 1, 102);
  store.Add(1, 1, 1, 103);
  store.DeleteAnswers(1, 1);
  EXPECT_EQ(store.GetResult(1, 1, 1), NoResult);
  store.Add(1, 1, 1, 1);
  EXPECT_EQ(store.GetResult(1, 1, 1), 1);
}

// A store's summaries hold, question by question, what its lookups give: a right answer, some
// other alternative, the final control.
TEST(AnswerStore, SummariesAgreeWithTheLookups) {
  struct Step {
    std::int16_t learner;
    std::uint8_t topic;
    int question;  // -1: DeleteAnswers(learner, topic)
    std::int16_t result;
  };
  struct Row {
    const char* what;
    std::vector<Step> steps;
  } rows[] = {
      {"a repeated key keeps its first result", {{1, 1, 1, 2}, {1, 1, 1, 1}, {1, 1, 2, 101}, {1, 1, 2, 3}}},
      {"a first record without a result hides the later ones", {{1, 1, 2, -1}, {1, 1, 2, 1}}},
      {"a topic deleted, then answered anew",
       {{1, 1, 1, 1}, {1, 1, 3, 104}, {1, 1, -1, 0}, {1, 1, 1, 102}, {1, 1, 1, 1}}},
      {"every topic deleted", {{1, 1, 1, 1}, {1, 2, 1, 101}, {1, 0, -1, 0}, {1, 2, 3, 1}}},
      {"question numbers at the ends",
       {{1, 1, 0, 1}, {1, 1, 63, 101}, {1, 1, 64, 1}, {1, 1, 255, 2}, {1, 1, 20, 100}}},
      {"ids and topics at the ends",
       {{0, 0, 1, 1}, {255, 255, 20, 100}, {-1, 3, 1, 1}, {256, 3, 1, 2}, {256, 3, 2, 101},
        {-32768, 255, 1, 199}, {32767, 3, 4, 4}, {256, 3, -1, 0}, {256, 3, 5, 1}}},
      {"odd codes", {{2, 1, 1, 0}, {2, 1, 2, 99}, {2, 1, 3, 100}, {2, 1, 4, 199}, {2, 1, 5, -5},
                     {2, 1, 6, 32767}, {2, 1, 7, 101}}},
      {"another learner's and topic's deletes leave them",
       {{1, 1, 1, 1}, {1, 2, 1, 102}, {2, 1, -1, 0}, {1, 3, -1, 0}, {-1, 0, -1, 0}}},
  };
  const std::int16_t learners[] = {0, 1, 2, 255, 256, -1, 32767, -32768};
  const std::uint8_t topics[] = {0, 1, 2, 3, 255};
  for (const Row& row : rows) {
    AnswerStore store;
    for (const Step& step : row.steps) {
      if (step.question < 0) {
        store.DeleteAnswers(step.learner, step.topic);
      } else {
        store.Add(step.learner, step.topic, static_cast<std::uint8_t>(step.question), step.result);
      }
    }
    for (const std::int16_t learner : learners) {
      for (const std::uint8_t topic : topics) {
        const TopicAnswers summary = store.Summary(learner, topic);
        EXPECT_EQ(summary.Answered & 1, 0u) << row.what;  // there is no question 0
        for (int q = 1; q <= AnswerStore::SummaryQuestions; ++q) {
          const std::int16_t result = store.GetResult(learner, topic, static_cast<std::uint8_t>(q));
          const bool control = result >= FinalControlOffset;
          const int alternative = control ? result - FinalControlOffset : result;
          const std::uint64_t bit = std::uint64_t{1} << q;
          const std::string where = std::string(row.what) + ": learner " +
                                    std::to_string(learner) + ", topic " + std::to_string(topic) +
                                    ", question " + std::to_string(q);
          EXPECT_EQ((summary.Answered & bit) != 0, result != NoResult) << where;
          EXPECT_EQ((summary.Right & bit) != 0, alternative == RightResult) << where;
          EXPECT_EQ((summary.Control & bit) != 0, control) << where;
        }
      }
    }
  }
}

}  // namespace
}  // namespace trivek
