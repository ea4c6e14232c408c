// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/5_commands/results/results.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "core/1_base/cp1251.h"
#include "core/1_base/score.h"
#include "core/4_program/topic_status.h"

namespace trivek {

namespace {

constexpr int TableWidth = 15;      // every cell of the results
constexpr int TopicLabelWidth = 9;  // the detailed table's topic labels
constexpr int OutcomeWidth = 2;     // cells of the outcomes

// The columns of the results.
constexpr int TopicColumn = 0;
constexpr int QuestionsColumn = 1;
constexpr int ScoreColumn = 2;
constexpr int RightColumn = 3;
constexpr int WrongColumn = 4;

constexpr std::array<const char*, 5> ColumnTitlesUtf8 = {
    "Номер темы", "Всего вопросов", "Средний балл", "Ответ верен", "Ответ неверен"};
constexpr const char* TotalLabelUtf8 = "        ИТОГО";
constexpr const char* BlitzLabelUtf8 = "БЛИЦ-ОПРОС";
constexpr const char* LeftCornerUtf8 = "Тема\\Ответ";

std::string RightAligned(std::string text, int width) {
  if (width > static_cast<int>(text.size())) {
    text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  }
  return text;
}

std::int16_t CellValue(unsigned value) {
  constexpr unsigned largest = std::numeric_limits<std::int16_t>::max();
  return static_cast<std::int16_t>(value < largest ? value : largest);
}

void PutTitleUtf8(const ProgramState& program, IResultsView& view, ResultsGrid grid, int column,
                  int row, const char* utf8) {
  if (CellInGrid(grid, column, row, program.Settings.TopicCount)) {
    view.SetCell(grid, column, row, Utf8ToCp1251(utf8));
  }
}

// Writes cell (column, row) of grid, when it lies inside the grid. NumberAndMark takes the grid
// mark of the topic entry whose number is the row.
void SetResultCell(const ProgramState& program, IResultsView& view, ResultsGrid grid, int row,
                   int column, std::int16_t value, CellKind kind, int width) {
  if (!CellInGrid(grid, column, row, program.Settings.TopicCount)) return;
  std::string mark;
  if (kind == CellKind::NumberAndMark && row >= 1 && row <= TopicTableSize) {
    mark = TopicMark(program, row, MarkStyle::Grid);
  }
  view.SetCell(grid, column, row, ResultCellText(value, kind, width, mark));
}

void FillCounts(const ProgramState& program, IResultsView& view, int row, unsigned questions,
                unsigned right, unsigned wrong) {
  const auto put = [&](int column, unsigned value, CellKind kind) {
    SetResultCell(program, view, ResultsGrid::Results, row, column, CellValue(value), kind,
                  TableWidth);
  };
  put(QuestionsColumn, questions, CellKind::Number);
  put(RightColumn, right, CellKind::Number);
  put(WrongColumn, wrong, CellKind::Number);
  put(ScoreColumn, ScoreOf(right, wrong), CellKind::Score);
}

// The column titles and the totals' and blitz rows' labels of the results; the corner of the
// topic labels and the question numbers over the outcomes.
void FillTitles(const ProgramState& program, IResultsView& view, int totalRow, int blitzRow,
                int questionColumns) {
  for (std::size_t column = 0; column < ColumnTitlesUtf8.size(); ++column) {
    PutTitleUtf8(program, view, ResultsGrid::Results, static_cast<int>(column), 0,
                 ColumnTitlesUtf8[column]);
  }
  PutTitleUtf8(program, view, ResultsGrid::Results, TopicColumn, totalRow, TotalLabelUtf8);
  PutTitleUtf8(program, view, ResultsGrid::Results, TopicColumn, blitzRow, BlitzLabelUtf8);

  PutTitleUtf8(program, view, ResultsGrid::TopicLabels, 0, 0, LeftCornerUtf8);
  for (int j = 1; j <= questionColumns; ++j) {
    SetResultCell(program, view, ResultsGrid::Outcomes, 0, j - 1, static_cast<std::int16_t>(j),
                  CellKind::Number, OutcomeWidth);
  }
}

}  // namespace

GridDimensions GridSize(ResultsGrid grid, int topicCount) {
  const int topics = std::clamp(topicCount, 0, TopicTableSize - 1);
  switch (grid) {
    case ResultsGrid::Results:
      return {6, std::max(18, topics + 3)};
    case ResultsGrid::Outcomes:
      return {21, std::max(16, topics + 1)};
    case ResultsGrid::TopicLabels:
      return {2, std::max(15, topics + 1)};
  }
  return {0, 0};
}

bool CellInGrid(ResultsGrid grid, int column, int row, int topicCount) {
  const GridDimensions size = GridSize(grid, topicCount);
  return column >= 0 && column < size.Columns && row >= 0 && row < size.Rows;
}

std::uint8_t ScoreOf(unsigned right, unsigned wrong) {
  return static_cast<std::uint8_t>(RoundedPercent(right, std::uint64_t{right} + wrong));
}

std::string ResultCellText(std::int16_t value, CellKind kind, int width,
                           std::string_view gridMark) {
  switch (kind) {
    case CellKind::Number:
      return value == -1 ? std::string("  ") : RightAligned(std::to_string(value), width);
    case CellKind::NumberAndMark:
      return RightAligned(std::to_string(value), width - 4) + std::string(gridMark);
    case CellKind::Score:
      return RightAligned(FractionText(value), width);
  }
  return {};
}

void FillResultRow(ProgramState& program, int t, int row, ResultsMode mode, IResultsView* view,
                   int& maxQuestCount) {
  const bool display = mode == ResultsMode::Display;
  if (display && view == nullptr) throw std::invalid_argument("results display without a view");
  TallyCounters& tally = program.Tally;
  tally.TallyRight = 0;
  tally.TallyWrong = 0;
  int questions = program.Topics[t].QuestCount;

  OutcomeSink sink;
  if (display) {
    sink = [&program, view](int topic, int question, int outcome) {
      SetResultCell(program, *view, ResultsGrid::Outcomes, topic, question - 1,
                    static_cast<std::int16_t>(outcome), CellKind::Number, OutcomeWidth);
    };
  }
  TallyTopic(program, t, display, true, sink);

  const bool blitzRow = t != row;
  if (blitzRow) questions = tally.TallyBlitzCount;
  if (questions > maxQuestCount) maxQuestCount = questions;
  if (!display) return;

  if (!blitzRow) {
    const auto number = static_cast<std::int16_t>(t);
    SetResultCell(program, *view, ResultsGrid::Results, row, TopicColumn, number,
                  CellKind::NumberAndMark, TableWidth);
    SetResultCell(program, *view, ResultsGrid::TopicLabels, row, 0, number, CellKind::NumberAndMark,
                  TopicLabelWidth);
  }
  FillCounts(program, *view, row, static_cast<unsigned>(questions), tally.TallyRight,
             tally.TallyWrong);
}

void ShowResults(ProgramState& program, ResultsMode mode, IResultsView* view) {
  const bool display = mode == ResultsMode::Display;
  if (display && view == nullptr) throw std::invalid_argument("results display without a view");
  TallyCounters& tally = program.Tally;
  int maxQuestCount = 0;
  tally.TotalQuestions = 0;
  tally.TotalRight = 0;
  tally.TotalWrong = 0;

  const int topics = program.Settings.TopicCount;
  for (int t = 1; t <= topics; ++t) FillResultRow(program, t, t, mode, view, maxQuestCount);
  const int totalRow = topics + 1;
  const int blitzRow = topics + 2;
  FillResultRow(program, topics + 1, blitzRow, mode, view, maxQuestCount);

  const std::uint8_t overall = ScoreOf(tally.TotalRight, tally.TotalWrong);
  if (!display) {
    program.Persons->UpdateScores(overall, 0, 0, 0, false);
    return;
  }

  FillCounts(program, *view, totalRow, tally.TotalQuestions, tally.TotalRight, tally.TotalWrong);
  FillTitles(program, *view, totalRow, blitzRow, maxQuestCount);
  view->ParkSelections();

  while (view->ShowResultsTable() == mrOk && view->ShowDetailedTable() == mrOk) {
  }
}

}  // namespace trivek
