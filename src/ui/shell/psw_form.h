#pragma once

#include "ui/platform/base_dialog.h"

namespace trivek {

class TTrivekApp;

// The new-password dialog (stand-in until the password change is built).
class TPswForm : public TBaseDialog {
  Q_OBJECT

 public:
  TPswForm(TTrivekApp& app, QWidget* parent);
};

}  // namespace trivek
