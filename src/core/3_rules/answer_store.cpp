// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/3_rules/answer_store.h"

namespace trivek {

std::uint32_t AnswerStore::KeyOf(std::int16_t personId, std::uint8_t topic, std::uint8_t question) {
  return static_cast<std::uint32_t>(static_cast<std::uint16_t>(personId)) << 16 |
         static_cast<std::uint32_t>(topic) << 8 | question;
}

void AnswerStore::Add(std::int16_t personId, std::uint8_t topic, std::uint8_t question,
                      std::int16_t result) {
  answers_.emplace_back(personId, topic, question, result);
  // emplace keeps an existing entry: the earliest record wins.
  earliest_.emplace(KeyOf(personId, topic, question), result);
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
}

}  // namespace trivek
