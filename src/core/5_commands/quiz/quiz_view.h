#pragma once

#include <string>
#include <vector>

#include "core/5_commands/quiz/question_screen.h"

namespace trivek {

// What the quiz driver needs of the screen. Texts are Windows-1251.
class IQuizView {
 public:
  virtual ~IQuizView() = default;
  // Shows TQuestForm modally with `screen` and returns when it has closed. The driver has
  // already reset QuizCommand (quest_form::FormShow); the form's buttons and its closing call
  // the quest_form handlers, which leave QuizCommand and QuizPhase for the driver to read.
  virtual void ShowQuestionScreen(const TQuestionScreen& screen) = 0;
  // The selected position of AnswsLB (0..3) after the screen closed.
  virtual int SelectedAnswer() const = 0;
  // A warning message box with one OK button; returns when it is closed.
  virtual void ShowWarning(const std::string& text) = 0;
  // TTaskResForm modally, its TaskResMemo holding `lines`; returns when it is closed.
  virtual void ShowSummary(const std::vector<std::string>& lines) = 0;
  // The system's standard beep.
  virtual void Beep() = 0;
};

}  // namespace trivek
