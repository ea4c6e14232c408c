#include "core/3_rules/choice_lists.h"

#include <utility>

#include "core/1_base/cp1251.h"

namespace trivek {

namespace {

bool Swaps(const std::string& line, std::uint8_t score, const std::string& next,
           std::uint8_t nextScore, bool byScore) {
  return byScore ? nextScore > score : CompareBytes(line, next) > 0;
}

}  // namespace

void SortChoiceLines(std::vector<std::string>& lines, std::vector<std::uint8_t>& scores,
                     bool byScore) {
  scores.resize(lines.size(), 0);
  if (lines.empty()) return;
  bool swapped = true;
  while (swapped) {
    swapped = false;
    for (std::size_t j = 0; j + 1 < lines.size(); ++j) {
      if (Swaps(lines[j], scores[j], lines[j + 1], scores[j + 1], byScore)) {
        std::swap(lines[j], lines[j + 1]);
        std::swap(scores[j], scores[j + 1]);
        swapped = true;
      }
    }
  }
}

}  // namespace trivek
