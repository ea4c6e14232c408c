#pragma once

#include "core/5_commands/shell/options.h"
#include "ui/platform/base_dialog.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace trivek {

class TTrivekApp;

// The options dialog. The main window loads it from the settings before every showing and,
// on OK, confirms what it holds.
class TOptForm : public TBaseDialog {
  Q_OBJECT

 public:
  TOptForm(TTrivekApp& app, QWidget* parent);

  void Load(const TOptionsChoice& choice);
  TOptionsChoice Choice() const;

  QGroupBox* GroupBox1;
  QRadioButton* RB11;
  QRadioButton* RB12;
  QGroupBox* GroupBox2;
  QRadioButton* RB21;
  QRadioButton* RB22;
  QPushButton* OKBitBtn;
  QPushButton* CanBitBtn;
  QGroupBox* GroupBox3;
  QRadioButton* RB31;
  QRadioButton* RB32;
  QCheckBox* CBBeep;
  QCheckBox* CBShScore;
  QCheckBox* CBSave;
  QLabel* TimeLabel;
  QLineEdit* TimeEdit;
  QLabel* QuestLabel;
  QLineEdit* QuestEdit;

 protected:
  void FormShow() override;

 private:
  void QuestEditChange();
};

}  // namespace trivek
