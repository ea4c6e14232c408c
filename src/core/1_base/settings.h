// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/1_base/password.h"

namespace trivek {

// The program-wide settings and, in their initialisers, the defaults. Nothing here is ever
// saved: every start begins from the defaults.
struct TSettings {
  std::uint8_t TopicCount = 0;  // written by the bank reader
  bool GroupMode = false;
  bool IndividualMode = true;
  bool TrainerMode = true;
  bool FinalControl = false;
  bool SortByName = true;
  bool SortByScore = false;
  bool Beep = false;
  bool ShowScore = false;
  bool SaveChanges = true;
  std::uint8_t MinutesPerAnswer = 2;
  std::uint8_t QuestionCount = 10;  // size of the blitz quiz
  TPasswordHash TeacherPassword;    // salted, never the text
};

// Gives every field but TopicCount its default and sets the initial password (its salted hash,
// made when the program was built).
void SetDefaultSettings(TSettings& settings);

// Whether `typed` is the password; exact comparison, case and blanks count.
bool IsTeacherPassword(const TSettings& settings, const IPasswordDigest& digest,
                       std::string_view typed);

}  // namespace trivek
