// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/5_commands/results/results.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "test_program.h"
#include "core/1_base/cp1251.h"
#include "core/4_program/topic_status.h"
#include "fake_results_view.h"

namespace trivek {
namespace {

using testing_people::ProgramFixture;
using testing_results::FakeResultsView;
using G = ResultsGrid;

std::string Blanks(std::size_t n) {
  return std::string(n, ' ');
}
std::string Cp(const char* utf8) {
  return Utf8ToCp1251(utf8);
}

TEST(ScoreOf, RoundsToTheNearestPercentHalvesToEven) {
  struct Row {
    unsigned right, wrong;
    int score;
  };
  // clang-format off
  const Row rows[] = {
      {7, 3, 70}, {1, 7, 12}, {3, 5, 38}, {2, 1, 67}, {5, 3, 62},  {7, 1, 88},  {1, 15, 6},
      {1, 1, 50}, {1, 2, 33}, {0, 0, 0},  {0, 9, 0},  {9, 0, 100}, {3, 0, 100},
      // Exact halves that a double computes as just below .5.
      {23, 17, 58}, {109, 91, 54}, {15, 25, 38}, {57, 343, 14},
      // Up to the 380 answers a full bank of 19 topics of 20 questions takes.
      {0, 380, 0}, {380, 0, 100}, {379, 1, 100}, {1, 379, 0}, {2, 378, 1}, {19, 361, 5},
  };
  // clang-format on
  for (const Row& row : rows) {
    EXPECT_EQ(ScoreOf(row.right, row.wrong), row.score)
        << row.right << " of " << row.right + row.wrong;
  }
}

TEST(ResultCellText, EveryKind) {
  struct Row {
    std::int16_t value;
    CellKind kind;
    int width;
    const char* mark;
    std::string text;
  } rows[] = {
      {-1, CellKind::Number, 15, "", "  "},  // no answer: two blanks whatever the width
      {-1, CellKind::Number, 2, "", "  "},
      {0, CellKind::Number, 2, "", " 0"},
      {1, CellKind::Number, 2, "", " 1"},
      {123, CellKind::Number, 2, "", "123"},  // never cut
      {20, CellKind::Number, 15, "", Blanks(13) + "20"},
      {3, CellKind::NumberAndMark, 15, "  T+", Blanks(10) + "3  T+"},
      {12, CellKind::NumberAndMark, 9, "    ", Blanks(3) + "12    "},
      {70, CellKind::Score, 15, "", Blanks(11) + "0.70"},
      {12, CellKind::Score, 15, "", Blanks(11) + "0.12"},
      {5, CellKind::Score, 15, "", Blanks(11) + "0.05"},
      {0, CellKind::Score, 15, "", Blanks(11) + "0.00"},
      {100, CellKind::Score, 15, "", Blanks(11) + "1.00"},
      {100, CellKind::Score, 2, "", "1.00"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(ResultCellText(row.value, row.kind, row.width, row.mark), row.text)
        << row.value << " kind " << static_cast<int>(row.kind) << " width " << row.width;
  }
}

TEST(CellInGrid, TheGridSizesGrowWithTheTopics) {
  struct Row {
    G grid;
    int topics;
    int column, row;
    bool inside;
  } rows[] = {
      {G::Results, 0, 5, 17, true},
      {G::Results, 0, 6, 17, false},
      {G::Results, 0, 0, 18, false},
      {G::Results, 0, -1, 0, false},
      {G::Outcomes, 0, 20, 15, true},
      {G::Outcomes, 0, 21, 16, false},
      {G::Outcomes, 0, 0, 16, false},
      {G::TopicLabels, 0, 1, 14, true},
      {G::TopicLabels, 0, 0, 15, false},
      {G::TopicLabels, 0, 2, 0, false},
      // Up to 15 topics (14 in the detailed table) the grids keep their sizes.
      {G::Results, 15, 0, 18, false},
      {G::Outcomes, 15, 0, 16, false},
      {G::TopicLabels, 14, 0, 15, false},
      // 19 topics: their rows, the totals and the blitz row; the columns stay.
      {G::Results, 19, 4, 21, true},
      {G::Results, 19, 0, 22, false},
      {G::Results, 19, 6, 21, false},
      {G::Outcomes, 19, 20, 19, true},
      {G::Outcomes, 19, 0, 20, false},
      {G::Outcomes, 19, 21, 1, false},
      {G::TopicLabels, 19, 0, 19, true},
      {G::TopicLabels, 19, 0, 20, false},
      // A topic count past the topic table's is no reason for more rows.
      {G::Results, 500, 0, 22, false},
      {G::Results, -3, 0, 17, true},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(CellInGrid(row.grid, row.column, row.row, row.topics), row.inside)
        << static_cast<int>(row.grid) << " topics " << row.topics << " " << row.column << " "
        << row.row;
  }
}

// Two topics of 8 and 3 questions and a blitz of 10; learner "a" is current.
class ShowResultsTest : public ::testing::Test {
 protected:
  ShowResultsTest() {
    ProgramState& p = f.program;
    p.Settings.TopicCount = 2;
    p.Topics[1].QuestCount = 8;
    p.Topics[2].QuestCount = 3;
    p.Topics[3].QuestCount = 10;
    f.persons().SelectPerson("a", "g");
  }

  // Topic 1: 1 right, 7 wrong (trainer, finished); topic 2: 2 right of 3 questions, one of
  // them in the final control; blitz: 6 of 10 answered, 4 right.
  void RecordAnswers() {
    const std::int16_t a = f.persons().CurrentId();
    f.answers().Add(a, 1, 1, 1);
    for (std::uint8_t q = 2; q <= 8; ++q) f.answers().Add(a, 1, q, 2);
    f.answers().Add(a, 2, 1, 101);
    f.answers().Add(a, 2, 2, 1);
    f.persons().UpdateScores(0, 10, 6, 4, true);
    // Another learner's answers count nowhere.
    f.answers().Add(-1, 2, 3, 1);
  }

  ProgramFixture f;
  FakeResultsView view;
};

TEST_F(ShowResultsTest, DisplayFillsTheResultsTable) {
  RecordAnswers();
  ShowResults(f.program, ResultsMode::Display, &view);

  EXPECT_EQ(view.At(G::Results, 0, 0), Cp("Номер темы"));
  EXPECT_EQ(view.At(G::Results, 1, 0), Cp("Всего вопросов"));
  EXPECT_EQ(view.At(G::Results, 2, 0), Cp("Средний балл"));
  EXPECT_EQ(view.At(G::Results, 3, 0), Cp("Ответ верен"));
  EXPECT_EQ(view.At(G::Results, 4, 0), Cp("Ответ неверен"));

  struct Row {
    int row;
    std::string label, questions, score, right, wrong;
  } rows[] = {
      {1, Blanks(10) + "1  T+", "8", "0.12", "1", "7"},
      {2, Blanks(10) + "2  K ", "3", "1.00", "2", "0"},
      {3, Cp("        ИТОГО"), "11", "0.30", "3", "7"},  // the blitz is not in the totals
      {4, Cp("БЛИЦ-ОПРОС"), "10", "0.67", "4", "2"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(view.At(G::Results, 0, row.row), row.label) << row.row;
    EXPECT_EQ(view.At(G::Results, 1, row.row), Blanks(15 - row.questions.size()) + row.questions)
        << row.row;
    EXPECT_EQ(view.At(G::Results, 2, row.row), Blanks(11) + row.score) << row.row;
    EXPECT_EQ(view.At(G::Results, 3, row.row), Blanks(14) + row.right) << row.row;
    EXPECT_EQ(view.At(G::Results, 4, row.row), Blanks(14) + row.wrong) << row.row;
  }
  for (int row = 0; row < 18; ++row) EXPECT_FALSE(view.Has(G::Results, 5, row)) << row;
  EXPECT_FALSE(view.Has(G::Results, 0, 5));
  EXPECT_EQ(view.parked, 1);

  // Display mode rewrites every status, the blitz entry's too.
  EXPECT_EQ(f.program.Topics[1].Status, tsTrainerDone);
  EXPECT_EQ(f.program.Topics[2].Status, tsControlOpen);
  EXPECT_EQ(f.program.Topics[3].Status, tsControlOpen);
  // It stores no score.
  EXPECT_EQ(f.persons().CurrentPerson().Score, 0);
}

TEST_F(ShowResultsTest, DisplayFillsTheDetailedTable) {
  RecordAnswers();
  ShowResults(f.program, ResultsMode::Display, &view);

  EXPECT_EQ(view.At(G::TopicLabels, 0, 0), Cp("Тема\\Ответ"));
  EXPECT_EQ(view.At(G::TopicLabels, 0, 1), "    1  T+");
  EXPECT_EQ(view.At(G::TopicLabels, 0, 2), "    2  K ");
  EXPECT_FALSE(view.Has(G::TopicLabels, 0, 3));  // the blitz has no detailed row
  EXPECT_FALSE(view.Has(G::TopicLabels, 0, 4));

  // The header numbers MaxQuestCount columns: the blitz's 10 beats the topics' 8.
  for (int j = 1; j <= 10; ++j) {
    EXPECT_EQ(view.At(G::Outcomes, j - 1, 0), j < 10 ? " " + std::to_string(j) : "10");
  }
  EXPECT_FALSE(view.Has(G::Outcomes, 10, 0));

  const std::string topic1[] = {" 1", " 0", " 0", " 0", " 0", " 0", " 0", " 0"};
  for (int q = 0; q < 8; ++q) EXPECT_EQ(view.At(G::Outcomes, q, 1), topic1[q]) << q;
  EXPECT_FALSE(view.Has(G::Outcomes, 8, 1));
  EXPECT_EQ(view.At(G::Outcomes, 0, 2), " 1");
  EXPECT_EQ(view.At(G::Outcomes, 1, 2), " 1");
  EXPECT_EQ(view.At(G::Outcomes, 2, 2), "  ");
  EXPECT_FALSE(view.Has(G::Outcomes, 0, 3));
}

TEST_F(ShowResultsTest, ALearnerWithoutAnswersShowsZeros) {
  ShowResults(f.program, ResultsMode::Display, &view);
  EXPECT_EQ(view.At(G::Results, 0, 1), Blanks(10) + "1    ");
  EXPECT_EQ(view.At(G::Results, 1, 1), Blanks(14) + "8");
  for (int row = 1; row <= 4; ++row) {
    EXPECT_EQ(view.At(G::Results, 2, row), Blanks(11) + "0.00") << row;
    EXPECT_EQ(view.At(G::Results, 3, row), Blanks(14) + "0") << row;
    EXPECT_EQ(view.At(G::Results, 4, row), Blanks(14) + "0") << row;
  }
  for (int q = 0; q < 3; ++q) EXPECT_EQ(view.At(G::Outcomes, q, 2), "  ") << q;
  EXPECT_EQ(view.At(G::TopicLabels, 0, 1), "    1    ");

  ShowResults(f.program, ResultsMode::Score);
  EXPECT_EQ(f.persons().CurrentPerson().Score, 0);
}

TEST_F(ShowResultsTest, ScoreModeStoresTheOverallScoreAndChangesNoStatus) {
  RecordAnswers();
  f.program.Topics[1].Status = tsControlOpen;
  f.program.Topics[2].Status = tsEmpty;
  f.program.Topics[3].Status = tsTrainerOpen;
  ShowResults(f.program, ResultsMode::Score);  // no view needed

  EXPECT_EQ(f.persons().CurrentPerson().Score, 30);  // 3 of 10; the blitz's 4 of 6 left out
  EXPECT_EQ(f.persons().Persons()[0].Score, 0);
  const BlitzCounters blitz = f.persons().GetBlitz();
  EXPECT_EQ(blitz.BlitzCount, 10);  // blitz counters untouched
  EXPECT_EQ(blitz.BlitzAnswered, 6);
  EXPECT_EQ(f.program.Topics[1].Status, tsControlOpen);
  EXPECT_EQ(f.program.Topics[2].Status, tsEmpty);
  EXPECT_EQ(f.program.Topics[3].Status, tsTrainerOpen);
  EXPECT_EQ(f.program.Tally.TotalQuestions, 11u);
  EXPECT_EQ(f.program.Tally.TotalRight, 3u);
  EXPECT_EQ(f.program.Tally.TotalWrong, 7u);

  // With a view at hand score mode still writes nothing and shows nothing.
  ShowResults(f.program, ResultsMode::Score, &view);
  EXPECT_EQ(view.writes, 0);
  EXPECT_EQ(view.shows, "");
}

TEST_F(ShowResultsTest, WithoutACurrentLearnerTheIndividualLearnerIsScored) {
  f.persons().ClearCurrent();
  f.answers().Add(-1, 2, 1, 1);
  f.answers().Add(-1, 2, 2, 3);
  ShowResults(f.program, ResultsMode::Score);
  EXPECT_EQ(f.persons().Persons()[0].Score, 50);
  EXPECT_EQ(f.persons().Persons()[1].Score, 0);
}

TEST_F(ShowResultsTest, TheTablesAlternateWhileBothCloseWithOk) {
  struct Row {
    std::deque<DialogResult> script;
    std::string shows;
  } rows[] = {
      {{mrCancel}, "res,"},
      {{mrOk, mrCancel}, "res,ext,"},
      {{mrOk, mrOk, mrOk, mrCancel}, "res,ext,res,ext,"},
      {{mrOk, mrOk, mrCancel}, "res,ext,res,"},
  };
  for (const Row& row : rows) {
    FakeResultsView scripted;
    scripted.script = row.script;
    ShowResults(f.program, ResultsMode::Display, &scripted);
    EXPECT_EQ(scripted.shows, row.shows);
  }
}

TEST_F(ShowResultsTest, DisplayNeedsAView) {
  EXPECT_THROW(ShowResults(f.program, ResultsMode::Display), std::invalid_argument);
}

TEST_F(ShowResultsTest, ALaterDisplayOverwritesOnlyTheCellsItNames) {
  f.persons().UpdateScores(0, 12, 0, 0, true);
  ShowResults(f.program, ResultsMode::Display, &view);
  EXPECT_EQ(view.At(G::Outcomes, 11, 0), "12");

  // Now the blitz plans fewer questions: header columns 9..12 are not named again.
  f.persons().UpdateScores(0, 4, 0, 0, true);
  std::map<FakeResultsView::Cell, std::string> before = view.cells;
  view.cells.clear();
  ShowResults(f.program, ResultsMode::Display, &view);
  for (int column = 8; column < 12; ++column) {
    EXPECT_FALSE(view.Has(G::Outcomes, column, 0)) << column;
    EXPECT_TRUE(before.count({G::Outcomes, column, 0}) != 0) << column;
  }
}

TEST_F(ShowResultsTest, FillResultRowOfTheBlitzTakesItsPlannedCount) {
  f.persons().UpdateScores(0, 25, 3, 1, true);
  int maxQuestCount = 9;
  FillResultRow(f.program, 3, 4, ResultsMode::Display, &view, maxQuestCount);
  EXPECT_EQ(maxQuestCount, 25);
  EXPECT_EQ(view.At(G::Results, 1, 4), Blanks(13) + "25");
  EXPECT_EQ(view.At(G::Results, 2, 4), Blanks(11) + "0.33");
  EXPECT_EQ(view.At(G::Results, 4, 4), Blanks(14) + "2");
  EXPECT_FALSE(view.Has(G::Results, 0, 4));  // its label comes from ShowResults

  int unchanged = 30;
  FillResultRow(f.program, 1, 1, ResultsMode::Score, nullptr, unchanged);
  EXPECT_EQ(unchanged, 30);
}

// A bank of 19 topics of 20 questions and a blitz of 30: the grids grow by the rows they need,
// so every topic row, the totals and the blitz row are written; question columns past the
// last one are not (the fake view fails on any cell outside its grid).
TEST(ShowResultsGrids, EveryTopicRowOfNineteenTopicsIsDisplayed) {
  ProgramFixture f;
  f.program.Settings.TopicCount = 19;
  for (int t = 1; t <= 19; ++t) {
    f.program.Topics[t].QuestCount = 20;
    for (std::uint8_t q = 1; q <= 20; ++q) {
      f.answers().Add(-1, static_cast<std::uint8_t>(t), q, 1);
    }
  }
  f.persons().UpdateScores(0, 30, 30, 30, true);
  FakeResultsView view;
  view.topics = 19;
  ShowResults(f.program, ResultsMode::Display, &view);

  EXPECT_EQ(view.At(G::Results, 0, 17), Blanks(9) + "17  T+");
  EXPECT_EQ(view.At(G::Results, 0, 19), Blanks(9) + "19  T+");
  EXPECT_EQ(view.At(G::Results, 0, 20), "        " + Cp("ИТОГО"));
  EXPECT_EQ(view.At(G::Results, 1, 20), Blanks(12) + "380");
  EXPECT_EQ(view.At(G::Results, 0, 21), Cp("БЛИЦ-ОПРОС"));
  EXPECT_EQ(view.At(G::Results, 1, 21), Blanks(13) + "30");
  EXPECT_EQ(view.At(G::TopicLabels, 0, 14), "   14  T+");
  EXPECT_EQ(view.At(G::TopicLabels, 0, 19), "   19  T+");
  EXPECT_EQ(view.At(G::Outcomes, 19, 19), " 1");
  EXPECT_EQ(view.At(G::Outcomes, 20, 0), "21");  // header column 21 of 30 still fits
  EXPECT_FALSE(view.Has(G::Outcomes, 0, 20));    // the blitz has no detailed row
  EXPECT_EQ(f.program.Topics[19].Status, tsTrainerDone);
}

}  // namespace
}  // namespace trivek
