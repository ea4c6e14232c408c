// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/1_base/clock.h"

#include <cstdio>

namespace trivek {

using std::chrono::days;
using std::chrono::floor;
using std::chrono::hh_mm_ss;
using std::chrono::seconds;

int SecondsOf(DateTime time) {
  const DateTime midnight = floor<days>(time);
  return static_cast<int>(hh_mm_ss(floor<seconds>(time - midnight)).seconds().count());
}

DateTime MakeDateTime(int year, int month, int day, int hour, int minute, int second) {
  const std::chrono::year_month_day date{std::chrono::year(year),
                                         std::chrono::month(static_cast<unsigned>(month)),
                                         std::chrono::day(static_cast<unsigned>(day))};
  return std::chrono::sys_days(date) + std::chrono::hours(hour) + std::chrono::minutes(minute) +
         seconds(second);
}

bool ParseDateTime(const char* text, DateTime& out) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  char tail = 0;
  if (std::sscanf(text, "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6) {
    return false;
  }
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > 31) return false;
  const std::chrono::year_month_day date{std::chrono::year(y),
                                         std::chrono::month(static_cast<unsigned>(mo)),
                                         std::chrono::day(static_cast<unsigned>(d))};
  if (!date.ok() || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return false;
  out = MakeDateTime(y, mo, d, h, mi, s);
  return true;
}

std::string TimeText(TimeSpan span) {
  if (span < TimeSpan::zero()) span = TimeSpan::zero();
  // Hours wrap at 24, as a time of day's do.
  const hh_mm_ss time(floor<seconds>(span % days(1)));
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d:%02d", static_cast<int>(time.hours().count()),
                static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()));
  return text;
}

}  // namespace trivek
