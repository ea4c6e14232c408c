// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "core/1_base/modal_result.h"
#include "core/4_program/program_state.h"

namespace trivek {

// The password prompt's caption and request (Windows-1251), which follow ChangingPassword.
struct TeacherPrompt {
  std::string Caption;
  std::string Request;  // what to type, shown in Label1
};
TeacherPrompt TeacherPromptTexts(bool changingPassword);

// The messages of teacher access and the password change (Windows-1251).
std::string WrongPasswordMessage();
std::string PasswordChangedMessage();
std::string PasswordNotConfirmedMessage();

// The password prompt's check as it closes: Cancel stays Cancel; any other result becomes OK when
// `typed` is the teacher password (exactly: case and blanks count) and mrRetry when not.
DialogResult TeacherPromptResult(const ProgramSettings& settings, const IPasswordDigest& digest,
                                 DialogResult modalResult, std::string_view typed);

// What the new-password dialog's closing does with the two texts typed.
enum class NewPassword {
  Kept,          // not closing with OK: the password stays
  Confirmed,     // a non-empty text typed twice alike: it becomes the password, the dialog closes
  NotConfirmed,  // an empty first edit or two different texts: the dialog stays open
};
NewPassword CheckNewPassword(DialogResult modalResult, std::string_view first,
                             std::string_view second);

// Stores a new teacher password as its salted hash; it ends before a byte that scrambles to
// zero (the mask byte) and keeps at most PasswordLimit bytes.
void StoreNewPassword(ProgramSettings& settings, const IPasswordDigest& digest,
                      std::string_view text);

// The dialogs of teacher access and the password change, as their commands see them. Each
// shows its dialog modally and returns the dialog's result.
class ITeacherView {
 public:
  virtual ~ITeacherView() = default;
  // The password prompt (TeacherDialog); its closing makes the check (TeacherPromptResult).
  virtual DialogResult ShowPasswordPrompt() = 0;
  // The learner choice (LearnerChoiceDialog) for program.Choice's pass; it loads and stores
  // program.Choice itself.
  virtual DialogResult ShowLearnerChoice() = 0;
  // The new-password dialog (NewPasswordDialog); its closing changes the password.
  virtual DialogResult ShowNewPasswordDialog() = 0;
};

// Users -> Teacher: the password prompt until it is answered right or cancelled, then the
// choice of a learner.
void RunTeacherCommand(ProgramState& program, ITeacherView& view);

// The password prompt alone, until it is answered right (true) or cancelled (false): the check
// before what only the teacher may see, such as the class table.
bool AskTeacherPassword(ProgramState& program, ITeacherView& view);

// The teacher picks a group, then one of its learners, who becomes current; Cancel in the
// group pass ends it, Cancel in the name pass goes back to the group pass.
void ChooseLearner(ProgramState& program, ITeacherView& view);

// Users -> Change password: the old password first, then the new-password dialog.
void RunPasswordCommand(ProgramState& program, ITeacherView& view);

}  // namespace trivek
