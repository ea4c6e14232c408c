#pragma once

#include "core/5_commands/people/choice.h"
#include "ui/platform/base_dialog.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace trivek {

class TTrivekApp;

// The deletion dialog: asks whether the learner shown (the current one) is to be deleted.
class TDelPersForm : public TBaseDialog, public IDelPersView {
  Q_OBJECT

 public:
  TDelPersForm(TTrivekApp& app, QWidget* parent);

  // IDelPersView
  TModalResult ShowDelPersForm(const std::string& nameLabel,
                               const std::string& groupLabel) override;

  QGroupBox* GroupBox1;
  QLabel* NameLabel;
  QLabel* GroupLabel;
  QLabel* DelLabel;
  QPushButton* OKBitBtn;
  QPushButton* CanBitBtn;

 protected:
  void FormShow() override;
  void FormClose(bool& allow) override;

 private:
  TTrivekApp& app_;
};

}  // namespace trivek
