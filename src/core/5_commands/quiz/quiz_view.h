// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "core/5_commands/quiz/question_screen.h"

namespace trivek {

// How the learner left the question screen: the command of the button that closed it (None for
// the close box, the system menu, or the program ending under it) and the selected line of the
// alternatives (0..3; -1 for none) at that moment.
struct QuestionAnswer {
  QuizCommand Command = QuizCommand::None;
  int SelectedLine = -1;
};

// What the quiz driver needs of the screen. Texts are Windows-1251.
class IQuizView {
 public:
  virtual ~IQuizView() = default;
  // Shows QuestionDialog modally with `screen` and returns, once it has closed, what the learner
  // did. The form writes nothing: the driver applies the command (question_screen::Apply).
  virtual QuestionAnswer ShowQuestionScreen(const QuestionScreen& screen) = 0;
  // A warning message box with one OK button; returns when it is closed.
  virtual void ShowWarning(const std::string& text) = 0;
  // The topic summary (TopicSummaryDialog) modally, holding `lines`; returns when it is closed.
  virtual void ShowSummary(const std::vector<std::string>& lines) = 0;
  // The system's standard beep.
  virtual void Beep() = 0;
  // The quiz is over, however it ended (an error of the bank included): a screen left up
  // between its questions goes now. Nothing to do for a view that leaves nothing up.
  virtual void QuizEnded() {}
};

}  // namespace trivek
