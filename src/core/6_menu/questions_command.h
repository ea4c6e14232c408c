// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "core/1_base/modal_result.h"
#include "core/4_program/program_state.h"
#include "core/5_commands/quiz/quiz_view.h"

namespace trivek {

// The topic chooser (TopicChooserDialog), as the Questions command sees it.
class ITopicChooserView {
 public:
  virtual ~ITopicChooserView() = default;
  // Shows the chooser modally with `lines` (Windows-1251); returns how it closed.
  virtual DialogResult ShowChooser(const std::vector<std::string>& lines) = 0;
  // The selected line (-1 for none) and its text (Windows-1251), after the chooser closed.
  virtual int SelectedLine() const = 0;
  virtual std::string SelectedLineText() const = 0;
  // Takes the chooser off the screen while a quiz runs.
  virtual void HideChooser() = 0;
};

// Whether the topic chooser may close with `result`. OK without a line to run (a bank without
// topics) keeps it open.
bool ChooserMayClose(DialogResult result, int selectedLine);

// The Questions menu command: the chooser, with its lines tallied afresh each time, runs the
// quiz of the chosen line until it is closed otherwise than with OK; then the current
// learner's score is stored (ShowResults in score mode), also when no quiz ran.
void RunQuestionsCommand(ProgramState& program, ITopicChooserView& chooser, IQuizView& quiz);

}  // namespace trivek
