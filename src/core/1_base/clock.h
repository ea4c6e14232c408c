// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace trivek {

// A span of time, to the millisecond.
using TimeSpan = std::chrono::milliseconds;

// A point of local wall-clock time, to the millisecond, counted from 1970-01-01 00:00:00 with no
// time zone applied: it is read back as the civil date and time it stands for.
using DateTime = std::chrono::sys_time<TimeSpan>;

// Every time the program reads comes through here, so tests and the script runner can set it.
class IClock {
 public:
  virtual ~IClock() = default;
  virtual DateTime Now() const = 0;
  // Milliseconds since some fixed start, wrapping at 2^32 like the system tick counter.
  virtual std::uint32_t TickCount() const = 0;
  // Lets a busy wait give the processor back; a simulated clock advances its ticks instead.
  virtual void Sleep(std::uint32_t milliseconds) = 0;
};

// The seconds field (0..59) of a time of day.
int SecondsOf(DateTime time);

// Civil date and time <-> DateTime. Returns false for text not of the form
// "YYYY-MM-DD HH:MM:SS".
bool ParseDateTime(const char* text, DateTime& out);
DateTime MakeDateTime(int year, int month, int day, int hour, int minute, int second);

// The long time text of a span or a time of day: hours, minutes and seconds, "H:mm:ss".
// A span below zero shows as 0:00:00; hours wrap at 24 as a time of day does.
std::string TimeText(TimeSpan span);

}  // namespace trivek
