// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "core/5_commands/results/clearing.h"
#include "core/6_menu/questions_command.h"
#include "ui/platform/base_dialog.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace trivek {

class ListBox;

// The topic chooser: one line per topic, its status mark and title, and in the final control
// the blitz line. Its Clear button hands over to the clearing dialog.
class TopicChooserDialog : public BaseDialog, public ITopicChooserView, public IChooserClearView {
  Q_OBJECT

 public:
  TopicChooserDialog(ProgramState& program, IClearView& clearing, QWidget* parent);

  // ITopicChooserView. The lines come before the window shows (FormShow's work), so a bank
  // error ends the command and no stale list appears. The selected line's text is empty
  // without a selection.
  DialogResult ShowChooser(const std::vector<std::string>& lines) override;
  std::string SelectedLineText() const override;

  // ITopicChooserView and IChooserClearView
  int SelectedLine() const override;
  void HideChooser() override;

  // IChooserClearView
  void SetLines(const std::vector<std::string>& lines) override;
  void ShowChooserAgain() override;

 protected:
  void FormShow() override;
  void FormActivate() override;
  void FormClose(bool& allow) override;

 private:
  void ChTaskLBDblClick();
  void ClrBitBtnClick();
  void SelectFirstLine();

  ProgramState& program_;
  IClearView& clearing_;

  QGroupBox* GroupBox1;
  QLabel* Label1;
  ListBox* ChTaskLB;
  QPushButton* OKBitBtn;
  QPushButton* CanBitBtn;
  QLabel* LearnerLabel;
  QPushButton* ClrBitBtn;
};

}  // namespace trivek
