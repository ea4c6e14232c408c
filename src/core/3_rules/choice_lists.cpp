#include "core/3_rules/choice_lists.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "core/1_base/cp1251.h"

namespace trivek {

void SortChoiceLines(std::vector<std::string>& lines, std::vector<std::uint8_t>& scores,
                     bool byScore) {
  scores.resize(lines.size(), 0);
  // Positions sorted stably, then the lines and scores moved to them in one pass.
  std::vector<std::size_t> order(lines.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  if (byScore) {
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return scores[a] > scores[b]; });
  } else {
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      return CompareBytes(lines[a], lines[b]) < 0;
    });
  }
  std::vector<std::string> sortedLines;
  std::vector<std::uint8_t> sortedScores;
  sortedLines.reserve(lines.size());
  sortedScores.reserve(lines.size());
  for (const std::size_t k : order) {
    sortedLines.push_back(std::move(lines[k]));
    sortedScores.push_back(scores[k]);
  }
  lines = std::move(sortedLines);
  scores = std::move(sortedScores);
}

}  // namespace trivek
