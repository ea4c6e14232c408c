// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/5_commands/people/choice.h"

#include <optional>
#include <utility>

#include "core/1_base/cp1251.h"
#include "core/4_program/program_state.h"

namespace trivek {

namespace {

// Blanks between "Имя" and the score column's title.
constexpr std::size_t HeadingGap = 40;

// The key at a selected line, cut to NameLimit bytes; none for no line or one out of range.
std::optional<std::string> SelectedKey(const ChoiceState& choice, int selectedLine) {
  if (selectedLine < 0) return std::nullopt;
  const auto line = static_cast<std::size_t>(selectedLine);
  if (line >= choice.ChoiceKeys.size()) return std::nullopt;
  return CutBytes(choice.ChoiceKeys[line], NameLimit);
}

// The registered group of the learner on a name pass line, when the lines carry it.
std::optional<std::string> LearnerGroup(const ChoiceState& choice, int selectedLine) {
  const auto line = static_cast<std::size_t>(selectedLine);
  if (selectedLine < 0 || line >= choice.ChoiceGroups.size()) return std::nullopt;
  return choice.ChoiceGroups[line];
}

struct Remembered {
  std::string Name;
  std::string Group;
};

// The learner current before the deletion flow, unless it is the one about to be shown.
std::optional<Remembered> OtherCurrentLearner(const LearnerRegister& persons,
                                              const std::string& name, const std::string& group) {
  if (!persons.HasCurrent()) return std::nullopt;
  const Learner& current = persons.CurrentPerson();
  if (current.Group == group && current.Name == name) return std::nullopt;
  return Remembered{current.Name, current.Group};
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

RegOutcome AcceptRegistration(ProgramState& program, std::string_view name,
                              std::string_view group) {
  // Blanks count as text: only a length of 0 is empty.
  if (name.empty()) return RegOutcome::EmptyName;
  if (group.empty()) return RegOutcome::EmptyGroup;
  if (program.Persons->SelectPerson(name, group) == SelectRefusal::RegisterFull) {
    return RegOutcome::RegisterFull;
  }
  ApplyMenuEvent(program.Menu, MenuEvent::RegistrationAccepted, {});
  return RegOutcome::Accepted;
}

ChoiceHeading LoadChoiceLists(ProgramState& program) {
  ChoiceState& choice = program.Choice;
  const ProgramSettings& settings = program.Settings;
  choice.ChoiceLines.clear();
  choice.ChoiceKeys.clear();
  choice.ChoiceGroups.clear();
  ChoiceHeading heading;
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

void TakeChosenLine(ProgramState& program, DialogResult modalResult, int selectedLine) {
  if (modalResult != mrOk) return;
  ChoiceState& choice = program.Choice;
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

bool DeleteChosenLearner(ProgramState& program, int selectedLine, ILearnerDeletionView& view) {
  ChoiceState& choice = program.Choice;
  const std::optional<std::string> name = SelectedKey(choice, selectedLine);
  if (!name) return false;
  if (auto group = LearnerGroup(choice, selectedLine)) choice.ChosenGroup = *group;
  LearnerRegister& persons = *program.Persons;
  const std::optional<Remembered> remembered =
      OtherCurrentLearner(persons, *name, choice.ChosenGroup);
  // The learner is in the register (the keys were just read from it), so this finds it; were
  // it refused, the dialog would act on someone else, and is not shown.
  if (persons.SelectPerson(*name, choice.ChosenGroup) == SelectRefusal::None) {
    view.ShowDeletionDialog(*name, DeletionGroupText(choice.ChosenGroup));
  }
  choice.ChosenName.clear();
  if (remembered) {
    persons.SelectPerson(remembered->Name, remembered->Group);
  } else {
    persons.ClearCurrent();
    MenuConditions lost;
    lost.LostCurrent = true;
    ApplyMenuEvent(program.Menu, MenuEvent::DeletionFlowEnded, lost);
  }
  return true;
}

std::string CurrentLearnerText(const ProgramState& program) {
  if (program.Settings.Mode != LearnerMode::Group) return {};
  if (!program.Persons || !program.Persons->HasCurrent()) return {};
  const Learner& learner = program.Persons->CurrentPerson();
  return Utf8ToCp1251("Обучаемый: ") + learner.Name + Utf8ToCp1251("\nГруппа: ") + learner.Group;
}

void DeleteLearnerIfConfirmed(ProgramState& program, DialogResult modalResult) {
  if (modalResult != mrOk) return;
  program.Answers->DeleteAnswers(program.Persons->CurrentId(), 0);
  program.Persons->DeleteCurrent();
}

}  // namespace trivek
