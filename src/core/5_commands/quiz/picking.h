// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "core/3_rules/quiz_run.h"
#include "core/4_program/program_state.h"

namespace trivek {

// 0..n-1 from the program's generator (0 when n is 0); advances ProgramState::RandomSeed.
std::uint16_t RandomBelow(ProgramState& program, std::uint16_t n);

// Moves a draw r in 1..n by the clock's seconds: forward with wrap at 0..20, backward with
// wrap at 40..59, unchanged at 21..39.
std::uint8_t NudgeBySeconds(std::uint8_t r, std::uint8_t n, int seconds);

// 1..n: a draw nudged by the seconds of the time of day read now. n below 1 counts as 1.
std::uint8_t RandomStep(ProgramState& program, std::uint8_t n);

// The number PickQuestion settles on when q (1..n) is taken and d (1 or 2) is the second
// draw: d = 1 prefers the lowest free number below q, else the lowest above it; d = 2 the
// highest free number above q, else the highest below it. q itself when it is free or when
// nothing is free.
std::uint8_t FindFreeQuestion(std::uint8_t n, const AskedQuestions& used, std::uint8_t q,
                              std::uint8_t d);

// The next question (1..n, n at most 20) not yet asked in this run; marks it used.
std::uint8_t PickQuestion(ProgramState& program, std::uint8_t n, AskedQuestions& used);

// Questions in the whole bank: the sum of QuestCount over topics 1..TopicCount.
int BankQuestionCount(const ProgramState& program);

// A (topic, question) pair of the bank not returned at an earlier step of this run, stored as
// entry `step` (1..20). The caller keeps the blitz size within BankQuestionCount; should every
// pair be taken already, throws std::logic_error instead of drawing for ever.
BlitzPick PickBlitzQuestion(ProgramState& program, int step, PickedBlitzQuestions& picks);

}  // namespace trivek
