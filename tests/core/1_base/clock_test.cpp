// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/1_base/clock.h"

#include <gtest/gtest.h>

#include <string>

namespace trivek {
namespace {

// Milliseconds since 1970-01-01 00:00:00 of each date and time, worked out elsewhere.
TEST(MakeDateTime, CountsMillisecondsFromTheStartOf1970) {
  struct Row {
    int year, month, day, hour, minute, second;
    std::int64_t milliseconds;
  } rows[] = {
      {1970, 1, 1, 0, 0, 0, 0},
      {2024, 3, 1, 10, 0, 30, 1'709'287'230'000},
      {2000, 2, 29, 23, 59, 59, 951'868'799'000},
      {1969, 12, 31, 23, 59, 59, -1000},
      {1, 1, 1, 0, 0, 0, -62'135'596'800'000},
      {9999, 12, 31, 23, 59, 59, 253'402'300'799'000},
  };
  for (const Row& row : rows) {
    const DateTime time =
        MakeDateTime(row.year, row.month, row.day, row.hour, row.minute, row.second);
    EXPECT_EQ(time.time_since_epoch().count(), row.milliseconds) << row.year << "-" << row.month;
  }
}

TEST(ParseDateTime, TakesRealDatesOfTheFormOnly) {
  struct Row {
    const char* text;
    bool parsed;
  } rows[] = {
      {"2026-01-05 09:00:00", true},  {"2024-02-29 12:00:00", true},
      {"2000-02-29 00:00:00", true},  {"2023-02-29 12:00:00", false},
      {"1900-02-29 12:00:00", false}, {"2024-04-31 12:00:00", false},
      {"2024-13-01 12:00:00", false}, {"2024-00-10 12:00:00", false},
      {"2024-01-00 12:00:00", false}, {"0000-01-01 00:00:00", false},
      {"2024-01-01 24:00:00", false}, {"2024-01-01 23:60:00", false},
      {"2024-01-01 23:59:60", false}, {"2024-01-01 23:59:59x", false},
      {"2024-01-01", false},          {"2024-1-5 9:0:0", true},
      {"2024-12-31 23:59:59", true},  {"", false},
  };
  for (const Row& row : rows) {
    DateTime time{};
    EXPECT_EQ(ParseDateTime(row.text, time), row.parsed) << '"' << row.text << '"';
  }
  DateTime time{};
  ASSERT_TRUE(ParseDateTime("2024-03-01 10:00:30", time));
  EXPECT_EQ(time, MakeDateTime(2024, 3, 1, 10, 0, 30));
  ASSERT_TRUE(ParseDateTime("2024-1-5 9:0:7", time));
  EXPECT_EQ(time, MakeDateTime(2024, 1, 5, 9, 0, 7));
}

TEST(SecondsOf, IsTheSecondsFieldOfTheTimeOfDay) {
  EXPECT_EQ(SecondsOf(MakeDateTime(2024, 3, 1, 10, 0, 30)), 30);
  EXPECT_EQ(SecondsOf(MakeDateTime(2024, 3, 1, 10, 59, 59) + TimeSpan(999)), 59);
  EXPECT_EQ(SecondsOf(MakeDateTime(2024, 3, 1, 0, 0, 0)), 0);
  // Before 1970 the field still counts forward within its minute.
  EXPECT_EQ(SecondsOf(MakeDateTime(1969, 12, 31, 23, 59, 59)), 59);
  EXPECT_EQ(SecondsOf(MakeDateTime(1969, 12, 31, 23, 59, 0) + TimeSpan(1)), 0);
  EXPECT_EQ(SecondsOf(MakeDateTime(1970, 1, 1, 0, 0, 0) - TimeSpan(1)), 59);
}

TEST(TimeText, ShowsHoursMinutesAndSecondsOfASpan) {
  struct Row {
    std::int64_t milliseconds;
    const char* text;
  } rows[] = {
      {0, "0:00:00"},
      {999, "0:00:00"},
      {65'000, "0:01:05"},
      {(12 * 60 + 5) * 1000, "0:12:05"},
      {20 * 60'000, "0:20:00"},
      {(10 * 3600 + 2 * 60 + 3) * 1000, "10:02:03"},
      {24 * 3'600'000 - 1, "23:59:59"},
      {25 * 3'600'000, "1:00:00"},  // hours wrap at 24, as a time of day's do
      {-1, "0:00:00"},
      {-65'000, "0:00:00"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(TimeText(TimeSpan(row.milliseconds)), row.text) << row.milliseconds;
  }
}

}  // namespace
}  // namespace trivek
