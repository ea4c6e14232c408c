// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace trivek {

struct ProgramState;

// Whether ending the program now loses results: results live in memory only, so any answer in
// the store, or a blitz quiz answered by any learner, is gone once the program ends.
bool ExitLosesResults(const ProgramState& program);

// The same when the registered learners' results are kept in the class's results folder: only
// the individual learner's are lost, since a results file holds names and groups.
bool ExitLosesIndividualResults(const ProgramState& program);

// The question asked before such an exit (Windows-1251).
std::string ExitQuestion();

}  // namespace trivek
