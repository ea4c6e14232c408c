// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/5_commands/shell/teacher.h"

#include "core/1_base/cp1251.h"

namespace trivek {

namespace {

// Shows the prompt again while it answers mrRetry; returns its last result.
TModalResult AskPassword(ITeacherView& view) {
  TModalResult result = view.ShowPasswordPrompt();
  while (result == mrRetry) result = view.ShowPasswordPrompt();
  return result;
}

void ClearChoiceLists(TChoiceState& choice) {
  choice.ChoiceLines.clear();
  choice.ChoiceKeys.clear();
  choice.ChoiceGroups.clear();
}

}  // namespace

TTeacherPromptTexts TeacherPromptTexts(bool changingPassword) {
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

TModalResult TeacherPromptResult(const TSettings& settings, const IPasswordDigest& digest,
                                 TModalResult modalResult, std::string_view typed) {
  if (modalResult == mrCancel) return mrCancel;
  return IsTeacherPassword(settings, digest, typed) ? mrOk : mrRetry;
}

TNewPassword CheckNewPassword(TModalResult modalResult, std::string_view first,
                              std::string_view second) {
  if (modalResult != mrOk) return TNewPassword::Kept;
  if (!first.empty() && first == second) return TNewPassword::Confirmed;
  return TNewPassword::NotConfirmed;
}

void StoreNewPassword(TSettings& settings, const IPasswordDigest& digest, std::string_view text) {
  settings.TeacherPassword = HashPassword(digest, text);
}

void RunTeacherCommand(TProgram& program, ITeacherView& view) {
  TChoiceState& choice = program.Choice;
  ClearChoiceLists(choice);
  // The lists live only while the command runs, whatever way it ends.
  struct TRelease {
    TChoiceState& choice;
    ~TRelease() { ClearChoiceLists(choice); }
  } release{choice};
  program.ChangingPassword = false;
  if (AskPassword(view) == mrOk) ChooseLearner(program, view);
}

void ChooseLearner(TProgram& program, ITeacherView& view) {
  TChoiceState& choice = program.Choice;
  do {
    choice.ChosenGroup.clear();
    choice.ChosenName.clear();
    choice.ChoosingGroup = true;
    view.ShowLearnerChoice();
    if (choice.ChosenGroup.empty()) return;
    choice.ChoosingGroup = false;
    view.ShowLearnerChoice();
  } while (choice.ChosenName.empty());
  if (program.Persons->SelectPerson(choice.ChosenName, choice.ChosenGroup) !=
      TSelectRefusal::None) {
    return;  // a chosen learner is registered, so this is never refused
  }
  TMenuConditions conditions;
  conditions.Mode = program.Settings.Mode;
  ApplyMenuEvent(program.Menu, TMenuEvent::TeacherChoseLearner, conditions);
}

void RunPasswordCommand(TProgram& program, ITeacherView& view) {
  program.ChangingPassword = true;
  if (AskPassword(view) == mrOk) view.ShowNewPasswordDialog();
}

}  // namespace trivek
