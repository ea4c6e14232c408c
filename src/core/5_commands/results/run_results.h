// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "core/1_base/clock.h"
#include "core/3_rules/results_file.h"
#include "core/4_program/program_state.h"

namespace trivek {

// What this run's results file holds: every registered learner's answers in the store, in the
// order recorded, and each learner's blitz. A record keeps the time it was first written, so a
// file written again after the next quiz dates the earlier answers as before. Only names,
// groups and results are written; the individual learner is nobody's name and is left out.
class RunResults {
 public:
  // `titles` are the bank's topic titles, topic 1 first.
  std::vector<ResultRecord> Records(const ProgramState& program,
                                    const std::vector<std::string>& titles, DateTime now);

 private:
  // Learner name, group, topic, question, result, and which repetition of these it is.
  using AnswerKey = std::tuple<std::string, std::string, int, int, int, int>;
  std::map<AnswerKey, DateTime> firstWritten_;
  struct BlitzSeen {
    BlitzCounters Counters;
    DateTime Time{};
  };
  std::map<std::pair<std::string, std::string>, BlitzSeen> blitz_;
};

}  // namespace trivek
