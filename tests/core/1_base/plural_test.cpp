// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/1_base/plural.h"

#include <gtest/gtest.h>

namespace trivek {
namespace {

TEST(CountOf, GivesTheNounTheFormItsCountTakes) {
  const struct {
    int count;
    const char* text;
  } rows[] = {
      {0, "0 вопросов"},     {1, "1 вопрос"},     {2, "2 вопроса"},    {4, "4 вопроса"},
      {5, "5 вопросов"},     {11, "11 вопросов"}, {12, "12 вопросов"}, {14, "14 вопросов"},
      {21, "21 вопрос"},     {22, "22 вопроса"},  {24, "24 вопроса"},  {111, "111 вопросов"},
      {114, "114 вопросов"}, {121, "121 вопрос"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(CountOf(row.count, "вопрос", "вопроса", "вопросов"), row.text) << row.count;
  }
}

}  // namespace
}  // namespace trivek
