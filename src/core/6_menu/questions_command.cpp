// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/6_menu/questions_command.h"

#include "core/4_program/topic_status.h"
#include "core/5_commands/quiz/quiz_driver.h"
#include "core/5_commands/results/results.h"

namespace trivek {

bool ChooserMayClose(DialogResult result, int selectedLine) {
  return result != mrOk || selectedLine >= 0;
}

void RunQuestionsCommand(ProgramState& program, ITopicChooserView& chooser, IQuizView& quiz) {
  while (chooser.ShowChooser(ListTopics(program, true)) == mrOk) {
    chooser.HideChooser();
    RunQuiz(program, quiz, chooser.SelectedLine(), chooser.SelectedLineText());
  }
  ShowResults(program, ResultsMode::Score);
}

}  // namespace trivek
