#pragma once

#include "ui/platform/base_dialog.h"

namespace trivek {

class TTrivekApp;

// The teacher's password prompt (stand-in until teacher access is built).
class TTeacherForm : public TBaseDialog {
  Q_OBJECT

 public:
  TTeacherForm(TTrivekApp& app, QWidget* parent);
};

}  // namespace trivek
