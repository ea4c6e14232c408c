// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/1_base/cp1251.h"

#include <gtest/gtest.h>

namespace trivek {
namespace {

TEST(Cp1251, RoundTripsEveryAssignedByte) {
  for (int b = 1; b < 256; ++b) {
    if (b == 0x98) continue;
    const std::string one(1, static_cast<char>(b));
    std::size_t bad = 0;
    EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(one), &bad), one) << b;
    EXPECT_EQ(bad, std::string::npos) << b;
  }
}

TEST(Cp1251, MarksCharactersTheCodePageCannotHold) {
  std::size_t bad = 0;
  EXPECT_EQ(Utf8ToCp1251("ab\u4e2dc", &bad), "ab?c");
  EXPECT_EQ(bad, 2u);
  EXPECT_EQ(Utf8ToCp1251("\xff", &bad), "?");  // malformed UTF-8
  EXPECT_EQ(bad, 0u);
  // Beside the code page's own characters: U+0100, U+2121 (next to ™ U+2122), U+2200 and up.
  EXPECT_EQ(Utf8ToCp1251("\u0100\u2121\u2122\u2200\U0001F600", &bad), "??\x99??");
  EXPECT_EQ(bad, 0u);
}

TEST(Cp1251, ComparesIgnoringCaseOfLatinAndCyrillicLetters) {
  struct Row {
    const char* a;
    const char* b;
    bool same;
  } rows[] = {
      {"Group", "gROUP", true},     {"Группа", "гРУППА", true}, {"Ёж", "ёЖ", true},
      {"Группа", "Группа ", false}, {"a", "b", false},          {"", "", true},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(SameTextIgnoringCase(Utf8ToCp1251(row.a), Utf8ToCp1251(row.b)), row.same)
        << row.a << " / " << row.b;
    EXPECT_EQ(FoldCase(Utf8ToCp1251(row.a)) == FoldCase(Utf8ToCp1251(row.b)), row.same)
        << row.a << " / " << row.b;
  }
}

TEST(Cp1251, OrdersByUnsignedBytes) {
  EXPECT_LT(CompareBytes(Utf8ToCp1251("П"), Utf8ToCp1251("б")), 0);  // 0xCF before 0xE1
  EXPECT_GT(CompareBytes(Utf8ToCp1251("я"), "z"), 0);
  EXPECT_LT(CompareBytes("ab", "abc"), 0);
  EXPECT_EQ(CompareBytes("abc", "abc"), 0);
}

}  // namespace
}  // namespace trivek
