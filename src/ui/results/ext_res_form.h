#pragma once

#include "ui/platform/base_dialog.h"

namespace trivek {

class TTrivekApp;

// The detailed results table (stand-in until the results tables are built).
class TExtResForm : public TBaseDialog {
  Q_OBJECT

 public:
  TExtResForm(TTrivekApp& app, QWidget* parent);
};

}  // namespace trivek
