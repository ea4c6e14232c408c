// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/system_clock.h"

#include <QDateTime>
#include <QThread>
#include <chrono>

namespace trivek {

DateTime SystemClock::Now() const {
  const QDateTime now = QDateTime::currentDateTime();
  const QDate date = now.date();
  const QTime time = now.time();
  return MakeDateTime(date.year(), date.month(), date.day(), time.hour(), time.minute(),
                      time.second()) +
         TimeSpan(time.msec());
}

std::uint32_t SystemClock::TickCount() const {
  // Milliseconds of the monotonic clock, cut to 32 bits as the system tick counter is.
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

void SystemClock::Sleep(std::uint32_t milliseconds) {
  QThread::msleep(milliseconds);
}

}  // namespace trivek
