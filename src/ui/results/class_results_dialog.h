// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "core/5_commands/results/class_table.h"
#include "ui/platform/base_dialog.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace trivek {

class ResultsFolder;

// The teacher's class table ("Результаты группы"): one row per registered learner of the group
// chosen (or of all groups) with each topic's mark and share right, the blitz and the score;
// by name or by score. With a results folder, "Весь класс" shows every machine's runs merged.
class ClassResultsDialog : public BaseDialog {
  Q_OBJECT

 public:
  // `folder` may be null: no results folder, only this machine's learners.
  ClassResultsDialog(ProgramState& program, ResultsFolder* folder, QWidget* parent);

 protected:
  void FormShow() override;

 private:
  void MakeControls();
  void Refill();
  // The table's cells as the forms show them, header first.
  std::vector<QStringList> Cells() const;
  std::vector<QStringList> ShownCells() const;
  std::optional<std::string> ChosenGroup() const;
  void Print();
  void Save();

  ProgramState& program_;
  ResultsFolder* folder_;
  ClassTable table_;

  QListWidget* GroupLB = nullptr;
  QCheckBox* WholeClassCB = nullptr;
  QRadioButton* ByNameRB = nullptr;
  QRadioButton* ByScoreRB = nullptr;
  QTableWidget* ClassGrid = nullptr;
  QLabel* ProblemsLabel = nullptr;
  QPushButton* PrintBtn = nullptr;
  QPushButton* SaveBtn = nullptr;
  QPushButton* OKBitBtn = nullptr;
};

}  // namespace trivek
