#pragma once

#include <string>
#include <vector>

#include "core/5_commands/results/clearing.h"
#include "ui/platform/base_dialog.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace trivek {

class TListBox;
class TTrivekApp;

// The topic chooser: one line per topic, its status mark and title, and in the final control
// the blitz line. Its Clear button hands over to the clearing dialog.
class TChTaskForm : public TBaseDialog, public IChooserClearView {
  Q_OBJECT

 public:
  TChTaskForm(TTrivekApp& app, QWidget* parent);

  // Rebuilds the lines (FormShow's work) and then shows the chooser modally. The lines are
  // read before the window shows, so a bank error ends the command and no stale list appears.
  TModalResult ShowChooser();

  // The selected line's text (Windows-1251), empty without a selection.
  std::string SelectedLineText() const;

  // IChooserClearView
  int SelectedLine() const override;
  void HideChooser() override;
  void SetLines(const std::vector<std::string>& lines) override;
  void ShowChooserAgain() override;

  QGroupBox* GroupBox1;
  QLabel* Label1;
  TListBox* ChTaskLB;
  QPushButton* OKBitBtn;
  QPushButton* CanBitBtn;
  QPushButton* ClrBitBtn;

 protected:
  void FormShow() override;
  void FormActivate() override;
  void FormClose(bool& allow) override;

 private:
  void ChTaskLBDblClick();
  void ClrBitBtnClick();
  void SelectFirstLine();

  TTrivekApp& app_;
};

}  // namespace trivek
