// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/3_rules/quiz_run.h"

namespace trivek {

std::int16_t JudgeAnswer(int rightPos, int chosen, QuizMode mode) {
  std::int16_t result = RightResult;
  if (chosen != rightPos) {
    // The list shows the bank's first alternative at rightPos and the one from rightPos at 0.
    result = static_cast<std::int16_t>(chosen == 0 ? rightPos + 1 : chosen + 1);
  }
  if (mode == QuizMode::FinalControl) return static_cast<std::int16_t>(result + FinalControlOffset);
  return result;
}

bool IsRightResult(std::int16_t code) {
  return code == RightResult || code == RightResult + FinalControlOffset;
}

}  // namespace trivek
