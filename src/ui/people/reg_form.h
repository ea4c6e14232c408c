#pragma once

#include "ui/platform/base_dialog.h"

namespace trivek {

class TTrivekApp;

// The registration dialog (stand-in until registration is built).
class TRegForm : public TBaseDialog {
  Q_OBJECT

 public:
  TRegForm(TTrivekApp& app, QWidget* parent);
};

}  // namespace trivek
