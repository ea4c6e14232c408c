// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/5_commands/results/clearing.h"

#include "core/1_base/cp1251.h"
#include "core/4_program/topic_status.h"
#include "core/5_commands/results/results.h"

namespace trivek {

namespace {

void ClearBlitzCounters(LearnerRegister& persons) {
  persons.UpdateScores(0, 0, 0, 0, true);
}

// The clearing dialog's closing: only OK clears.
void ClearIfConfirmed(ProgramState& program, DialogResult modalResult) {
  if (modalResult != mrOk) return;
  LearnerRegister& persons = *program.Persons;
  const std::int16_t learner = persons.CurrentId();
  if (program.ClearTopic == 0) {
    program.Answers->DeleteAnswers(learner, 0);
    persons.UpdateScores(0, 0, 0, 0, false);
    ClearBlitzCounters(persons);
  } else if (program.ClearTopic <= program.ClearLimit) {
    program.Answers->DeleteAnswers(learner, program.ClearTopic);
  } else {
    ClearBlitzCounters(persons);
  }
}

}  // namespace

std::string ClearingQuestion(std::uint8_t clearTopic) {
  if (clearTopic == 0) return Utf8ToCp1251("по всем темам?");
  return Utf8ToCp1251("по теме ") + std::to_string(clearTopic) + "?";
}

DialogResult AskToClear(ProgramState& program, std::uint8_t topic, std::uint8_t limit,
                        IClearView& view) {
  program.ClearTopic = topic;
  program.ClearLimit = limit;
  const DialogResult result = view.ShowClearDialog(ClearingQuestion(program.ClearTopic));
  ClearIfConfirmed(program, result);
  return result;
}

void ClearFromChooser(ProgramState& program, IChooserClearView& chooser, IClearView& clear) {
  const int line = chooser.SelectedLine();
  chooser.HideChooser();
  try {
    const auto entry = static_cast<std::uint8_t>(line < 0 ? 0 : line + 1);
    AskToClear(program, entry, program.Settings.TopicCount, clear);
    ShowResults(program, ResultsMode::Score);
    chooser.SetLines(ListTopics(program, true));
  } catch (...) {
    chooser.ShowChooserAgain();
    throw;
  }
  chooser.ShowChooserAgain();
}

void RunClearCommand(ProgramState& program, IClearView& clear, IChooserClearView& chooser) {
  AskToClear(program, 0, 0, clear);
  chooser.SetLines(ListTopics(program, true));
}

}  // namespace trivek
