// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace trivek {

// Result codes: the bank number 1..4 of the chosen alternative (RightResult, the bank's first,
// is right), plus FinalControlOffset when given in the final control; NoResult when nothing is
// recorded.
inline constexpr std::int16_t RightResult = 1;
inline constexpr std::int16_t NoResult = -1;
inline constexpr std::int16_t FinalControlOffset = 100;

class RecordedAnswer {
 public:
  RecordedAnswer(std::int16_t personId, std::uint8_t topic, std::uint8_t question,
                 std::int16_t result)
      : PersonId(personId), Topic(topic), Question(question), Result(result) {}

  std::int16_t PersonId;
  std::uint8_t Topic;
  std::uint8_t Question;
  std::int16_t Result;
};

// What the earliest records of one learner's topic say: bit q stands for question q
// (1..AnswerStore::SummaryQuestions). Right and Control answers are Answered ones.
struct TopicAnswers {
  std::uint64_t Answered = 0;  // the result names an alternative (it is not NoResult)
  std::uint64_t Right = 0;     // ... the right one
  std::uint64_t Control = 0;   // given in the final control
};

// Every answer of every learner to a topic question, in the order recorded. Readers see the
// earliest record of a learner, topic and question.
class AnswerStore {
 public:
  // Questions a TopicAnswers covers; a topic never has more than 20.
  static constexpr int SummaryQuestions = 63;

  void Add(std::int16_t personId, std::uint8_t topic, std::uint8_t question, std::int16_t result);
  std::int16_t GetResult(std::int16_t personId, std::uint8_t topic, std::uint8_t question) const;
  // Topic 0 removes the learner's answers of all topics.
  void DeleteAnswers(std::int16_t personId, std::uint8_t topic);

  // The learner's topic as GetResult gives it for questions 1..SummaryQuestions, kept up to
  // date by Add and DeleteAnswers so that a tally costs the same however full the store is.
  TopicAnswers Summary(std::int16_t personId, std::uint8_t topic) const;

  const std::vector<RecordedAnswer>& Answers() const { return answers_; }

 private:
  TopicAnswers& SummaryToWrite(std::int16_t personId, std::uint8_t topic);
  static std::uint32_t KeyOf(std::int16_t personId, std::uint8_t topic, std::uint8_t question);

  std::vector<RecordedAnswer> answers_;
  // Result of the earliest record of each (learner, topic, question), so a lookup does not
  // grow with the store.
  std::unordered_map<std::uint32_t, std::int16_t> earliest_;

  // Summaries of registered ids (0..FlatIds - 1) by id and topic, in vectors grown on demand;
  // any other id (a foreign results file may hold one) by its key with question 0.
  static constexpr int FlatIds = 256;
  std::vector<std::vector<TopicAnswers>> byLearner_;
  std::unordered_map<std::uint32_t, TopicAnswers> otherIds_;
};

}  // namespace trivek
