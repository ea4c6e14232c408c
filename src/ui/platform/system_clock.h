// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/1_base/clock.h"

namespace trivek {

// The machine's clock: local wall-clock time and a monotonic millisecond counter.
class SystemClock : public IClock {
 public:
  DateTime Now() const override;
  std::uint32_t TickCount() const override;
  void Sleep(std::uint32_t milliseconds) override;
};

}  // namespace trivek
