#pragma once

#include <string>

#include "ui/platform/base_dialog.h"

class QFrame;
class QPlainTextEdit;
class QPushButton;

namespace trivek {

class TTrivekApp;

// The extended answer of a question, shown over the quiz on request.
class TExtAnswForm : public TBaseDialog {
  Q_OBJECT

 public:
  TExtAnswForm(TTrivekApp& app, QWidget* parent);

  // What the window shows the next time (Windows-1251).
  void SetText(const std::string& text);

  QFrame* Bevel1;
  QPlainTextEdit* ExtAnswMemo;
  QPushButton* OKBitBtn;

 protected:
  void FormShow() override;
};

}  // namespace trivek
