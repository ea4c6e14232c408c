#pragma once

#include "ui/platform/base_dialog.h"

namespace trivek {

class TTrivekApp;

// The extended answer window (stand-in until the quiz screens are built).
class TExtAnswForm : public TBaseDialog {
  Q_OBJECT

 public:
  TExtAnswForm(TTrivekApp& app, QWidget* parent);
};

}  // namespace trivek
