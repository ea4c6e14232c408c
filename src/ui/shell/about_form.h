#pragma once

#include "ui/platform/base_dialog.h"

namespace trivek {

class TTrivekApp;

// The About box.
class TAboutForm : public TBaseDialog {
  Q_OBJECT

 public:
  TAboutForm(TTrivekApp& app, QWidget* parent);
};

}  // namespace trivek
