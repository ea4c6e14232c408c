// SPDX-License-Identifier: GPL-3.0-or-later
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

// The options dialog. The options command loads it from the settings before every showing
// and, on OK, confirms what it holds. Its controls are made by the first Load (or showing), not at
// start-up: they need the design font, which nothing else on the first screen loads.
class OptionsDialog : public BaseDialog, public IOptionsView {
  Q_OBJECT

 public:
  explicit OptionsDialog(QWidget* parent);

  // IOptionsView
  DialogResult ShowOptions(const OptionsChoice& shown) override;
  OptionsChoice Choice() const override;

  void setVisible(bool visible) override;

 protected:
  void FormShow() override;

 private:
  void Load(const OptionsChoice& choice);
  void MakeControls();
  void QuestEditChange();

  QGroupBox* GroupBox1 = nullptr;
  QRadioButton* RB11 = nullptr;
  QRadioButton* RB12 = nullptr;
  QGroupBox* GroupBox2 = nullptr;
  QRadioButton* RB21 = nullptr;
  QRadioButton* RB22 = nullptr;
  QPushButton* OKBitBtn = nullptr;
  QPushButton* CanBitBtn = nullptr;
  QGroupBox* GroupBox3 = nullptr;
  QRadioButton* RB31 = nullptr;
  QRadioButton* RB32 = nullptr;
  QCheckBox* CBBeep = nullptr;
  QCheckBox* CBShScore = nullptr;
  QCheckBox* CBSave = nullptr;
  QLabel* TimeLabel = nullptr;
  QLineEdit* TimeEdit = nullptr;
  QLabel* QuestLabel = nullptr;
  QLineEdit* QuestEdit = nullptr;
};

}  // namespace trivek
