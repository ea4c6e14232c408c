// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/5_commands/results/clearing.h"
#include "ui/platform/base_dialog.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace trivek {

// The clearing dialog: asks to clear the results of one topic, of the blitz quiz or of all
// topics. The clearing itself follows the dialog's result in the core (AskToClear).
class ClearResultsDialog : public BaseDialog, public IClearView {
  Q_OBJECT

 public:
  explicit ClearResultsDialog(QWidget* parent);

  // IClearView
  DialogResult ShowClearDialog(const std::string& caption) override;

 protected:
  void FormShow() override;

 private:
  QGroupBox* GroupBox1;
  QLabel* ClearLabel;
  QLabel* ClearLabel1;
  QPushButton* OKBitBtn;
  QPushButton* CanBitBtn;
};

}  // namespace trivek
