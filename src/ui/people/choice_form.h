#pragma once

#include "ui/platform/base_dialog.h"

namespace trivek {

class TTrivekApp;

// The learner choice dialog (stand-in until the learner choice is built).
class TChoiceForm : public TBaseDialog {
  Q_OBJECT

 public:
  TChoiceForm(TTrivekApp& app, QWidget* parent);
};

}  // namespace trivek
