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

constexpr int TableWidth = 15;     // every cell of ResStrGr
constexpr int LeftLabelWidth = 9;  // topic labels of LeftResStrGr
constexpr int OutcomeWidth = 2;    // cells of ExtResStrGr

enum ResColumn { colTopic = 0, colQuestions = 1, colScore = 2, colRight = 3, colWrong = 4 };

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

void PutTitleUtf8(const TProgram& program, IResultsView& view, TResultsGrid grid, int column,
                  int row, const char* utf8) {
  if (CellInGrid(grid, column, row, program.Settings.TopicCount)) {
    view.SetCell(grid, column, row, Utf8ToCp1251(utf8));
  }
}

void FillCounts(const TProgram& program, IResultsView& view, int row, unsigned questions,
                unsigned right, unsigned wrong) {
  const auto put = [&](int column, unsigned value, TCellKind kind) {
    SetResCell(program, view, TResultsGrid::ResStrGr, row, column, CellValue(value), kind,
               TableWidth);
  };
  put(colQuestions, questions, ckInt);
  put(colRight, right, ckInt);
  put(colWrong, wrong, ckInt);
  put(colScore, ScoreOf(right, wrong), ckScore);
}

}  // namespace

TGridSize GridSize(TResultsGrid grid, int topicCount) {
  const int topics = std::clamp(topicCount, 0, TopicTableSize - 1);
  switch (grid) {
    case TResultsGrid::ResStrGr:
      return {6, std::max(18, topics + 3)};
    case TResultsGrid::ExtResStrGr:
      return {21, std::max(16, topics + 1)};
    case TResultsGrid::LeftResStrGr:
      return {2, std::max(15, topics + 1)};
  }
  return {0, 0};
}

bool CellInGrid(TResultsGrid grid, int column, int row, int topicCount) {
  const TGridSize size = GridSize(grid, topicCount);
  return column >= 0 && column < size.Columns && row >= 0 && row < size.Rows;
}

std::uint8_t ScoreOf(unsigned right, unsigned wrong) {
  return static_cast<std::uint8_t>(RoundedPercent(right, std::uint64_t{right} + wrong));
}

std::string ResCellText(std::int16_t value, TCellKind kind, int width, std::string_view gridMark) {
  switch (kind) {
    case ckInt:
      return value == -1 ? std::string("  ") : RightAligned(std::to_string(value), width);
    case ckIntMark:
      return RightAligned(std::to_string(value), width - 4) + std::string(gridMark);
    case ckScore:
      return RightAligned(FractionText(value), width);
  }
  return {};
}

void SetResCell(const TProgram& program, IResultsView& view, TResultsGrid grid, int row, int column,
                std::int16_t value, TCellKind kind, int width) {
  if (!CellInGrid(grid, column, row, program.Settings.TopicCount)) return;
  std::string mark;
  if (kind == ckIntMark && row >= 1 && row <= TopicTableSize) {
    mark = TopicMark(program, row, TMarkForm::Grid);
  }
  view.SetCell(grid, column, row, ResCellText(value, kind, width, mark));
}

void FillResultRow(TProgram& program, int t, int row, TResultsMode mode, IResultsView* view,
                   int& maxQuestCount) {
  const bool display = mode == TResultsMode::Display;
  if (display && view == nullptr) throw std::invalid_argument("results display without a view");
  TTallyCounters& tally = program.Tally;
  tally.TallyRight = 0;
  tally.TallyWrong = 0;
  int questions = program.Topics[t].QuestCount;

  TOutcomeSink sink;
  if (display) {
    sink = [&program, view](int topic, int question, int outcome) {
      SetResCell(program, *view, TResultsGrid::ExtResStrGr, topic, question - 1,
                 static_cast<std::int16_t>(outcome), ckInt, OutcomeWidth);
    };
  }
  TallyTopic(program, t, display, true, sink);

  const bool blitzRow = t != row;
  if (blitzRow) questions = tally.TallyBlitzCount;
  if (questions > maxQuestCount) maxQuestCount = questions;
  if (!display) return;

  if (!blitzRow) {
    const auto number = static_cast<std::int16_t>(t);
    SetResCell(program, *view, TResultsGrid::ResStrGr, row, colTopic, number, ckIntMark,
               TableWidth);
    SetResCell(program, *view, TResultsGrid::LeftResStrGr, row, 0, number, ckIntMark,
               LeftLabelWidth);
  }
  FillCounts(program, *view, row, static_cast<unsigned>(questions), tally.TallyRight,
             tally.TallyWrong);
}

void ShowResults(TProgram& program, TResultsMode mode, IResultsView* view) {
  const bool display = mode == TResultsMode::Display;
  if (display && view == nullptr) throw std::invalid_argument("results display without a view");
  TTallyCounters& tally = program.Tally;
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
  for (std::size_t column = 0; column < ColumnTitlesUtf8.size(); ++column) {
    PutTitleUtf8(program, *view, TResultsGrid::ResStrGr, static_cast<int>(column), 0,
                 ColumnTitlesUtf8[column]);
  }
  PutTitleUtf8(program, *view, TResultsGrid::ResStrGr, colTopic, totalRow, TotalLabelUtf8);
  PutTitleUtf8(program, *view, TResultsGrid::ResStrGr, colTopic, blitzRow, BlitzLabelUtf8);

  PutTitleUtf8(program, *view, TResultsGrid::LeftResStrGr, 0, 0, LeftCornerUtf8);
  for (int j = 1; j <= maxQuestCount; ++j) {
    SetResCell(program, *view, TResultsGrid::ExtResStrGr, 0, j - 1, static_cast<std::int16_t>(j),
               ckInt, OutcomeWidth);
  }
  view->ParkSelections();

  while (view->ShowResTable() == mrOk && view->ShowExtResTable() == mrOk) {
  }
}

}  // namespace trivek
