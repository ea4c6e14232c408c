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

}  // namespace
}  // namespace trivek
