#pragma once

#include "ui/platform/base_dialog.h"

namespace trivek {

class TTrivekApp;

// The clearing dialog (stand-in until clearing is built).
class TClearForm : public TBaseDialog {
  Q_OBJECT

 public:
  TClearForm(TTrivekApp& app, QWidget* parent);
};

}  // namespace trivek
