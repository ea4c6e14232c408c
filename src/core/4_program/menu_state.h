// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace trivek {

// Enabled state of the only main-menu items that ever change; all start enabled.
struct TMenuState {
  bool MUsers = true;
  bool MBook = true;
  bool MControl = true;
  bool MQuestions = true;
  bool MClear = true;

  bool operator==(const TMenuState&) const = default;
};

enum class TMenuEvent {
  MainWindowCreated,     // conditions: IndividualMode, SaveChanges
  MainWindowShown,       // conditions: GroupMode
  OptionsConfirmed,      // conditions: IndividualChosen / GroupChosen, HasCurrent
  TeacherChoseLearner,   // conditions: GroupMode
  RegistrationAccepted,  // always
  DeletionFlowEnded,     // conditions: LostCurrent
};

// What an event's rows depend on; each event reads only the fields named beside it.
struct TMenuConditions {
  bool IndividualMode = false;
  bool SaveChanges = false;
  bool GroupMode = false;
  bool IndividualChosen = false;  // RB12 selected when the options were confirmed
  bool GroupChosen = false;       // RB11 selected
  bool HasCurrent = false;        // the register has a current learner
  bool LostCurrent = false;       // the deletion flow left no current learner
};

// Applies the rows of one event of the menu-state table, in their order.
void ApplyMenuEvent(TMenuState& menu, TMenuEvent event, const TMenuConditions& conditions);

}  // namespace trivek
