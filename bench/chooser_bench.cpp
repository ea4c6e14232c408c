// SPDX-License-Identifier: GPL-3.0-or-later
// What the chooser and the score cost with the register full (255 learners, each with every
// question of 19 topics of 20 questions answered: 96 900 records) against its floor, the same
// lines made from headers already in memory with an empty store (no reading of the bank); and
// the learner choice's name pass by score and its group pass over registers of 16 to 255
// learners, to show how their cost grows. The program state has the bank watch the program
// puts in it, so a refresh is what the chooser's command does.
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
#ifdef TRIVEK_BENCH_BANK_WATCH
#include "ui/platform/bank_folder_watch.h"
#endif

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
#ifdef TRIVEK_BENCH_BANK_WATCH
    watch = std::make_unique<BankFolderWatch>(program.BankPath);
    program.BankWatch = watch.get();
#endif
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
#ifdef TRIVEK_BENCH_BANK_WATCH
  std::unique_ptr<BankFolderWatch> watch;
  bool Watched() const { return watch->Following(); }
#else
  bool Watched() const { return false; }
#endif
};

BenchProgram& Answered(bool answered) {
  static BenchProgram full(true);
  static BenchProgram empty(false);
  return answered ? full : empty;
}

// What the chooser's command calls on each showing.
void BM_ChooserRefresh(benchmark::State& state, bool answered) {
  BenchProgram& bench = Answered(answered);
  ProgramState& program = bench.program;
  // Without the watch every refresh reads the bank: not the figure this is.
  if (!bench.Watched()) state.SkipWithError("the bank watch cannot follow the bank here");
  for (auto _ : state) benchmark::DoNotOptimize(ListTopics(program, true));
  state.counters["records"] = static_cast<double>(program.Answers->Answers().size());
}

// The chooser's lines as ListTopics makes them, from topic titles read once beforehand: the
// least a refresh does, with no I/O and no answer to tally.
void BM_ChooserLines(benchmark::State& state) {
  ProgramState& program = Answered(false).program;
  std::vector<std::string> titles;
  ReadTopicHeaders(program,
                   [&](int, const TopicHeader& header) { titles.push_back(header.TopicTitle); });
  for (auto _ : state) {
    std::vector<std::string> lines;
    for (std::size_t k = 0; k < titles.size(); ++k) {
      const int topic = static_cast<int>(k) + 1;
      program.Tally.TallyRight = 0;
      program.Tally.TallyWrong = 0;
      TallyTopic(program, topic, true, false);
      lines.push_back(TopicMark(program, topic, MarkStyle::List) + titles[k]);
    }
    program.Tally.TallyRight = 0;
    program.Tally.TallyWrong = 0;
    benchmark::DoNotOptimize(lines.data());
  }
}

void BM_Score(benchmark::State& state, bool answered) {
  ProgramState& program = Answered(answered).program;
  for (auto _ : state) ShowResults(program, ResultsMode::Score);
}

// `learners` learners of one group whose scores rise in register order (the worst for a sort
// that wants them falling) or fall (already in order).
void BM_ChoiceByScore(benchmark::State& state, int learners, bool worst) {
  LearnerRegister persons;
  for (int i = 0; i < learners; ++i) {
    persons.SelectPerson("learner " + std::to_string(i), "group");
    const int rank = worst ? i : learners - 1 - i;
    persons.UpdateScores(static_cast<std::uint8_t>(rank * 100 / (learners - 1)), 0, 0, 0, false);
  }
  std::vector<std::string> lines;
  std::vector<std::string> keys;
  for (auto _ : state) {
    persons.FillChoiceLists(lines, keys, true, "group", ListOrder::ByScore, true);
    benchmark::DoNotOptimize(lines.data());
  }
}

// The group pass with every learner in a group of its own, registered in falling order: as many
// lines as learners, none a repeat.
void BM_GroupList(benchmark::State& state, int learners) {
  LearnerRegister persons;
  for (int i = learners; i > 0; --i) {
    persons.SelectPerson("learner", "group " + std::to_string(1000 + i));
  }
  std::vector<std::string> lines;
  std::vector<std::string> keys;
  for (auto _ : state) {
    persons.FillChoiceLists(lines, keys, false, "", ListOrder::ByName, false);
    benchmark::DoNotOptimize(lines.data());
  }
}

}  // namespace

void RegisterChooserBenchmarks() {
  benchmark::RegisterBenchmark("BM_ChooserRefresh/full", BM_ChooserRefresh, true);
  benchmark::RegisterBenchmark("BM_ChooserRefresh/empty", BM_ChooserRefresh, false);
  benchmark::RegisterBenchmark("BM_Score/full", BM_Score, true);
  benchmark::RegisterBenchmark("BM_Score/empty", BM_Score, false);
  benchmark::RegisterBenchmark("BM_ChooserLines/floor", BM_ChooserLines);
  for (const int learners : GrowthSizes) {
    const std::string size = "/" + std::to_string(learners);
    benchmark::RegisterBenchmark(("BM_ChoiceByScore/worst" + size).c_str(), BM_ChoiceByScore,
                                 learners, true);
    benchmark::RegisterBenchmark(("BM_ChoiceByScore/best" + size).c_str(), BM_ChoiceByScore,
                                 learners, false);
    benchmark::RegisterBenchmark(("BM_GroupList" + size).c_str(), BM_GroupList, learners);
  }
}

}  // namespace trivek::bench
