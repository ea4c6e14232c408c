// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/1_base/clock.h"

namespace trivek {

// The clock of a scenario: it stands still unless the script sets or advances it. Sleep moves
// only the tick counter, so a busy wait passes at once without touching the time of day.
class SimulatedClock : public IClock {
 public:
  explicit SimulatedClock(DateTime start) : now_(start) {}

  DateTime Now() const override { return now_; }
  std::uint32_t TickCount() const override { return ticks_; }
  void Sleep(std::uint32_t milliseconds) override { ticks_ += milliseconds; }

  void Set(DateTime time) { now_ = time; }
  void Advance(TimeSpan span) {
    now_ += span;
    ticks_ += static_cast<std::uint32_t>(span.count());
  }

 private:
  DateTime now_;
  // Starts just short of the wrap at 2^32, so every scenario's splash wait crosses it.
  std::uint32_t ticks_ = 0xFFFFFF00u;
};

}  // namespace trivek
