// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/5_commands/quiz/picking.h"

#include <algorithm>
#include <stdexcept>

namespace trivek {

namespace {

constexpr std::uint32_t SeedMultiplier = 0x08088405u;

bool IsFree(const AskedQuestions& used, int q) {
  return !used[static_cast<std::size_t>(q)];
}

// The lowest / highest free number of first..last; 0 when none is free.
int LowestFree(const AskedQuestions& used, int first, int last) {
  for (int i = first; i <= last; ++i) {
    if (IsFree(used, i)) return i;
  }
  return 0;
}

int HighestFree(const AskedQuestions& used, int first, int last) {
  for (int i = last; i >= first; --i) {
    if (IsFree(used, i)) return i;
  }
  return 0;
}

bool TakenBefore(const PickedBlitzQuestions& picks, int step, BlitzPick pick) {
  for (int s = 1; s < step; ++s) {
    if (picks[static_cast<std::size_t>(s)] == pick) return true;
  }
  return false;
}

}  // namespace

std::uint16_t RandomBelow(ProgramState& program, std::uint16_t n) {
  program.RandomSeed = program.RandomSeed * SeedMultiplier + 1u;
  return static_cast<std::uint16_t>((static_cast<std::uint64_t>(program.RandomSeed) * n) >> 32);
}

std::uint8_t NudgeBySeconds(std::uint8_t r, std::uint8_t n, int seconds) {
  if (seconds <= 20) return r >= n ? 1 : static_cast<std::uint8_t>(r + 1);
  if (seconds >= 40) return r <= 1 ? n : static_cast<std::uint8_t>(r - 1);
  return r;
}

std::uint8_t RandomStep(ProgramState& program, std::uint8_t n) {
  if (n < 1) n = 1;
  const auto r = static_cast<std::uint8_t>(RandomBelow(program, n) + 1);
  return NudgeBySeconds(r, n, SecondsOf(program.Clock.Now()));
}

std::uint8_t FindFreeQuestion(std::uint8_t n, const AskedQuestions& used, std::uint8_t q,
                              std::uint8_t d) {
  const int last = std::min<int>(n, MaxQuestionsPerTopic);
  if (q < 1 || q > last || IsFree(used, q)) return q;
  int found = 0;
  if (d == 1) {
    found = LowestFree(used, 1, q - 1);
    if (found == 0) found = LowestFree(used, q + 1, last);
  } else {
    found = HighestFree(used, q + 1, last);
    if (found == 0) found = HighestFree(used, 1, q - 1);
  }
  return static_cast<std::uint8_t>(found == 0 ? q : found);
}

std::uint8_t PickQuestion(ProgramState& program, std::uint8_t n, AskedQuestions& used) {
  n = static_cast<std::uint8_t>(std::clamp<int>(n, 1, MaxQuestionsPerTopic));
  std::uint8_t q = RandomStep(program, n);
  if (!IsFree(used, q)) q = FindFreeQuestion(n, used, q, RandomStep(program, 2));
  used[q] = true;
  return q;
}

int BankQuestionCount(const ProgramState& program) {
  int count = 0;
  const int topics = std::min<int>(program.Settings.TopicCount, MaxTopics);
  for (int t = 1; t <= topics; ++t) count += program.Topics[t].QuestCount;
  return count;
}

BlitzPick PickBlitzQuestion(ProgramState& program, int step, PickedBlitzQuestions& picks) {
  if (step < 1 || step > MaxQuizQuestions) throw std::logic_error("blitz step out of range");
  if (step - 1 >= BankQuestionCount(program)) {
    throw std::logic_error("every question of the bank was asked");
  }
  const auto topics =
      static_cast<std::uint8_t>(std::min<int>(program.Settings.TopicCount, MaxTopics));
  BlitzPick pick;
  do {
    pick.Topic = RandomStep(program, topics);
    pick.Question = RandomStep(program, program.Topics[pick.Topic].QuestCount);
  } while (TakenBefore(picks, step, pick));
  picks[static_cast<std::size_t>(step)] = pick;
  return pick;
}

}  // namespace trivek
