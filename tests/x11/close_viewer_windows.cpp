// SPDX-License-Identifier: GPL-3.0-or-later
// Runs CloseViewerWindows once, as the program does at its end, on the platform Qt is given.
#include <QGuiApplication>

#include "ui/platform/viewer_windows.h"

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  trivek::CloseViewerWindows();
  return 0;
}
