#pragma once

#include "ui/platform/base_dialog.h"

namespace trivek {

class TTrivekApp;

// The topic chooser (stand-in until the chooser is built).
class TChTaskForm : public TBaseDialog {
  Q_OBJECT

 public:
  TChTaskForm(TTrivekApp& app, QWidget* parent);
};

}  // namespace trivek
