// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/5_commands/people/choice.h"
#include "ui/platform/base_dialog.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace trivek {

struct ProgramState;

// The deletion dialog: asks whether the learner shown (the current one) is to be deleted.
class DeleteLearnerDialog : public BaseDialog, public ILearnerDeletionView {
  Q_OBJECT

 public:
  DeleteLearnerDialog(ProgramState& program, QWidget* parent);

  // ILearnerDeletionView
  DialogResult ShowDeletionDialog(const std::string& nameLabel,
                                  const std::string& groupLabel) override;

 protected:
  void FormShow() override;
  void FormClose(bool& allow) override;

 private:
  ProgramState& program_;

  QGroupBox* GroupBox1;
  QLabel* NameLabel;
  QLabel* GroupLabel;
  QLabel* DelLabel;
  QPushButton* OKBitBtn;
  QPushButton* CanBitBtn;
};

}  // namespace trivek
