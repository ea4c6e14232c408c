// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

namespace trivek {

// Entry numbers run 1..20; entry TopicCount + 1 is the blitz quiz over all topics.
inline constexpr int TopicTableSize = 20;

struct TopicEntry {
  std::int32_t Offset = 0;      // start of the topic's question data in the bank
  std::uint8_t QuestCount = 0;  // questions of the topic; blitz entry: the blitz size
  std::uint8_t Status = 0;      // TopicStatus for the current learner
};

class TopicTable {
 public:
  // Entry t, 1..20. Numbers outside that range are a programming error and throw.
  TopicEntry& operator[](int t);
  const TopicEntry& operator[](int t) const;

 private:
  std::array<TopicEntry, TopicTableSize> entries_{};
};

}  // namespace trivek
