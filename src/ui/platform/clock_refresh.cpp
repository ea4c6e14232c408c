// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/clock_refresh.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QTimerEvent>
#include <QWidget>
#include <vector>

namespace trivek {

namespace {

constexpr const char* ClockRefreshTimerName = "ClockRefreshTimer";

}  // namespace

QTimer* MakeClockRefreshTimer(QObject& parent) {
  auto* timer = new QTimer(&parent);
  timer->setObjectName(ClockRefreshTimerName);
  timer->setInterval(1000);
  return timer;
}

void RefreshClocks() {
  std::vector<QPointer<QTimer>> running;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    for (QTimer* timer : window->findChildren<QTimer*>(ClockRefreshTimerName)) {
      if (timer->isActive()) running.emplace_back(timer);
    }
  }
  for (const QPointer<QTimer>& timer : running) {
    if (!timer || !timer->isActive()) continue;
    QTimerEvent tick(timer->timerId());
    QCoreApplication::sendEvent(timer, &tick);
  }
}

}  // namespace trivek
