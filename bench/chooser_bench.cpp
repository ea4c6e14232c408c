// SPDX-License-Identifier: GPL-3.0-or-later
// What the chooser and the score cost with the register full (255 learners, each with every
// question of 19 topics of 20 questions answered: 96 900 records) against an empty store, and
// the learner choice sorted by score in its worst order against its best.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "bench/ratios.h"
#include "core/2_bank/bank_reader.h"
#include "core/4_program/bank_commands.h"
#include "core/4_program/program_state.h"
#include "core/4_program/topic_status.h"
#include "core/5_commands/results/results.h"
#include "fake_clock.h"

namespace trivek::bench {
namespace {

// A bank of 19 topics of 20 questions when bench/run made one, else the course.
std::string BankOfAllTopics() {
  const char* largest = std::getenv("TRIVEK_BENCH_LARGEST_BANK");
  return largest ? largest : TRIVEK_DEMO_BANK;
}

struct BenchProgram {
  explicit BenchProgram(bool answered) : program(clock, BankOfAllTopics()) {
    program.Persons = std::make_unique<LearnerRegister>();
    program.Answers = std::make_unique<AnswerStore>();
    ScanBank(program);
    const int learners = answered ? MaxLearnerId : 1;
    for (int i = 1; i <= learners; ++i) {
      program.Persons->SelectPerson("learner " + std::to_string(i), "group");
      if (!answered) continue;
      const std::int16_t id = program.Persons->CurrentId();
      for (int t = 1; t <= MaxTopics; ++t) {
        for (int q = 1; q <= MaxQuestionsPerTopic; ++q) {
          program.Answers->Add(id, static_cast<std::uint8_t>(t), static_cast<std::uint8_t>(q),
                               static_cast<std::int16_t>(1 + (i + t + q) % 4));
        }
      }
    }
  }

  FakeClock clock;
  ProgramState program;
};

BenchProgram& Answered(bool answered) {
  static BenchProgram full(true);
  static BenchProgram empty(false);
  return answered ? full : empty;
}

void BM_ChooserRefresh(benchmark::State& state, bool answered) {
  ProgramState& program = Answered(answered).program;
  for (auto _ : state) benchmark::DoNotOptimize(ListTopics(program, true));
  state.counters["records"] = static_cast<double>(program.Answers->Answers().size());
}

void BM_Score(benchmark::State& state, bool answered) {
  ProgramState& program = Answered(answered).program;
  for (auto _ : state) ShowResults(program, ResultsMode::Score);
}

// 255 learners of one group whose scores rise in register order (the worst for a sort that
// wants them falling) or fall (already in order).
void BM_ChoiceByScore(benchmark::State& state, bool worst) {
  LearnerRegister persons;
  for (int i = 0; i < MaxLearnerId; ++i) {
    persons.SelectPerson("learner " + std::to_string(i), "group");
    const int rank = worst ? i : MaxLearnerId - 1 - i;
    persons.UpdateScores(static_cast<std::uint8_t>(rank * 100 / (MaxLearnerId - 1)), 0, 0, 0,
                         false);
  }
  std::vector<std::string> lines;
  std::vector<std::string> keys;
  for (auto _ : state) {
    persons.FillChoiceLists(lines, keys, true, "group", ListOrder::ByScore, true);
    benchmark::DoNotOptimize(lines.data());
  }
}

}  // namespace

void RegisterChooserBenchmarks() {
  benchmark::RegisterBenchmark("BM_ChooserRefresh/full", BM_ChooserRefresh, true);
  benchmark::RegisterBenchmark("BM_ChooserRefresh/empty", BM_ChooserRefresh, false);
  benchmark::RegisterBenchmark("BM_Score/full", BM_Score, true);
  benchmark::RegisterBenchmark("BM_Score/empty", BM_Score, false);
  benchmark::RegisterBenchmark("BM_ChoiceByScore/worst", BM_ChoiceByScore, true);
  benchmark::RegisterBenchmark("BM_ChoiceByScore/best", BM_ChoiceByScore, false);
}

}  // namespace trivek::bench
