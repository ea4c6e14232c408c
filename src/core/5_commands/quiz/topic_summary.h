// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "core/3_rules/quiz_run.h"
#include "core/4_program/program_state.h"
#include "core/5_commands/quiz/quiz_view.h"

namespace trivek {

// The twelve lines of TopicSummaryDialog's memo for a quiz that reports `count` answers and did or
// did not run to its end.
std::vector<std::string> SummaryLines(const ProgramState& program, const QuizRun& run, int count,
                                      bool completed);

// Shows the topic summary through the view.
void ShowSummary(const ProgramState& program, const QuizRun& run, IQuizView& view, int count,
                 bool completed);

}  // namespace trivek
