// SPDX-License-Identifier: GPL-3.0-or-later
// The answer store and the tally with the register full: 255 learners, each with every
// question of 19 topics of 20 questions answered (96 900 records).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/2_bank/bank_reader.h"
#include "core/4_program/program_state.h"
#include "core/4_program/topic_status.h"
#include "core/5_commands/results/results.h"
#include "fake_clock.h"

namespace trivek {
namespace {

constexpr int Topics = MaxTopics;
constexpr int Questions = MaxQuestionsPerTopic;

struct FullProgram {
  FullProgram() : program(clock) {
    program.Persons = std::make_unique<LearnerRegister>();
    program.Answers = std::make_unique<AnswerStore>();
    program.Settings.TopicCount = Topics;
    program.Settings.Quiz = QuizMode::FinalControl;
    for (int t = 1; t <= Topics; ++t) program.Topics[t].QuestCount = Questions;
    program.Topics[Topics + 1].QuestCount = 10;
    for (int i = 1; i <= MaxLearnerId; ++i) {
      program.Persons->SelectPerson("learner " + std::to_string(i), "group");
      const std::int16_t id = program.Persons->CurrentId();
      for (int t = 1; t <= Topics; ++t) {
        for (int q = 1; q <= Questions; ++q) {
          program.Answers->Add(id, static_cast<std::uint8_t>(t), static_cast<std::uint8_t>(q),
                               static_cast<std::int16_t>(1 + (i + t + q) % 4));
        }
      }
    }
  }

  FakeClock clock;
  ProgramState program;
};

FullProgram& Full() {
  static FullProgram full;
  return full;
}

void BM_GetResultFullRegister(benchmark::State& state) {
  const AnswerStore& store = *Full().program.Answers;
  unsigned step = 0;
  for (auto _ : state) {
    // Walk learners, topics and questions so lookups do not repeat one key.
    ++step;
    const auto learner = static_cast<std::int16_t>(1 + step % MaxLearnerId);
    const auto topic = static_cast<std::uint8_t>(1 + step / 7 % Topics);
    const auto question = static_cast<std::uint8_t>(1 + step / 3 % Questions);
    benchmark::DoNotOptimize(store.GetResult(learner, topic, question));
  }
  state.counters["records"] = static_cast<double>(store.Answers().size());
}
BENCHMARK(BM_GetResultFullRegister);

void BM_GetResultMiss(benchmark::State& state) {
  const AnswerStore& store = *Full().program.Answers;
  for (auto _ : state) benchmark::DoNotOptimize(store.GetResult(-1, 5, 5));
}
BENCHMARK(BM_GetResultMiss);

// What the chooser does for the last learner when it is shown, without reading the bank.
void BM_ChooserTallyFullRegister(benchmark::State& state) {
  ProgramState& program = Full().program;
  for (auto _ : state) {
    for (int t = 1; t <= Topics + 1; ++t) {
      program.Tally.TallyRight = 0;
      program.Tally.TallyWrong = 0;
      TallyTopic(program, t, true, false);
    }
    benchmark::DoNotOptimize(program.Topics[1].Status);
  }
}
BENCHMARK(BM_ChooserTallyFullRegister);

void BM_ScoreModeFullRegister(benchmark::State& state) {
  ProgramState& program = Full().program;
  for (auto _ : state) ShowResults(program, ResultsMode::Score);
}
BENCHMARK(BM_ScoreModeFullRegister);

// Clearing one learner's topic from the full store, then putting the answers back.
void BM_DeleteAnswersFullRegister(benchmark::State& state) {
  ProgramState& program = Full().program;
  const std::int16_t id = program.Persons->CurrentId();
  for (auto _ : state) {
    program.Answers->DeleteAnswers(id, 3);
    state.PauseTiming();
    for (int q = 1; q <= Questions; ++q) {
      program.Answers->Add(id, 3, static_cast<std::uint8_t>(q), 1);
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DeleteAnswersFullRegister);

}  // namespace
}  // namespace trivek
