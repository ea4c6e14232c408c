#pragma once

#include "ui/platform/base_dialog.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace trivek {

class TTrivekApp;

// The registration dialog: a learner types a name and a group and becomes the current learner.
class TRegForm : public TBaseDialog {
  Q_OBJECT

 public:
  TRegForm(TTrivekApp& app, QWidget* parent);

  QGroupBox* GroupBox1;
  QLineEdit* FioEdit;
  QGroupBox* GroupBox2;
  QLineEdit* GrupEdit;
  QPushButton* OKBitBtn;
  QPushButton* CanBitBtn;

 protected:
  void FormActivate() override;
  void FormClose(bool& allow) override;

 private:
  TTrivekApp& app_;
};

}  // namespace trivek
