// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/1_base/password.h"

namespace trivek {

// Who works at the machine: registered learners of a group, each made current in turn, or one
// learner alone, unregistered.
enum class LearnerMode { Group, Individual };

// How a quiz runs: the trainer judges every answer at once and lets the learner go back; the
// final control is timed and judges nothing on the screen.
enum class QuizMode { Trainer, FinalControl };

// The order of the learners in the teacher's list of names.
enum class ListOrder { ByName, ByScore };

// The program-wide settings and, in their initialisers, the defaults. Nothing here is ever
// saved: every start begins from the defaults.
struct ProgramSettings {
  std::uint8_t TopicCount = 0;  // written by the bank reader
  LearnerMode Mode = LearnerMode::Individual;
  QuizMode Quiz = QuizMode::Trainer;
  ListOrder Order = ListOrder::ByName;
  bool Beep = false;
  bool ShowScore = false;
  bool SaveChanges = true;
  std::uint8_t MinutesPerAnswer = 2;
  std::uint8_t QuestionCount = 10;  // size of the blitz quiz
  PasswordHash TeacherPassword;     // salted, never the text
};

// Gives every field but TopicCount its default and sets the initial password (its salted hash,
// made when the program was built).
void SetDefaultSettings(ProgramSettings& settings);

// Whether `typed` is the password; exact comparison, case and blanks count.
bool IsTeacherPassword(const ProgramSettings& settings, const IPasswordDigest& digest,
                       std::string_view typed);

}  // namespace trivek
