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

std::optional<std::string> QuestionCountReplacement(std::string_view text) {
  if (static_cast<std::int16_t>(OptionNumber(text)) > MaxQuizQuestions) {
    return std::to_string(MaxQuizQuestions);
  }
  return std::nullopt;
}

OptionsChoice LoadOptions(const ProgramSettings& settings) {
  OptionsChoice choice;
  choice.Mode = settings.Mode;
  choice.Quiz = settings.Quiz;
  choice.Order = settings.Order;
  choice.Beep = settings.Beep;
  choice.ShowScore = settings.ShowScore;
  choice.SaveChanges = settings.SaveChanges;
  choice.MinutesPerAnswer = std::to_string(settings.MinutesPerAnswer);
  choice.QuestionCount = std::to_string(settings.QuestionCount);
  return choice;
}

void ConfirmOptions(ProgramState& program, const OptionsChoice& choice) {
  MenuConditions conditions;
  conditions.ChosenMode = choice.Mode;
  conditions.HasCurrent = program.Persons && program.Persons->HasCurrent();
  ApplyMenuEvent(program.Menu, MenuEvent::OptionsConfirmed, conditions);
  if (choice.Mode == LearnerMode::Individual && program.Persons) program.Persons->ClearCurrent();

  ProgramSettings& s = program.Settings;
  s.Mode = choice.Mode;
  s.Quiz = choice.Quiz;
  s.Order = choice.Order;
  s.Beep = choice.Beep;
  s.ShowScore = choice.ShowScore;
  s.SaveChanges = choice.SaveChanges;
  s.MinutesPerAnswer = SettingByte(OptionNumber(choice.MinutesPerAnswer));
  s.QuestionCount = SettingByte(OptionNumber(choice.QuestionCount));
}

void RunOptionsCommand(ProgramState& program, IOptionsView& view) {
  if (view.ShowOptions(LoadOptions(program.Settings)) != mrOk) return;
  ConfirmOptions(program, view.Choice());
}

}  // namespace trivek
