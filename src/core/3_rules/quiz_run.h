// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/1_base/clock.h"
#include "core/1_base/settings.h"
#include "core/2_bank/bank_reader.h"
#include "core/3_rules/answer_store.h"

namespace trivek {

// What the question screen asks the quiz driver to do (kept in the program's state).
enum class QuizCommand { None, Answer, Forward, Back, Cancel, Info };

// What the question screen shows and how the quiz driver goes on (kept in the program's state).
enum class QuizPhase { Stopped, Question, Answer, BackReview, ForwardReview };

// A quiz asks at most this many questions (the picking tables have one entry per step).
inline constexpr int MaxQuizQuestions = 20;

// Question number 1..20 -> already asked in this run.
using AskedQuestions = std::array<bool, MaxQuestionsPerTopic + 1>;

struct BlitzPick {
  std::uint8_t Topic = 0;
  std::uint8_t Question = 0;
  friend bool operator==(const BlitzPick&, const BlitzPick&) = default;
};

// Step 1..20 -> the (topic, question) pair asked at that step of a blitz quiz (entry 0 unused).
using PickedBlitzQuestions = std::array<BlitzPick, MaxQuizQuestions + 1>;

// The state of one quiz run; lives for one call of RunQuiz.
struct QuizRun {
  std::uint8_t Topic = 0;  // chosen line + 1; TopicCount + 1 for the blitz quiz
  bool IsBlitz = false;
  std::uint8_t Total = 0;
  std::uint8_t Step = 0;  // ordinal of the pass through the question loop
  std::uint8_t QuestionNumber = 0;
  std::uint8_t LastAnswered = 0;  // trainer: last question answered or passed over
  std::uint8_t RightCount = 0;
  std::uint8_t RightPosition = 0;  // 0-based position of the right alternative in the list shown
  std::uint8_t Chosen = 0;         // 0-based position chosen at the last answer
  std::int16_t Result = NoResult;
  std::int16_t LearnerId = -1;
  DateTime StartTime{};
  TimeSpan TimeLimit{};
  std::string Caption;  // at most 80 bytes, Windows-1251

  TopicBuffer TopicData;
  QuestionStarts Starts{};
  AskedQuestions UsedQuestions{};
  PickedBlitzQuestions BlitzPicks{};
  std::optional<BankQuestion> CurrentQuestion;
};

// The result code of choosing list position `chosen` when the right alternative stands at
// `rightPos` (the bank's first alternative and the one at `rightPos` traded places).
std::int16_t JudgeAnswer(int rightPos, int chosen, QuizMode mode);

// Whether a stored code is a right answer, given in either mode.
bool IsRightResult(std::int16_t code);

}  // namespace trivek
