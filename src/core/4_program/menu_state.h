// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/1_base/settings.h"

namespace trivek {

// Enabled state of the only main-menu items that ever change; all start enabled.
struct MenuState {
  bool Users = true;     // the Users menu: registration, the teacher, the password
  bool Textbook = true;  // the textbook item
  bool Control = true;   // the Control menu: questions, results, clearing
  bool Questions = true;
  bool Clear = true;

  bool operator==(const MenuState&) const = default;
};

enum class MenuEvent {
  MainWindowCreated,     // conditions: Mode, SaveChanges
  MainWindowShown,       // conditions: Mode
  OptionsConfirmed,      // conditions: ChosenMode, HasCurrent
  TeacherChoseLearner,   // conditions: Mode
  RegistrationAccepted,  // always
  DeletionFlowEnded,     // conditions: LostCurrent
};

// What an event's rows depend on; each event reads only the fields named beside it.
struct MenuConditions {
  LearnerMode Mode = LearnerMode::Individual;  // the settings' learner mode
  bool SaveChanges = false;
  LearnerMode ChosenMode = LearnerMode::Individual;  // chosen in the options dialog, on its OK
  bool HasCurrent = false;                           // the register has a current learner
  bool LostCurrent = false;                          // the deletion flow left no current learner
};

// The teacher's class table (Users -> "Результаты группы..."): on in the group mode only, the
// mode in which learners are registered.
bool ClassResultsEnabled(LearnerMode mode);

// Applies the rows of one event of the menu-state table, in their order.
void ApplyMenuEvent(MenuState& menu, MenuEvent event, const MenuConditions& conditions);

}  // namespace trivek
