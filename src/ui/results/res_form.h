#pragma once

#include "ui/platform/base_dialog.h"

namespace trivek {

class TTrivekApp;

// The results table (stand-in until the results tables are built).
class TResForm : public TBaseDialog {
  Q_OBJECT

 public:
  TResForm(TTrivekApp& app, QWidget* parent);
};

}  // namespace trivek
