#pragma once

#include "ui/platform/base_dialog.h"

namespace trivek {

class TTrivekApp;

// The question screen (stand-in until the quiz screens are built).
class TQuestForm : public TBaseDialog {
  Q_OBJECT

 public:
  TQuestForm(TTrivekApp& app, QWidget* parent);
};

}  // namespace trivek
