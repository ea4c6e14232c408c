// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/4_program/menu_state.h"

namespace trivek {

namespace {

void SetTextbookAndControl(TMenuState& menu, bool on) {
  menu.Textbook = on;
  menu.Control = on;
}

void SetQuestionsAndClear(TMenuState& menu, bool on) {
  menu.Questions = on;
  menu.Clear = on;
}

}  // namespace

void ApplyMenuEvent(TMenuState& menu, TMenuEvent event, const TMenuConditions& c) {
  switch (event) {
    case TMenuEvent::MainWindowCreated:
      if (c.Mode == LearnerMode::Individual && c.SaveChanges) menu.Users = false;
      break;
    case TMenuEvent::MainWindowShown:
      if (c.Mode == LearnerMode::Group) {
        SetTextbookAndControl(menu, false);
        SetQuestionsAndClear(menu, true);
      }
      break;
    case TMenuEvent::OptionsConfirmed:
      if (c.ChosenMode == LearnerMode::Individual) {
        menu.Users = false;
        SetTextbookAndControl(menu, true);
        SetQuestionsAndClear(menu, true);
      } else {
        menu.Users = true;
        if (!c.HasCurrent) SetTextbookAndControl(menu, false);
      }
      break;
    case TMenuEvent::TeacherChoseLearner:
      if (c.Mode == LearnerMode::Group) {
        SetTextbookAndControl(menu, true);
        SetQuestionsAndClear(menu, false);
      }
      break;
    case TMenuEvent::RegistrationAccepted:
      SetTextbookAndControl(menu, true);
      SetQuestionsAndClear(menu, true);
      break;
    case TMenuEvent::DeletionFlowEnded:
      if (c.LostCurrent) SetTextbookAndControl(menu, false);
      break;
  }
}

}  // namespace trivek
