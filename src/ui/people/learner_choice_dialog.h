// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/platform/base_dialog.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace trivek {

class ColumnLabel;
class ListBox;
struct ProgramState;
class DeleteLearnerDialog;

// The learner choice dialog: the teacher picks a group (group pass), then one of its learners
// (name pass), who may also be deleted from here. Its state is the program's Choice.
class LearnerChoiceDialog : public BaseDialog {
  Q_OBJECT

 public:
  LearnerChoiceDialog(ProgramState& program, DeleteLearnerDialog& delPersForm, QWidget* parent);

 protected:
  void FormActivate() override;
  void FormClose(bool& allow) override;

 private:
  void NameListBoxDblClick();
  void DelBitBtnClick();
  void LineUpHeading();
  int SelectedLine() const;

  ProgramState& program_;
  DeleteLearnerDialog& delPersForm_;

  QGroupBox* GroupBox1;
  ColumnLabel* EntLabel;
  ListBox* NameListBox;
  QPushButton* OKBitBtn;
  QPushButton* CanBitBtn;
  QPushButton* DelBitBtn;
};

}  // namespace trivek
