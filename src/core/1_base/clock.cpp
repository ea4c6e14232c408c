#include "core/1_base/clock.h"

#include <cstdio>

namespace trivek {

namespace {

constexpr std::int64_t MsPerSecond = 1000;
constexpr std::int64_t MsPerDay = 86'400'000;

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(int y, int m, int d) {
  y -= m <= 2 ? 1 : 0;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

bool IsLeap(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

}  // namespace

int SecondsOf(TDateTime time) {
  std::int64_t s = time / MsPerSecond;
  if (time < 0 && time % MsPerSecond != 0) --s;
  s %= 60;
  return static_cast<int>(s < 0 ? s + 60 : s);
}

TDateTime MakeDateTime(int year, int month, int day, int hour, int minute, int second) {
  return DaysFromCivil(year, month, day) * MsPerDay +
         ((hour * 60LL + minute) * 60LL + second) * MsPerSecond;
}

bool ParseDateTime(const char* text, TDateTime& out) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  char tail = 0;
  if (std::sscanf(text, "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6) {
    return false;
  }
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 ||
      s > 59 || h < 0 || mi < 0 || s < 0) {
    return false;
  }
  out = MakeDateTime(y, mo, d, h, mi, s);
  return true;
}

std::string TimeText(TDateTime span) {
  if (span < 0) span = 0;
  const std::int64_t seconds = (span % MsPerDay) / MsPerSecond;
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d:%02d", static_cast<int>(seconds / 3600),
                static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
  return text;
}

}  // namespace trivek
