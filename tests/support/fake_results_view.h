// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <tuple>

#include "core/5_commands/results/results.h"

namespace trivek::testing_results {

// Keeps every cell it is given, as a grid does, and answers the modal shows from a script.
class FakeResultsView : public IResultsView {
 public:
  using Cell = std::tuple<ResultsGrid, int, int>;  // grid, column, row

  void SetCell(ResultsGrid grid, int column, int row, const std::string& text) override {
    if (!CellInGrid(grid, column, row, topics)) {
      ADD_FAILURE() << "cell outside its grid: " << static_cast<int>(grid) << " " << column << " "
                    << row;
    }
    cells[{grid, column, row}] = text;
    ++writes;
  }
  void ParkSelections() override { ++parked; }
  DialogResult ShowResultsTable() override { return Next("res"); }
  DialogResult ShowDetailedTable() override { return Next("ext"); }

  // The text of a cell, or "<unset>" when nothing was ever written there.
  std::string At(ResultsGrid grid, int column, int row) const {
    const auto found = cells.find({grid, column, row});
    return found == cells.end() ? "<unset>" : found->second;
  }
  bool Has(ResultsGrid grid, int column, int row) const {
    return cells.count({grid, column, row}) != 0;
  }

  int topics = 0;  // the bank's topic count, which sizes the grids
  std::map<Cell, std::string> cells;
  int writes = 0;
  int parked = 0;
  std::deque<DialogResult> script;  // results of the modal shows, in order; Cancel when exhausted
  std::string shows;                // "res,ext,res," ...

 private:
  DialogResult Next(const char* which) {
    shows += std::string(which) + ",";
    if (script.empty()) return mrCancel;
    const DialogResult result = script.front();
    script.pop_front();
    return result;
  }
};

}  // namespace trivek::testing_results
