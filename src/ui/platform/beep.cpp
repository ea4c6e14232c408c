// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/beep.h"

#include <QApplication>

namespace trivek {

void MessageBeep() {
  QApplication::beep();
}

}  // namespace trivek
