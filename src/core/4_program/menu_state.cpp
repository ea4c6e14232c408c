// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/4_program/menu_state.h"

namespace trivek {

namespace {

void SetTextbookAndControl(MenuState& menu, bool on) {
  menu.Textbook = on;
  menu.Control = on;
}

void SetQuestionsAndClear(MenuState& menu, bool on) {
  menu.Questions = on;
  menu.Clear = on;
}

}  // namespace

bool ClassResultsEnabled(LearnerMode mode) {
  return mode == LearnerMode::Group;
}

void ApplyMenuEvent(MenuState& menu, MenuEvent event, const MenuConditions& c) {
  switch (event) {
    case MenuEvent::MainWindowCreated:
      if (c.Mode == LearnerMode::Individual && c.SaveChanges) menu.Users = false;
      break;
    case MenuEvent::MainWindowShown:
      if (c.Mode == LearnerMode::Group) {
        SetTextbookAndControl(menu, false);
        SetQuestionsAndClear(menu, true);
      }
      break;
    case MenuEvent::OptionsConfirmed:
      if (c.ChosenMode == LearnerMode::Individual) {
        menu.Users = false;
        SetTextbookAndControl(menu, true);
        SetQuestionsAndClear(menu, true);
      } else {
        menu.Users = true;
        if (!c.HasCurrent) SetTextbookAndControl(menu, false);
      }
      break;
    case MenuEvent::TeacherChoseLearner:
      if (c.Mode == LearnerMode::Group) {
        SetTextbookAndControl(menu, true);
        SetQuestionsAndClear(menu, false);
      }
      break;
    case MenuEvent::RegistrationAccepted:
      SetTextbookAndControl(menu, true);
      SetQuestionsAndClear(menu, true);
      break;
    case MenuEvent::DeletionFlowEnded:
      if (c.LostCurrent) SetTextbookAndControl(menu, false);
      break;
  }
}

}  // namespace trivek
