// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/3_rules/answers_base.h"

namespace trivek {

std::uint32_t TAnswersBase::KeyOf(std::int16_t personId, std::uint8_t topic,
                                  std::uint8_t question) {
  return static_cast<std::uint32_t>(static_cast<std::uint16_t>(personId)) << 16 |
         static_cast<std::uint32_t>(topic) << 8 | question;
}

void TAnswersBase::Add(std::int16_t personId, std::uint8_t topic, std::uint8_t question,
                       std::int16_t result) {
  answers_.emplace_back(personId, topic, question, result);
  // emplace keeps an existing entry: the earliest record wins.
  earliest_.emplace(KeyOf(personId, topic, question), result);
}

std::int16_t TAnswersBase::GetResult(std::int16_t personId, std::uint8_t topic,
                                     std::uint8_t question) const {
  const auto found = earliest_.find(KeyOf(personId, topic, question));
  return found == earliest_.end() ? NoResult : found->second;
}

void TAnswersBase::DeleteAnswers(std::int16_t personId, std::uint8_t topic) {
  const auto matches = [&](const TAnswer& answer) {
    return answer.PersonId == personId && (topic == 0 || answer.Topic == topic);
  };
  // Every record sharing a key with a removed one goes too, so the other keys stay right.
  for (const TAnswer& answer : answers_) {
    if (matches(answer)) earliest_.erase(KeyOf(answer.PersonId, answer.Topic, answer.Question));
  }
  std::erase_if(answers_, matches);
}

}  // namespace trivek
