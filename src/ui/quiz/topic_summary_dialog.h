// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "ui/platform/base_dialog.h"

class QPlainTextEdit;
class QPushButton;

namespace trivek {

// The topic summary that closes a quiz: its figures, one a line, and OK.
class TopicSummaryDialog : public BaseDialog {
  Q_OBJECT

 public:
  explicit TopicSummaryDialog(QWidget* parent);

  // Empties TaskResMemo and fills it with `lines` (Windows-1251).
  void SetLines(const std::vector<std::string>& lines);

 protected:
  void FormShow() override;

 private:
  QPlainTextEdit* TaskResMemo;
  QPushButton* OKBitBtn;
};

}  // namespace trivek
