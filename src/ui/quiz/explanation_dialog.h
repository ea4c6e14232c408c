// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "ui/platform/base_dialog.h"

class QFrame;
class QPlainTextEdit;
class QPushButton;

namespace trivek {

// The extended answer of a question, shown over the quiz on request.
class ExplanationDialog : public BaseDialog {
  Q_OBJECT

 public:
  explicit ExplanationDialog(QWidget* parent);

  // What the window shows the next time (Windows-1251).
  void SetText(const std::string& text);

 protected:
  void FormShow() override;

 private:
  QFrame* Bevel1;
  QPlainTextEdit* ExtAnswMemo;
  QPushButton* OKBitBtn;
};

}  // namespace trivek
