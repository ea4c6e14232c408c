// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/5_commands/shell/exit_question.h"

#include "core/1_base/cp1251.h"
#include "core/4_program/program_state.h"

namespace trivek {

bool ExitLosesResults(const ProgramState& program) {
  if (program.Answers && !program.Answers->Answers().empty()) return true;
  if (!program.Persons) return false;
  for (const Learner& person : program.Persons->Persons()) {
    if (person.BlitzAnswered > 0) return true;
  }
  return false;
}

bool ExitLosesIndividualResults(const ProgramState& program) {
  if (program.Answers) {
    for (const RecordedAnswer& answer : program.Answers->Answers()) {
      if (answer.PersonId == IndividualId) return true;
    }
  }
  return program.Persons && !program.Persons->Persons().empty() &&
         program.Persons->Persons().front().BlitzAnswered > 0;
}

std::string ExitQuestion() {
  return Utf8ToCp1251("Завершить работу? Результаты опроса будут потеряны.");
}

}  // namespace trivek
