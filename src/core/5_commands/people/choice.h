// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/1_base/modal_result.h"
#include "core/3_rules/choice_lists.h"

namespace trivek {

struct ProgramState;

// --- Registration dialog (RegistrationDialog) ---

// How the registration dialog's closing with OK ends.
enum class RegOutcome {
  Accepted,      // the learner is current and the menu opened: the dialog closes
  EmptyName,     // the dialog stays open, the focus goes to FioEdit
  EmptyGroup,    // the dialog stays open, the focus goes to GrupEdit
  RegisterFull,  // every id is taken: nobody was added, the user is told, the dialog stays open
};

// The message for RegisterFull (Windows-1251).
std::string RegisterFullMessage();

// The registration dialog's closing with OK: checks the two texts and makes the learner
// current.
RegOutcome AcceptRegistration(ProgramState& program, std::string_view name, std::string_view group);

// --- Learner choice dialog (LearnerChoiceDialog) ---

// What the choice dialog shows besides its lines, which go to ChoiceLines.
struct ChoiceHeading {
  std::string Text;        // over the lines (EntLabel), Windows-1251
  bool CanDelete = false;  // the Delete button shows: the name pass
};

// Each time the choice dialog becomes active: refills ChoiceLines and ChoiceKeys for the
// current pass and says what the heading and the Delete button show.
ChoiceHeading LoadChoiceLists(ProgramState& program);

// The choice dialog's closing: with OK and a selected line (0-based; -1 for none) the line's
// key, cut to NameLimit bytes, goes to ChosenGroup or ChosenName (and in the name pass the
// learner's own group to ChosenGroup). Otherwise nothing changes.
void TakeChosenLine(ProgramState& program, DialogResult modalResult, int selectedLine);

// --- Deletion (the choice dialog's Delete button and the deletion dialog) ---

// The deletion dialog (DeleteLearnerDialog), as the deletion flow sees it.
class ILearnerDeletionView {
 public:
  virtual ~ILearnerDeletionView() = default;
  // Shows the dialog modally with the learner's name and group text (Windows-1251); returns
  // its result. Closing it with OK runs DeleteLearnerIfConfirmed.
  virtual DialogResult ShowDeletionDialog(const std::string& name,
                                          const std::string& groupText) = 0;
};

// The deletion dialog's text for a group (in GroupLabel): " группа " and the group.
std::string DeletionGroupText(std::string_view group);

// The Delete button: asks to delete the learner on the selected line of the name pass, then
// brings the learner current before back (or leaves none, closing Textbook and Control).
// Returns false, doing nothing, without a selected line; true when the choice dialog is to
// close with Cancel.
bool DeleteChosenLearner(ProgramState& program, int selectedLine, ILearnerDeletionView& view);

// The deletion dialog's closing: with OK the current learner's answers and record are removed.
void DeleteLearnerIfConfirmed(ProgramState& program, DialogResult modalResult);

// Whose work the chooser, the results and the main window show, in group mode: "Обучаемый:
// NAME" and "Группа: GROUP" on two lines, so that the longest of both fit the main window
// (Windows-1251). Empty in individual mode and while nobody is current.
std::string CurrentLearnerText(const ProgramState& program);

}  // namespace trivek
