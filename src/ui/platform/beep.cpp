#include "ui/platform/beep.h"

#include <QApplication>

namespace trivek {

void MessageBeep() {
  QApplication::beep();
}

}  // namespace trivek
