#include "core/1_base/settings.h"

#include <gtest/gtest.h>

#include "install_settings.h"

namespace trivek {
namespace {

TEST(SetDefaultSettings, GivesEveryFieldItsDefaultButTheTopicCount) {
  TSettings settings;
  settings.TopicCount = 4;
  settings.GroupMode = true;
  settings.IndividualMode = false;
  settings.TrainerMode = false;
  settings.FinalControl = true;
  settings.SortByName = false;
  settings.SortByScore = true;
  settings.Beep = true;
  settings.ShowScore = true;
  settings.SaveChanges = false;
  settings.MinutesPerAnswer = 9;
  settings.QuestionCount = 20;
  settings.TeacherPassword = "x";
  SetDefaultSettings(settings);
  EXPECT_EQ(settings.TopicCount, 4);
  EXPECT_FALSE(settings.GroupMode);
  EXPECT_TRUE(settings.IndividualMode);
  EXPECT_TRUE(settings.TrainerMode);
  EXPECT_FALSE(settings.FinalControl);
  EXPECT_TRUE(settings.SortByName);
  EXPECT_FALSE(settings.SortByScore);
  EXPECT_FALSE(settings.Beep);
  EXPECT_FALSE(settings.ShowScore);
  EXPECT_TRUE(settings.SaveChanges);
  EXPECT_EQ(settings.MinutesPerAnswer, 2);
  EXPECT_EQ(settings.QuestionCount, 10);
}

TEST(SetDefaultSettings, StoresTheInitialPasswordScrambled) {
  TSettings settings;
  SetDefaultSettings(settings);
  EXPECT_NE(settings.TeacherPassword, "pruk");
  EXPECT_EQ(ScramblePassword(settings.TeacherPassword), "pruk");
  EXPECT_TRUE(IsTeacherPassword(settings, "pruk"));
  EXPECT_FALSE(IsTeacherPassword(settings, "Pruk"));
  EXPECT_FALSE(IsTeacherPassword(settings, "pruk "));
}

TEST(ScramblePassword, TwiceGivesTheTextBackCutToFortyBytes) {
  for (const std::string text : {"", "pruk", "\xEF\xE0\xF0\xEE\xEB\xFC", "with blanks  "}) {
    EXPECT_EQ(ScramblePassword(ScramblePassword(text)), text);
  }
  const std::string longText(45, 'a');
  EXPECT_EQ(ScramblePassword(longText).size(), PasswordLimit);
  EXPECT_EQ(ScramblePassword(ScramblePassword(longText)), std::string(PasswordLimit, 'a'));
}

TEST(ScramblePassword, EndsAtTheFirstZeroOrAtAByteEqualToTheMask) {
  EXPECT_EQ(ScramblePassword(std::string("ab\0cd", 5)), ScramblePassword("ab"));
  // The mask scrambles to zero, so it ends the scrambled text there.
  const std::string withMask = std::string("ab") + static_cast<char>(install::ScrambleMask) + "cd";
  EXPECT_EQ(ScramblePassword(withMask), ScramblePassword("ab"));
  EXPECT_EQ(ScramblePassword(ScramblePassword(withMask)), "ab");
}

}  // namespace
}  // namespace trivek
