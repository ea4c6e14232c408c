// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/1_base/modal_result.h"
#include "core/4_program/program_state.h"

namespace trivek {

// The number in an edit of the options dialog: leading blanks, an optional sign, then decimal
// digits or "$" and hexadecimal digits, and nothing after them. Anything else is 0.
std::int32_t OptionNumber(std::string_view text);

// What the typed question count becomes after a change: "20" when it stands for more than 20
// (taken as a 16-bit number), nothing when it stays as typed.
std::optional<std::string> QuestionCountReplacement(std::string_view text);

// What the options dialog shows and what the user chose in it; LoadOptions gives it the
// settings' values. The two numbers stay text, as typed, until OK converts them.
struct OptionsChoice {
  LearnerMode Mode = LearnerMode::Individual;
  QuizMode Quiz = QuizMode::Trainer;
  ListOrder Order = ListOrder::ByName;
  bool Beep = false;
  bool ShowScore = false;
  bool SaveChanges = false;
  std::string MinutesPerAnswer;
  std::string QuestionCount;
};

// The controls as the dialog shows the settings.
OptionsChoice LoadOptions(const ProgramSettings& settings);

// OK of the options dialog: the menu follows the chosen learner mode, the individual mode
// drops the current learner (every time), then the settings take the dialog's values.
void ConfirmOptions(ProgramState& program, const OptionsChoice& choice);

// The options dialog (OptionsDialog), as the Options command sees it.
class IOptionsView {
 public:
  virtual ~IOptionsView() = default;
  // Shows the dialog modally with its controls as `shown`; returns how it closed.
  virtual DialogResult ShowOptions(const OptionsChoice& shown) = 0;
  // The state of the controls after the dialog closed.
  virtual OptionsChoice Choice() const = 0;
};

// The Options menu command: the dialog shows the settings; with OK they take its values
// (ConfirmOptions), otherwise nothing changes.
void RunOptionsCommand(ProgramState& program, IOptionsView& view);

}  // namespace trivek
