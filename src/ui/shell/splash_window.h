// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFrame>
#include <QImage>
#include <functional>

#include "core/1_base/clock.h"

namespace trivek {

// The splash window: a raised frame around the start-up picture, which it shows unscaled from
// its top-left corner. It takes no input.
class SplashWindow : public QFrame {
  Q_OBJECT

 public:
  explicit SplashWindow(QWidget* parent = nullptr);

  // Whether the window has been painted since it was made.
  bool Painted() const { return painted_; }
  // Lets the memory of the picture's pixels go once the window shows them.
  void ReleasePicture() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
  bool painted_ = false;
};

// Shows the splash for a little over 3000 ms of the program's clock. `meanwhile`, when given,
// runs once the splash is painted, within its time: work that shows nothing. The wait processes
// no events, as the start-up does nothing else meanwhile.
void ShowSplash(IClock& clock, const std::function<void()>& meanwhile = {});

}  // namespace trivek
