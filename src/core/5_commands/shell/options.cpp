// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/5_commands/shell/options.h"

#include <limits>

#include "core/3_rules/quiz_run.h"

namespace trivek {

namespace {

int DigitValue(char c, int base) {
  int value = -1;
  if (c >= '0' && c <= '9') value = c - '0';
  if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  return value < base ? value : -1;
}

// A byte setting from a converted number. A negative entry would wrap to 247..255, which the
// rest of the program does not expect, so it counts as 0 like text that does not convert.
std::uint8_t SettingByte(std::int32_t value) {
  if (value < 0) return 0;
  if (value > 255) return 255;
  return static_cast<std::uint8_t>(value);
}

}  // namespace

std::int32_t OptionNumber(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size() && text[pos] == ' ') ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
  int base = 10;
  if (pos < text.size() && text[pos] == '$') {
    base = 16;
    ++pos;
  }
  if (pos == text.size()) return 0;  // no digits
  std::int64_t value = 0;
  for (; pos < text.size(); ++pos) {
    const int digit = DigitValue(text[pos], base);
    if (digit < 0) return 0;
    value = value * base + digit;
    if (value > std::numeric_limits<std::int32_t>::max()) return 0;
  }
  return static_cast<std::int32_t>(negative ? -value : value);
}

std::optional<std::string> QuestEditReplacement(std::string_view text) {
  if (static_cast<std::int16_t>(OptionNumber(text)) > MaxQuizQuestions) {
    return std::to_string(MaxQuizQuestions);
  }
  return std::nullopt;
}

TOptionsChoice LoadOptions(const TSettings& settings) {
  TOptionsChoice choice;
  choice.RB11 = settings.GroupMode;
  choice.RB12 = settings.IndividualMode;
  choice.RB21 = settings.TrainerMode;
  choice.RB22 = settings.FinalControl;
  choice.RB31 = settings.SortByName;
  choice.RB32 = settings.SortByScore;
  choice.CBBeep = settings.Beep;
  choice.CBShScore = settings.ShowScore;
  choice.CBSave = settings.SaveChanges;
  choice.TimeEdit = std::to_string(settings.MinutesPerAnswer);
  choice.QuestEdit = std::to_string(settings.QuestionCount);
  return choice;
}

void ConfirmOptions(TProgram& program, const TOptionsChoice& choice) {
  TMenuConditions conditions;
  conditions.IndividualChosen = choice.RB12;
  conditions.GroupChosen = choice.RB11;
  conditions.HasCurrent = program.Persons && program.Persons->HasCurrent();
  ApplyMenuEvent(program.Menu, TMenuEvent::OptionsConfirmed, conditions);
  if (choice.RB12 && program.Persons) program.Persons->ClearCurrent();

  TSettings& s = program.Settings;
  s.GroupMode = choice.RB11;
  s.IndividualMode = choice.RB12;
  s.TrainerMode = choice.RB21;
  s.FinalControl = choice.RB22;
  s.SortByName = choice.RB31;
  s.SortByScore = choice.RB32;
  s.Beep = choice.CBBeep;
  s.ShowScore = choice.CBShScore;
  s.SaveChanges = choice.CBSave;
  s.MinutesPerAnswer = SettingByte(OptionNumber(choice.TimeEdit));
  s.QuestionCount = SettingByte(OptionNumber(choice.QuestEdit));
}

void MOptionsClick(TProgram& program, IOptionsView& view) {
  if (view.ShowOptions(LoadOptions(program.Settings)) != mrOk) return;
  ConfirmOptions(program, view.Choice());
}

}  // namespace trivek
