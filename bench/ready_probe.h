// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <time.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>

namespace trivek::bench {

// Reports on standard output, on the system's monotonic clock (the one the parent starts its
// clock on), when the first window of the process is painted ("first_window NS") and when the
// window named `name` is painted for the first time ("ready NS"); then ends the process at
// once, without the teardown, so that the parent's peak-memory figure covers the start-up alone
// and `afterReady`, the work that belongs to the peak but not to the time.
class ReadyProbe : public QObject {
 public:
  explicit ReadyProbe(const char* name, std::function<void()> afterReady = {})
      : name_(name), afterReady_(std::move(afterReady)) {
    QCoreApplication::instance()->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (armed_ || event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
    if (!firstShown_) {
      firstShown_ = true;
      Report("first_window");
    }
    if (static_cast<QWidget*>(watched)->window()->objectName() == QLatin1String(name_)) {
      armed_ = true;
      // After this paint and the flush that follows it.
      QTimer::singleShot(0, [this] {
        Report("ready");
        if (afterReady_) afterReady_();
        std::fflush(stdout);
        std::_Exit(0);
      });
    }
    return false;
  }

 private:
  static void Report(const char* what) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("%s %lld\n", what, static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
  }

  const char* name_;
  std::function<void()> afterReady_;
  bool armed_ = false;
  bool firstShown_ = false;
};

}  // namespace trivek::bench
