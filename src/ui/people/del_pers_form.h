#pragma once

#include "ui/platform/base_dialog.h"

namespace trivek {

class TTrivekApp;

// The deletion dialog (stand-in until the deletion is built).
class TDelPersForm : public TBaseDialog {
  Q_OBJECT

 public:
  TDelPersForm(TTrivekApp& app, QWidget* parent);
};

}  // namespace trivek
