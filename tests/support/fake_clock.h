// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "core/1_base/clock.h"

namespace trivek {

// The clock of the tests, benchmarks and fuzz targets: it stands at a fixed time until the
// test sets or moves it; Sleep moves it as the time of a busy wait would.
class FakeClock : public IClock {
 public:
  DateTime Now() const override { return now_; }
  std::uint32_t TickCount() const override {
    return static_cast<std::uint32_t>(now_.time_since_epoch().count());
  }
  void Sleep(std::uint32_t milliseconds) override { now_ += TimeSpan(milliseconds); }

  void Set(DateTime now) { now_ = now; }
  void Advance(TimeSpan span) { now_ += span; }
  // Keeps the time of day but puts its seconds field at `seconds`.
  void SetSeconds(int seconds) { now_ += std::chrono::seconds(seconds - SecondsOf(now_)); }

 private:
  DateTime now_ = MakeDateTime(2024, 3, 1, 10, 0, 30);
};

}  // namespace trivek
