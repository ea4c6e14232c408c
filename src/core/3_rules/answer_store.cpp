// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/3_rules/answer_store.h"

namespace trivek {

std::uint32_t AnswerStore::KeyOf(std::int16_t personId, std::uint8_t topic, std::uint8_t question) {
  return static_cast<std::uint32_t>(static_cast<std::uint16_t>(personId)) << 16 |
         static_cast<std::uint32_t>(topic) << 8 | question;
}

TopicAnswers& AnswerStore::SummaryToWrite(std::int16_t personId, std::uint8_t topic) {
  if (personId < 0 || personId >= FlatIds) return otherIds_[KeyOf(personId, topic, 0)];
  const auto id = static_cast<std::size_t>(personId);
  if (byLearner_.size() <= id) byLearner_.resize(id + 1);
  std::vector<TopicAnswers>& topics = byLearner_[id];
  if (topics.size() <= topic) topics.resize(std::size_t{topic} + 1);
  return topics[topic];
}

void AnswerStore::Add(std::int16_t personId, std::uint8_t topic, std::uint8_t question,
                      std::int16_t result) {
  answers_.emplace_back(personId, topic, question, result);
  // emplace keeps an existing entry: the earliest record wins.
  const bool earliest = earliest_.emplace(KeyOf(personId, topic, question), result).second;
  if (!earliest || question == 0 || question > SummaryQuestions || result == NoResult) return;
  TopicAnswers& summary = SummaryToWrite(personId, topic);
  const std::uint64_t bit = std::uint64_t{1} << question;
  summary.Answered |= bit;
  const bool control = result >= FinalControlOffset;
  if (control) summary.Control |= bit;
  if ((control ? result - FinalControlOffset : result) == RightResult) summary.Right |= bit;
}

TopicAnswers AnswerStore::Summary(std::int16_t personId, std::uint8_t topic) const {
  if (personId < 0 || personId >= FlatIds) {
    const auto found = otherIds_.find(KeyOf(personId, topic, 0));
    return found == otherIds_.end() ? TopicAnswers{} : found->second;
  }
  const auto id = static_cast<std::size_t>(personId);
  if (id >= byLearner_.size() || topic >= byLearner_[id].size()) return {};
  return byLearner_[id][topic];
}

std::int16_t AnswerStore::GetResult(std::int16_t personId, std::uint8_t topic,
                                    std::uint8_t question) const {
  const auto found = earliest_.find(KeyOf(personId, topic, question));
  return found == earliest_.end() ? NoResult : found->second;
}

void AnswerStore::DeleteAnswers(std::int16_t personId, std::uint8_t topic) {
  const auto matches = [&](const RecordedAnswer& answer) {
    return answer.PersonId == personId && (topic == 0 || answer.Topic == topic);
  };
  // Every record sharing a key with a removed one goes too, so the other keys stay right.
  for (const RecordedAnswer& answer : answers_) {
    if (matches(answer)) earliest_.erase(KeyOf(answer.PersonId, answer.Topic, answer.Question));
  }
  std::erase_if(answers_, matches);
  // Every record of these topics is gone, so are their summaries.
  std::erase_if(otherIds_, [&](const auto& entry) {
    return entry.first >> 16 == static_cast<std::uint16_t>(personId) &&
           (topic == 0 || (entry.first >> 8 & 0xFF) == topic);
  });
  if (personId < 0 || static_cast<std::size_t>(personId) >= byLearner_.size()) return;
  std::vector<TopicAnswers>& topics = byLearner_[static_cast<std::size_t>(personId)];
  if (topic == 0) {
    topics.clear();
  } else if (topic < topics.size()) {
    topics[topic] = {};
  }
}

}  // namespace trivek
