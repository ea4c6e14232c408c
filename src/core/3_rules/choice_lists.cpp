// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/3_rules/choice_lists.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "core/1_base/cp1251.h"

namespace trivek {

void SortChoiceLines(std::vector<std::string>& lines, std::vector<std::uint8_t>& scores,
                     ListOrder order, std::vector<std::string>* companions) {
  scores.resize(lines.size(), 0);
  if (companions && companions->size() != lines.size()) companions = nullptr;
  // Positions sorted stably, then the lines, scores and companions moved to them in one pass.
  std::vector<std::size_t> positions(lines.size());
  std::iota(positions.begin(), positions.end(), std::size_t{0});
  if (order == ListOrder::ByScore) {
    std::stable_sort(positions.begin(), positions.end(),
                     [&](std::size_t a, std::size_t b) { return scores[a] > scores[b]; });
  } else {
    std::stable_sort(positions.begin(), positions.end(), [&](std::size_t a, std::size_t b) {
      return CompareBytes(lines[a], lines[b]) < 0;
    });
  }
  const auto arrange = [&positions](auto& items) {
    std::remove_reference_t<decltype(items)> sorted;
    sorted.reserve(items.size());
    for (const std::size_t k : positions) sorted.push_back(std::move(items[k]));
    items = std::move(sorted);
  };
  arrange(lines);
  arrange(scores);
  if (companions) arrange(*companions);
}

}  // namespace trivek
