// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/5_commands/people/choice.h"

#include <optional>
#include <utility>

#include "core/1_base/cp1251.h"
#include "core/4_program/program.h"

namespace trivek {

namespace {

// Blanks between "Имя" and the score column's title.
constexpr std::size_t HeadingGap = 40;

// The key at a selected line, cut to NameLimit bytes; none for no line or one out of range.
std::optional<std::string> SelectedKey(const TChoiceState& choice, int selectedLine) {
  if (selectedLine < 0) return std::nullopt;
  const auto line = static_cast<std::size_t>(selectedLine);
  if (line >= choice.ChoiceKeys.size()) return std::nullopt;
  return CutBytes(choice.ChoiceKeys[line], NameLimit);
}

// The registered group of the learner on a name pass line, when the lines carry it.
std::optional<std::string> LearnerGroup(const TChoiceState& choice, int selectedLine) {
  const auto line = static_cast<std::size_t>(selectedLine);
  if (selectedLine < 0 || line >= choice.ChoiceGroups.size()) return std::nullopt;
  return choice.ChoiceGroups[line];
}

struct TRemembered {
  std::string Name;
  std::string Group;
};

// The learner current before the deletion flow, unless it is the one about to be shown.
std::optional<TRemembered> OtherCurrentLearner(const TPersonsBase& persons, const std::string& name,
                                               const std::string& group) {
  if (!persons.HasCurrent()) return std::nullopt;
  const TPerson& current = persons.CurrentPerson();
  if (current.Group == group && current.Name == name) return std::nullopt;
  return TRemembered{current.Name, current.Group};
}

// The heading with the ShowScore setting: the score column's title follows "Имя".
std::string NamePassHeading(bool showScore) {
  std::string heading = Utf8ToCp1251("Имя");
  if (showScore) heading += std::string(HeadingGap, ' ') + Utf8ToCp1251("Средний балл");
  return heading;
}

}  // namespace

std::string RegisterFullMessage() {
  return Utf8ToCp1251("Зарегистрировано наибольшее число обучаемых (255)");
}

TRegOutcome AcceptRegistration(TProgram& program, std::string_view name, std::string_view group) {
  // Blanks count as text: only a length of 0 is empty.
  if (name.empty()) return TRegOutcome::EmptyName;
  if (group.empty()) return TRegOutcome::EmptyGroup;
  if (program.Persons->SelectPerson(name, group) == TSelectRefusal::RegisterFull) {
    return TRegOutcome::RegisterFull;
  }
  ApplyMenuEvent(program.Menu, TMenuEvent::RegistrationAccepted, {});
  return TRegOutcome::Accepted;
}

TChoiceHeading LoadChoiceLists(TProgram& program) {
  TChoiceState& choice = program.Choice;
  const TSettings& settings = program.Settings;
  choice.ChoiceLines.clear();
  choice.ChoiceKeys.clear();
  choice.ChoiceGroups.clear();
  TChoiceHeading heading;
  if (choice.ChoosingGroup) {
    heading.Text = Utf8ToCp1251("Группа");
    heading.CanDelete = false;
  } else {
    heading.Text = NamePassHeading(settings.ShowScore);
    heading.CanDelete = true;
  }
  program.Persons->FillChoiceLists(choice.ChoiceLines, choice.ChoiceKeys, !choice.ChoosingGroup,
                                   choice.ChoosingGroup ? std::string() : choice.ChosenGroup,
                                   settings.Order, settings.ShowScore,
                                   choice.ChoosingGroup ? nullptr : &choice.ChoiceGroups);
  return heading;
}

void TakeChosenLine(TProgram& program, TModalResult modalResult, int selectedLine) {
  if (modalResult != mrOk) return;
  TChoiceState& choice = program.Choice;
  const std::optional<std::string> key = SelectedKey(choice, selectedLine);
  if (!key) return;
  if (choice.ChoosingGroup) {
    choice.ChosenGroup = *key;
    return;
  }
  choice.ChosenName = *key;
  if (auto group = LearnerGroup(choice, selectedLine)) choice.ChosenGroup = *group;
}

std::string DeletionGroupText(std::string_view group) {
  return Utf8ToCp1251(" группа ") + std::string(group);
}

bool DeleteChosenLearner(TProgram& program, int selectedLine, ILearnerDeletionView& view) {
  TChoiceState& choice = program.Choice;
  const std::optional<std::string> name = SelectedKey(choice, selectedLine);
  if (!name) return false;
  if (auto group = LearnerGroup(choice, selectedLine)) choice.ChosenGroup = *group;
  TPersonsBase& persons = *program.Persons;
  const std::optional<TRemembered> remembered =
      OtherCurrentLearner(persons, *name, choice.ChosenGroup);
  // The learner is in the register (the keys were just read from it), so this finds it; were
  // it refused, the dialog would act on someone else, and is not shown.
  if (persons.SelectPerson(*name, choice.ChosenGroup) == TSelectRefusal::None) {
    view.ShowDeletionDialog(*name, DeletionGroupText(choice.ChosenGroup));
  }
  choice.ChosenName.clear();
  if (remembered) {
    persons.SelectPerson(remembered->Name, remembered->Group);
  } else {
    persons.ClearCurrent();
    TMenuConditions lost;
    lost.LostCurrent = true;
    ApplyMenuEvent(program.Menu, TMenuEvent::DeletionFlowEnded, lost);
  }
  return true;
}

void DeleteLearnerIfConfirmed(TProgram& program, TModalResult modalResult) {
  if (modalResult != mrOk) return;
  program.Answers->DeleteAnswers(program.Persons->CurrentId(), 0);
  program.Persons->DeleteCurrent();
}

}  // namespace trivek
