// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/application.h"

#include <exception>

#include "ui/platform/error_handler.h"

namespace trivek {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  setQuitOnLastWindowClosed(false);  // the main window's closing ends the program, nothing else
}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    ShowCommandError(error);
    return false;
  }
}

QString ApplicationTitle() {
  const auto* app = qobject_cast<const Application*>(QCoreApplication::instance());
  return app ? app->Title() : QString();
}

}  // namespace trivek
