// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/5_commands/shell/teacher.h"

#include "core/1_base/cp1251.h"

namespace trivek {

namespace {

// Shows the prompt again while it answers mrRetry; returns its last result.
DialogResult AskPassword(ITeacherView& view) {
  DialogResult result = view.ShowPasswordPrompt();
  while (result == mrRetry) result = view.ShowPasswordPrompt();
  return result;
}

void ClearChoiceLists(ChoiceState& choice) {
  choice.ChoiceLines.clear();
  choice.ChoiceKeys.clear();
  choice.ChoiceGroups.clear();
}

}  // namespace

TeacherPrompt TeacherPromptTexts(bool changingPassword) {
  if (changingPassword) {
    return {Utf8ToCp1251("Изменение пароля"), Utf8ToCp1251("Введите старый пароль")};
  }
  return {Utf8ToCp1251("Преподаватель"), Utf8ToCp1251("Введите пароль")};
}

std::string WrongPasswordMessage() {
  return Utf8ToCp1251("Введен неверный пароль");
}

std::string PasswordChangedMessage() {
  return Utf8ToCp1251("Пароль преподавателя изменен");
}

std::string PasswordNotConfirmedMessage() {
  return Utf8ToCp1251("Новый пароль не подтвержден");
}

DialogResult TeacherPromptResult(const ProgramSettings& settings, const IPasswordDigest& digest,
                                 DialogResult modalResult, std::string_view typed) {
  if (modalResult == mrCancel) return mrCancel;
  return IsTeacherPassword(settings, digest, typed) ? mrOk : mrRetry;
}

NewPassword CheckNewPassword(DialogResult modalResult, std::string_view first,
                             std::string_view second) {
  if (modalResult != mrOk) return NewPassword::Kept;
  if (!first.empty() && first == second) return NewPassword::Confirmed;
  return NewPassword::NotConfirmed;
}

void StoreNewPassword(ProgramSettings& settings, const IPasswordDigest& digest,
                      std::string_view text) {
  settings.TeacherPassword = HashPassword(digest, text);
}

void RunTeacherCommand(ProgramState& program, ITeacherView& view) {
  ChoiceState& choice = program.Choice;
  ClearChoiceLists(choice);
  // The lists live only while the command runs, whatever way it ends.
  struct ListsRelease {
    ChoiceState& choice;
    ~ListsRelease() { ClearChoiceLists(choice); }
  } release{choice};
  program.ChangingPassword = false;
  if (AskPassword(view) == mrOk) ChooseLearner(program, view);
}

void ChooseLearner(ProgramState& program, ITeacherView& view) {
  ChoiceState& choice = program.Choice;
  do {
    choice.ChosenGroup.clear();
    choice.ChosenName.clear();
    choice.ChoosingGroup = true;
    view.ShowLearnerChoice();
    if (choice.ChosenGroup.empty()) return;
    choice.ChoosingGroup = false;
    view.ShowLearnerChoice();
  } while (choice.ChosenName.empty());
  if (program.Persons->SelectPerson(choice.ChosenName, choice.ChosenGroup) != SelectRefusal::None) {
    return;  // a chosen learner is registered, so this is never refused
  }
  MenuConditions conditions;
  conditions.Mode = program.Settings.Mode;
  ApplyMenuEvent(program.Menu, MenuEvent::TeacherChoseLearner, conditions);
}

bool AskTeacherPassword(ProgramState& program, ITeacherView& view) {
  program.ChangingPassword = false;
  return AskPassword(view) == mrOk;
}

void RunPasswordCommand(ProgramState& program, ITeacherView& view) {
  program.ChangingPassword = true;
  if (AskPassword(view) == mrOk) view.ShowNewPasswordDialog();
}

}  // namespace trivek
