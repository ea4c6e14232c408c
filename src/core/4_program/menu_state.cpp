// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/4_program/menu_state.h"

namespace trivek {

namespace {

void SetBookAndControl(TMenuState& menu, bool on) {
  menu.MBook = on;
  menu.MControl = on;
}

void SetQuestionsAndClear(TMenuState& menu, bool on) {
  menu.MQuestions = on;
  menu.MClear = on;
}

}  // namespace

void ApplyMenuEvent(TMenuState& menu, TMenuEvent event, const TMenuConditions& c) {
  switch (event) {
    case TMenuEvent::MainWindowCreated:
      if (c.Mode == LearnerMode::Individual && c.SaveChanges) menu.MUsers = false;
      break;
    case TMenuEvent::MainWindowShown:
      if (c.Mode == LearnerMode::Group) {
        SetBookAndControl(menu, false);
        SetQuestionsAndClear(menu, true);
      }
      break;
    case TMenuEvent::OptionsConfirmed:
      if (c.ChosenMode == LearnerMode::Individual) {
        menu.MUsers = false;
        SetBookAndControl(menu, true);
        SetQuestionsAndClear(menu, true);
      } else {
        menu.MUsers = true;
        if (!c.HasCurrent) SetBookAndControl(menu, false);
      }
      break;
    case TMenuEvent::TeacherChoseLearner:
      if (c.Mode == LearnerMode::Group) {
        SetBookAndControl(menu, true);
        SetQuestionsAndClear(menu, false);
      }
      break;
    case TMenuEvent::RegistrationAccepted:
      SetBookAndControl(menu, true);
      SetQuestionsAndClear(menu, true);
      break;
    case TMenuEvent::DeletionFlowEnded:
      if (c.LostCurrent) SetBookAndControl(menu, false);
      break;
  }
}

}  // namespace trivek
