// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/1_base/modal_result.h"
#include "core/4_program/program_state.h"

namespace trivek {

// The clearing dialog (ClearResultsDialog), as the clearing logic sees it.
class IClearView {
 public:
  virtual ~IClearView() = default;
  // Shows the dialog modally asking `question` (Windows-1251, in ClearLabel1); returns its
  // result (mrOk; mrCancel, also when closed from the window menu).
  virtual DialogResult ShowClearDialog(const std::string& question) = 0;
};

// The clearing dialog's question for a clearing target: "по всем темам?" for 0, else
// "по теме " and the number and "?" (Windows-1251).
std::string ClearingQuestion(std::uint8_t clearTopic);

// Stores topic as ClearTopic and limit as ClearLimit, shows the dialog and, when it closes
// with OK, clears the current learner's results named by ClearTopic: 0 every answer, the score
// and the blitz counters; 1..ClearLimit that topic's answers; above ClearLimit the blitz
// counters. Returns the dialog's result.
DialogResult AskToClear(ProgramState& program, std::uint8_t topic, std::uint8_t limit,
                        IClearView& view);

// The topic chooser's part of its Clear button.
class IChooserClearView {
 public:
  virtual ~IChooserClearView() = default;
  // The chooser's selected line, -1 when none is selected.
  virtual int SelectedLine() const = 0;
  // Hides the chooser while the clearing dialog is up, keeping its modal run going.
  virtual void HideChooser() = 0;
  // Replaces the chooser's lines (Windows-1251).
  virtual void SetLines(const std::vector<std::string>& lines) = 0;
  // Shows the chooser again, gives its list the focus and selects line 0.
  virtual void ShowChooserAgain() = 0;
};

// The chooser's Clear button: asks to clear the selected line's entry (all topics with none
// selected), then stores the recomputed score (ShowResults in score mode) and rebuilds the
// chooser's lines. The chooser is shown again even when rebuilding throws (the error goes on).
void ClearFromChooser(ProgramState& program, IChooserClearView& chooser, IClearView& clear);

// The Clear menu command: asks to clear every result of the current learner, then rebuilds
// the chooser's lines, whatever the answer.
void RunClearCommand(ProgramState& program, IClearView& clear, IChooserClearView& chooser);

}  // namespace trivek
