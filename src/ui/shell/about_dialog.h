// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/platform/base_dialog.h"

namespace trivek {

// The About box.
class AboutDialog : public BaseDialog {
  Q_OBJECT

 public:
  explicit AboutDialog(QWidget* parent);
};

}  // namespace trivek
