// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/application.h"

#include <exception>

#include "ui/platform/error_handler.h"

namespace trivek {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setQuitOnLastWindowClosed(false);  // the main window's closing ends the program, nothing else
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    ShowCommandError(error);
    return false;
  }
}

QString ApplicationTitle() {
  const auto* app = qobject_cast<const TApplication*>(QCoreApplication::instance());
  return app ? app->Title() : QString();
}

}  // namespace trivek
