// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/platform/base_dialog.h"

namespace trivek {

// The About box.
class TAboutForm : public TBaseDialog {
  Q_OBJECT

 public:
  explicit TAboutForm(QWidget* parent);
};

}  // namespace trivek
