// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/5_commands/results/class_table.h"

#include <gtest/gtest.h>

#include "core/1_base/cp1251.h"
#include "core/4_program/topic_status.h"
#include "core/5_commands/results/results.h"
#include "core/5_commands/results/run_results.h"
#include "test_program.h"

namespace trivek {
namespace {

using testing_people::ProgramFixture;

std::string Cp(const char* utf8) {
  return Utf8ToCp1251(utf8);
}

DateTime At(int minute) {
  return MakeDateTime(2026, 12, 26, 9, minute, 0);
}

ResultRecord Answer(const std::string& name, const std::string& group, int minute, int topic,
                    int question, int result, ResultKind kind = ResultKind::Trainer) {
  return {name, group, At(minute), kind, topic, "T" + std::to_string(topic), 4, question, result};
}

ResultRecord Blitz(const std::string& name, int minute, int questions, int answered, int right) {
  return {name, "G", At(minute), ResultKind::Blitz, 0, "B", questions, answered, right};
}

const ClassRow& RowOf(const ClassTable& table, const std::string& name,
                      const std::string& group = "G") {
  for (const ClassRow& row : table.Rows) {
    if (row.Name == name && row.Group == group) return row;
  }
  throw std::runtime_error("no row " + name);
}

// The program's own rules decide: a learner's answers from two runs, the earlier run's answer
// to a question counting however the files are listed, the latest blitz kept.
TEST(MergeRuns, TalliesEveryRunInTimeOrder) {
  const std::vector<RunResultsFile> runs = {
      {"later",
       {Answer("A", "G", 20, 1, 1, 0), Answer("A", "G", 20, 1, 2, 1),
        Answer("A", "G", 21, 2, 1, 1, ResultKind::Control), Blitz("A", 22, 10, 8, 6)}},
      {"earlier",
       {Answer("A", "G", 10, 1, 1, 1), Blitz("A", 11, 10, 10, 2), Answer("B", "G", 12, 1, 1, 0)}},
  };
  const ClassTable table = MergeRuns(runs);
  ASSERT_EQ(table.Topics.size(), 2u);
  EXPECT_EQ(table.Topics[0].Questions, 4);
  ASSERT_EQ(table.Rows.size(), 2u);
  EXPECT_EQ(table.Rows[0].Name, "A") << "sorted by name";

  const ClassRow& a = RowOf(table, "A");
  // Topic 1: question 1 right at 9:10 (the wrong one at 9:20 is a repeat), question 2 right.
  EXPECT_EQ(a.Topics[0].Right, 2u);
  EXPECT_EQ(a.Topics[0].Wrong, 0u);
  EXPECT_EQ(a.Topics[0].Status, tsTrainerOpen);
  EXPECT_EQ(a.Topics[1].Status, tsControlOpen);
  EXPECT_EQ(a.Score, 100);
  EXPECT_TRUE(a.HasBlitz);
  EXPECT_EQ(a.BlitzAnswered, 8u);
  EXPECT_EQ(a.BlitzRight, 6u);

  const ClassRow& b = RowOf(table, "B");
  EXPECT_EQ(b.Topics[0].Wrong, 1u);
  EXPECT_EQ(b.Topics[1].Status, tsEmpty);
  EXPECT_FALSE(b.HasBlitz);
  EXPECT_EQ(b.Score, 0);
}

TEST(MergeRuns, FiltersAndSpellings) {
  const std::string ivanov = Cp("Иванов"), upper = Cp("ИВАНОВ "), petrov = Cp("Петров");
  const std::vector<RunResultsFile> runs = {
      {"one", {Answer(ivanov, Cp("10а"), 10, 1, 1, 1), Answer(petrov, Cp("11б"), 10, 1, 1, 1)}},
      {"two", {Answer(upper, Cp("10А"), 30, 1, 2, 0), Answer(ivanov, Cp("10а"), 31, 1, 3, 1)}},
  };
  // A group of "" and a time of 0 stand for no filter.
  struct Row {
    std::string group;
    int since;
    std::vector<std::string> names;
  } rows[] = {
      {"", 0, {upper, ivanov, petrov}}, {Cp("10А"), 0, {upper, ivanov}},
      {Cp("11Б"), 0, {petrov}},         {Cp("12"), 0, {}},
      {"", 30, {upper, ivanov}},        {"", 40, {}},
  };
  for (const Row& row : rows) {
    ClassFilter filter;
    if (!row.group.empty()) filter.Group = row.group;
    if (row.since != 0) filter.Since = At(row.since);
    const ClassTable table = MergeRuns(runs, filter);
    std::vector<std::string> names;
    for (const ClassRow& r : table.Rows) names.push_back(r.Name);
    EXPECT_EQ(names, row.names);
  }
  const ClassTable all = MergeRuns(runs);
  EXPECT_EQ(RowOf(all, ivanov, Cp("10а")).Note, upper + Cp(" (10А)"));
  EXPECT_EQ(RowOf(all, upper, Cp("10А")).Note, ivanov + Cp(" (10а)"));
  EXPECT_EQ(RowOf(all, petrov, Cp("11б")).Note, "");
  EXPECT_EQ(RowOf(all, ivanov, Cp("10а")).Topics[0].Right, 2u);
  EXPECT_EQ(MergeRuns(runs, {{}, At(30)}).Rows[1].Topics[0].Right, 1u)
      << "answers before --since are left out";
}

// A run's file, written and read back, gives each learner the score the program itself gives.
TEST(MergeRuns, AgreesWithTheProgramsOwnScore) {
  ProgramFixture f;
  f.program.Settings.TopicCount = 3;
  f.program.Topics[1].QuestCount = 2;
  f.program.Topics[2].QuestCount = 3;
  f.program.Topics[3].QuestCount = 1;
  struct Given {
    const char* name;
    std::vector<std::array<int, 3>> answers;  // topic, question, code
    BlitzCounters blitz;
  } learners[] = {
      {"Аня", {{1, 1, 1}, {1, 2, 3}, {1, 1, 2}, {2, 3, 101}}, {10, 7, 5}},
      {"Борис", {{3, 1, 104}, {2, 1, 1}, {2, 2, 1}, {2, 3, 1}}, {}},
      {"Вера", {}, {5, 5, 5}},
  };
  std::vector<std::uint8_t> scores;
  RunResults run;
  for (const Given& g : learners) {
    ASSERT_EQ(f.persons().SelectPerson(Cp(g.name), Cp("9В")), SelectRefusal::None);
    for (const auto& a : g.answers) {
      f.answers().Add(f.persons().CurrentId(), static_cast<std::uint8_t>(a[0]),
                      static_cast<std::uint8_t>(a[1]), static_cast<std::int16_t>(a[2]));
    }
    f.persons().UpdateScores(0, g.blitz.BlitzCount, g.blitz.BlitzAnswered, g.blitz.BlitzRight,
                             true);
    ShowResults(f.program, ResultsMode::Score);
    scores.push_back(f.persons().CurrentPerson().Score);
  }
  const std::vector<std::string> titles = {Cp("Первая"), Cp("Вторая"), Cp("Третья")};
  const auto records = run.Records(f.program, titles, At(5));
  const auto again = run.Records(f.program, titles, At(50));
  EXPECT_EQ(records, again) << "times stay those of the first writing";

  const ClassTable merged = MergeRuns({{"run", ReadResultsFile(WriteResultsFile(records))}});
  const ClassTable own = TableOfProgram(f.program, titles, {});
  ASSERT_EQ(merged.Rows.size(), 3u);
  ASSERT_EQ(merged.Topics.size(), 3u);
  EXPECT_EQ(merged.Topics[1].Title, titles[1]);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(learners[i].name);
    const ClassRow& m = RowOf(merged, Cp(learners[i].name), Cp("9В"));
    const ClassRow& o = RowOf(own, Cp(learners[i].name), Cp("9В"));
    EXPECT_EQ(m.Score, scores[i]);
    EXPECT_EQ(o.Score, scores[i]);
    EXPECT_EQ(m.BlitzRight, learners[i].blitz.BlitzRight);
    for (std::size_t t = 0; t < 3; ++t) {
      EXPECT_EQ(m.Topics[t].Status, o.Topics[t].Status);
      EXPECT_EQ(m.Topics[t].Right, o.Topics[t].Right);
      EXPECT_EQ(m.Topics[t].Wrong, o.Topics[t].Wrong);
    }
  }
  EXPECT_EQ(RowOf(merged, Cp("Борис"), Cp("9В")).Topics[1].Status, tsTrainerDone);
  EXPECT_EQ(RowOf(merged, Cp("Борис"), Cp("9В")).Topics[2].Status, tsControlDone);
  EXPECT_FALSE(RowOf(merged, Cp("Борис"), Cp("9В")).HasBlitz);
}

TEST(ClassTable, SortedByScoreAndGivenAsCells) {
  const std::vector<RunResultsFile> runs = {
      {"run",
       {Answer("Low", "G", 1, 1, 1, 0), Answer("High", "G", 1, 1, 1, 1),
        Answer("Mid", "G", 1, 1, 1, 1), Answer("Mid", "G", 1, 1, 2, 0),
        Blitz("Mid", 2, 10, 4, 3)}}};
  ClassTable table = MergeRuns(runs);
  SortClassTable(table, ClassOrder::ByScore);
  std::vector<std::string> names;
  for (const ClassRow& r : table.Rows) names.push_back(r.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"High", "Mid", "Low"}));

  const auto cells = ClassTableCells(table);
  ASSERT_EQ(cells.size(), 4u);
  EXPECT_EQ(cells[0][2], Cp("Тема 1"));
  EXPECT_EQ(cells[2], (std::vector<std::string>{"Mid", "G", "T", "0.50", "3", "4", "0.50", ""}));
  EXPECT_EQ(cells[1][6], "1.00");
  EXPECT_EQ(cells[3][4], "") << "no blitz, no count";
}

}  // namespace
}  // namespace trivek
