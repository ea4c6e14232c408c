#pragma once

#include "ui/platform/base_dialog.h"

namespace trivek {

class TTrivekApp;

// The topic summary (stand-in until the quiz screens are built).
class TTaskResForm : public TBaseDialog {
  Q_OBJECT

 public:
  TTaskResForm(TTrivekApp& app, QWidget* parent);
};

}  // namespace trivek
