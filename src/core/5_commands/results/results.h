// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/1_base/modal_result.h"
#include "core/4_program/program_state.h"

namespace trivek {

// The three grids of the results tables: the results by topic, and the detailed table's outcome
// of every question beside its topic labels.
enum class ResultsGrid { Results, Outcomes, TopicLabels };

struct GridDimensions {
  int Columns;
  int Rows;
};

// The sizes of the grids for a bank of `topicCount` topics: 6 x 18, 21 x 16 and 2 x 15, grown
// by rows where a bank has more topics than they hold (every topic row, the totals and the
// blitz row of the results; every topic row of the detailed table).
GridDimensions GridSize(ResultsGrid grid, int topicCount = 0);

// Whether (column, row) lies inside the grid of that size. A cell outside, such as a question
// column past the last one, is never written.
bool CellInGrid(ResultsGrid grid, int column, int row, int topicCount = 0);

enum class CellKind { Number, NumberAndMark, Score };

// The share of right answers as a whole percentage, halves to even; 0 when none answered.
std::uint8_t ScoreOf(unsigned right, unsigned wrong);

// The text of a results cell (Windows-1251):
//   Number         value -1: two blanks; otherwise the value right-aligned in width characters;
//   NumberAndMark  the value right-aligned in width - 4 characters, then gridMark (4 characters);
//   Score          value / 100 with two decimals and a point, right-aligned in width characters.
// Longer numbers are never cut.
std::string ResultCellText(std::int16_t value, CellKind kind, int width,
                           std::string_view gridMark = {});

// What the results tables show; the forms implement it. Texts are Windows-1251. A cell keeps
// its text until it is set again: nothing is cleared between displays.
class IResultsView {
 public:
  virtual ~IResultsView() = default;
  // Replaces the text of a cell inside the grid (the core never names one outside).
  virtual void SetCell(ResultsGrid grid, int column, int row, const std::string& text) = 0;
  // Moves the selection of the results and the outcomes off their cells, so none is highlighted.
  virtual void ParkSelections() = 0;
  // Show the results table (ResultsDialog) / the detailed table (DetailedResultsDialog) modally;
  // return how it ended (mrOk, or mrCancel also when closed).
  virtual DialogResult ShowResultsTable() = 0;
  virtual DialogResult ShowDetailedTable() = 0;
};

enum class ResultsMode {
  Score = 0,    // recompute and store the learner's score; show nothing, change no status
  Display = 1,  // recompute every status, fill the grids and show the tables
};

// Tallies entry t (a topic, or the blitz entry TopicCount + 1) and raises maxQuestCount to
// its question count; in display mode also fills row `row` of the results, the topic's label
// and its outcomes. The view may be null in score mode.
void FillResultRow(ProgramState& program, int t, int row, ResultsMode mode, IResultsView* view,
                   int& maxQuestCount);

// Score mode stores the overall score of the current learner (UpdateScores) and needs no
// view. Display mode needs one (std::invalid_argument otherwise): it fills the grids and
// shows the results table, then on OK the detailed table, again while both close with OK.
void ShowResults(ProgramState& program, ResultsMode mode, IResultsView* view = nullptr);

}  // namespace trivek
