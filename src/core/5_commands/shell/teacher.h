// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "core/1_base/modal_result.h"
#include "core/4_program/program.h"

namespace trivek {

// The password prompt's caption and request (Windows-1251), which follow ChangingPassword.
struct TTeacherPromptTexts {
  std::string Caption;
  std::string Request;  // what to type, shown in Label1
};
TTeacherPromptTexts TeacherPromptTexts(bool changingPassword);

// The messages of teacher access and the password change (Windows-1251).
std::string WrongPasswordMessage();
std::string PasswordChangedMessage();
std::string PasswordNotConfirmedMessage();

// The password prompt's check as it closes: Cancel stays Cancel; any other result becomes OK when
// `typed` is the teacher password (exactly: case and blanks count) and mrRetry when not.
TModalResult TeacherPromptResult(const TSettings& settings, const IPasswordDigest& digest,
                                 TModalResult modalResult, std::string_view typed);

// What the new-password dialog's closing does with the two texts typed.
enum class TNewPassword {
  Kept,          // not closing with OK: the password stays
  Confirmed,     // a non-empty text typed twice alike: it becomes the password, the dialog closes
  NotConfirmed,  // an empty first edit or two different texts: the dialog stays open
};
TNewPassword CheckNewPassword(TModalResult modalResult, std::string_view first,
                              std::string_view second);

// Stores a new teacher password as its salted hash; it ends before a byte that scrambles to
// zero (the mask byte) and keeps at most PasswordLimit bytes.
void StoreNewPassword(TSettings& settings, const IPasswordDigest& digest, std::string_view text);

// The dialogs of teacher access and the password change, as their commands see them. Each
// shows its dialog modally and returns the dialog's result.
class ITeacherView {
 public:
  virtual ~ITeacherView() = default;
  // The password prompt (TTeacherForm); its closing makes the check (TeacherPromptResult).
  virtual TModalResult ShowPasswordPrompt() = 0;
  // The learner choice (TChoiceForm) for program.Choice's pass; it loads and stores
  // program.Choice itself.
  virtual TModalResult ShowLearnerChoice() = 0;
  // The new-password dialog (TPswForm); its closing changes the password.
  virtual TModalResult ShowNewPasswordDialog() = 0;
};

// Users -> Teacher: the password prompt until it is answered right or cancelled, then the
// choice of a learner.
void RunTeacherCommand(TProgram& program, ITeacherView& view);

// The teacher picks a group, then one of its learners, who becomes current; Cancel in the
// group pass ends it, Cancel in the name pass goes back to the group pass.
void ChooseLearner(TProgram& program, ITeacherView& view);

// Users -> Change password: the old password first, then the new-password dialog.
void RunPasswordCommand(TProgram& program, ITeacherView& view);

}  // namespace trivek
