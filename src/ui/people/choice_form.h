// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/platform/base_dialog.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace trivek {

class TColumnLabel;
class TListBox;
struct TProgram;
class TDelPersForm;

// The learner choice dialog: the teacher picks a group (group pass), then one of its learners
// (name pass), who may also be deleted from here. Its state is the program's Choice.
class TChoiceForm : public TBaseDialog {
  Q_OBJECT

 public:
  TChoiceForm(TProgram& program, TDelPersForm& delPersForm, QWidget* parent);

 protected:
  void FormActivate() override;
  void FormClose(bool& allow) override;

 private:
  void NameListBoxDblClick();
  void DelBitBtnClick();
  void LineUpHeading();
  int SelectedLine() const;

  TProgram& program_;
  TDelPersForm& delPersForm_;

  QGroupBox* GroupBox1;
  TColumnLabel* EntLabel;
  TListBox* NameListBox;
  QPushButton* OKBitBtn;
  QPushButton* CanBitBtn;
  QPushButton* DelBitBtn;
};

}  // namespace trivek
