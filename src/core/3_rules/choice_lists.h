// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/1_base/settings.h"

namespace trivek {

// What the learner choice dialog and the teacher command share for the whole run.
struct ChoiceState {
  bool ChoosingGroup = true;  // true: the group pass; false: the name pass
  std::string ChosenGroup;    // at most NameLimit bytes; the name pass's filter
  std::string ChosenName;     // at most NameLimit bytes
  // The lines the dialog shows and, at each position, the group or name the line stands for.
  std::vector<std::string> ChoiceLines;
  std::vector<std::string> ChoiceKeys;
  // In the name pass, the group of the learner on each line as registered: the pass lists the
  // group's every spelling, so the chosen learner is found by its own.
  std::vector<std::string> ChoiceGroups;
};

// Sorts the choice lines together with the scores beside them: by ascending byte order, or by
// descending score. The sort is stable, so ties keep register order. Missing scores count as 0.
// `companions`, when given and as long as the lines, moves along.
void SortChoiceLines(std::vector<std::string>& lines, std::vector<std::uint8_t>& scores,
                     ListOrder order, std::vector<std::string>* companions = nullptr);

}  // namespace trivek
