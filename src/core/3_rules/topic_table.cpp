// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/3_rules/topic_table.h"

#include <stdexcept>

namespace trivek {

TopicEntry& TopicTable::operator[](int t) {
  if (t < 1 || t > TopicTableSize) throw std::out_of_range("topic entry out of range");
  return entries_[static_cast<std::size_t>(t - 1)];
}

const TopicEntry& TopicTable::operator[](int t) const {
  if (t < 1 || t > TopicTableSize) throw std::out_of_range("topic entry out of range");
  return entries_[static_cast<std::size_t>(t - 1)];
}

}  // namespace trivek
