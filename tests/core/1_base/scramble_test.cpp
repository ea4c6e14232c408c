// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/1_base/scramble.h"

#include <gtest/gtest.h>

#include <string>

#include "install_settings.h"

namespace trivek {
namespace {

TEST(ScrambleText, XorsEveryByteBeforeTheZeroAndTwiceRestoresTheText) {
  char text[] = "Balance \xC1\xE0\xEB\xE0\xED\xF1";  // Latin and Cyrillic (Windows-1251)
  const std::string plain = text;
  EXPECT_EQ(ScrambleText(text), text);  // in place, the same buffer back
  for (std::size_t k = 0; k < plain.size(); ++k) {
    EXPECT_EQ(static_cast<unsigned char>(text[k]),
              static_cast<unsigned char>(plain[k]) ^ install::ScrambleMask);
  }
  ScrambleText(text);
  EXPECT_EQ(std::string(text), plain);
}

TEST(ScrambleText, LeavesTheZeroAndWhatFollowsItAlone) {
  char empty[] = "\0xyz";
  ScrambleText(empty);
  EXPECT_EQ(std::string(empty, 4), std::string("\0xyz", 4));

  char text[] = "ab\0cd";
  ScrambleText(text);
  EXPECT_EQ(text[2], '\0');
  EXPECT_EQ(std::string(text + 3), "cd");
}

}  // namespace
}  // namespace trivek
