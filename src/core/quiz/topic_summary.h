#pragma once

#include <string>
#include <vector>

#include "core/quiz/quiz_run.h"
#include "core/quiz/quiz_view.h"
#include "core/shell/program.h"

namespace trivek {

// The twelve lines of TTaskResForm's memo for a quiz that reports `count` answers and did or
// did not run to its end.
std::vector<std::string> SummaryLines(const TProgram& program, const TQuizRun& run, int count,
                                      bool completed);

// Shows the topic summary through the view.
void ShowSummary(const TProgram& program, const TQuizRun& run, IQuizView& view, int count,
                 bool completed);

}  // namespace trivek
