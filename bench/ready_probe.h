// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace trivek::bench {

// Ends the process as soon as the window named `name` has been painted for the first time: the
// start-up is over when the main window stands ready on the screen. It ends at once, without
// the teardown, so that the parent's clock and peak-memory figure cover the start-up alone.
class ReadyProbe : public QObject {
 public:
  explicit ReadyProbe(const char* name) : name_(name) {
    QCoreApplication::instance()->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!armed_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window()->objectName() == QLatin1String(name_)) {
      armed_ = true;
      // After this paint and the flush that follows it.
      QTimer::singleShot(0, [] {
        std::fflush(stdout);
        std::_Exit(0);
      });
    }
    return false;
  }

 private:
  const char* name_;
  bool armed_ = false;
};

}  // namespace trivek::bench
