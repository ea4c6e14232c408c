// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/1_base/clock.h"
#include "core/1_base/settings.h"
#include "core/3_rules/answer_store.h"
#include "core/3_rules/choice_lists.h"
#include "core/3_rules/learner_register.h"
#include "core/3_rules/quiz_run.h"
#include "core/3_rules/topic_table.h"
#include "core/4_program/bank_watch.h"
#include "core/4_program/menu_state.h"

namespace trivek {

// The file name the program looks for in its working folder.
inline constexpr const char* BankFileName = "DEMO3.DAT";

// Counters of the topic tally, shared by the chooser and the results tables.
struct TallyCounters {
  std::uint8_t TallyRight = 0;
  std::uint8_t TallyWrong = 0;
  std::uint8_t TallyBlitzCount = 0;
  unsigned TotalQuestions = 0;
  unsigned TotalRight = 0;
  unsigned TotalWrong = 0;
};

// The topic headers of the last read (the offsets and count are in the program's settings and
// topic table), kept for the refreshes that follow while the bank stays as it was.
struct KeptHeaders {
  bool Current = false;  // the last read succeeded and nothing has marked it stale since
  std::vector<std::string> Titles;
  // The file they were read from, taken just before the read.
  std::optional<BankIdentity> ReadFrom;
  // Cleared for good once the watch is caught missing a change.
  bool WatchTrusted = true;
};

// Everything the running program knows, created once by the program's entry and handed by
// reference to whatever needs it. Two programs (two tests) never share state.
struct ProgramState {
  explicit ProgramState(IClock& clock, std::string bankPath = BankFileName)
      : Clock(clock), BankPath(std::move(bankPath)) {}

  IClock& Clock;
  std::string BankPath;

  ProgramSettings Settings;
  TopicTable Topics;
  // What tells the refreshes the bank may have changed (not owned); none: read at each.
  IBankWatch* BankWatch = nullptr;
  KeptHeaders Headers;
  // Made at start-up, the register first; released when the main window closes.
  std::unique_ptr<LearnerRegister> Persons;
  std::unique_ptr<AnswerStore> Answers;
  TallyCounters Tally;

  // What passes between the question screen and the quiz driver.
  trivek::QuizCommand QuizCommand = trivek::QuizCommand::None;
  trivek::QuizPhase QuizPhase = trivek::QuizPhase::Stopped;
  // The question-picking generator: 0 at start, never reseeded.
  std::uint32_t RandomSeed = 0;

  // What the clearing dialog clears: 0 all topics, 1..ClearLimit one topic, above: the blitz.
  std::uint8_t ClearTopic = 0;
  std::uint8_t ClearLimit = 0;

  MenuState Menu;

  // The learner choice dialog's state, shared with the teacher command.
  ChoiceState Choice;
  // True while the teacher prompt asks for the old password before a change.
  bool ChangingPassword = false;
};

}  // namespace trivek
