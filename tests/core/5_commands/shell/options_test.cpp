// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/5_commands/shell/options.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "fake_clock.h"

namespace trivek {
namespace {

struct NumberCase {
  const char* Text;
  std::int32_t Value;
};

void PrintTo(const NumberCase& c, std::ostream* out) {
  *out << '"' << c.Text << '"';
}

class OptionNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(OptionNumberTest, Converts) {
  EXPECT_EQ(OptionNumber(GetParam().Text), GetParam().Value);
}

INSTANTIATE_TEST_SUITE_P(
    Table, OptionNumberTest,
    ::testing::Values(NumberCase{"7", 7}, NumberCase{" 7", 7}, NumberCase{"   12", 12},
                      NumberCase{"7 ", 0}, NumberCase{"$F", 15}, NumberCase{"$f", 15},
                      NumberCase{"$1A", 26}, NumberCase{"$G", 0}, NumberCase{"x", 0},
                      NumberCase{"", 0}, NumberCase{" ", 0}, NumberCase{"+", 0}, NumberCase{"-", 0},
                      NumberCase{"$", 0}, NumberCase{"-$", 0}, NumberCase{"+3", 3},
                      NumberCase{"-5", -5}, NumberCase{"-$A", -10}, NumberCase{"0", 0},
                      NumberCase{"09", 9}, NumberCase{"1x", 0}, NumberCase{"F", 0},
                      NumberCase{"- 5", 0}, NumberCase{"99999999999", 0}));

TEST(QuestionCountReplacementTest, OnlyNumbersAboveTwentyBecomeTwenty) {
  EXPECT_EQ(QuestionCountReplacement("25"), "20");
  EXPECT_EQ(QuestionCountReplacement("99"), "20");
  EXPECT_EQ(QuestionCountReplacement("21"), "20");
  EXPECT_EQ(QuestionCountReplacement("$F"), std::nullopt);
  EXPECT_EQ(QuestionCountReplacement("20"), std::nullopt);
  EXPECT_EQ(QuestionCountReplacement("-9"), std::nullopt);
  EXPECT_EQ(QuestionCountReplacement("x"), std::nullopt);
  EXPECT_EQ(QuestionCountReplacement(""), std::nullopt);
}

// Every text the two edits can hold: the question count's (QuestEdit) takes two characters,
// the minutes' (TimeEdit) one, and each may be any byte of the code page.
std::vector<std::string> EditTexts(std::size_t maxLength) {
  std::vector<std::string> texts = {""};
  for (std::size_t length = 1; length <= maxLength; ++length) {
    const std::size_t first = texts.size();
    for (std::size_t k = 0; k < first; ++k) {
      if (texts[k].size() != length - 1) continue;
      for (int byte = 0; byte < 256; ++byte) texts.push_back(texts[k] + static_cast<char>(byte));
    }
  }
  return texts;
}

// The conversion's rule written another way: blanks, a sign, then decimal digits or "$" and
// hexadecimal ones, and nothing else; anything else is 0.
std::int32_t ReferenceNumber(const std::string& text) {
  static const std::regex form("^ *([+-]?)(\\$[0-9A-Fa-f]+|[0-9]+)$");
  std::smatch match;
  if (!std::regex_match(text, match, form)) return 0;
  const std::string digits = match[2].str();
  const long value =
      digits[0] == '$' ? std::stol(digits.substr(1), nullptr, 16) : std::stol(digits, nullptr, 10);
  return static_cast<std::int32_t>(match[1].str() == "-" ? -value : value);
}

std::string Shown(const std::string& text) {
  std::string shown;
  for (const char c : text) shown += std::to_string(static_cast<unsigned char>(c)) + " ";
  return "bytes { " + shown + "}";
}

TEST(OptionNumberTest, EveryTextTheEditsCanHold) {
  const std::vector<std::string> texts = EditTexts(2);
  ASSERT_EQ(texts.size(), 1u + 256u + 256u * 256u);
  int wrong = 0;
  for (const std::string& text : texts) {
    const std::int32_t expected = ReferenceNumber(text);
    const bool replaced = static_cast<std::int16_t>(expected) > 20;
    if (OptionNumber(text) != expected || QuestionCountReplacement(text).has_value() != replaced) {
      ADD_FAILURE() << Shown(text) << " converts to " << OptionNumber(text) << ", not " << expected;
      if (++wrong == 10) return;
    }
  }
}

class ConfirmOptionsTest : public ::testing::Test {
 protected:
  ConfirmOptionsTest() {
    program.Persons = std::make_unique<LearnerRegister>();
    program.Answers = std::make_unique<AnswerStore>();
    SetDefaultSettings(program.Settings);
    program.Menu = MenuState{false, true, true, true, true};
  }

  void RegisterLearner() {
    ASSERT_EQ(program.Persons->SelectPerson("Ivanov", "B-1"), SelectRefusal::None);
    ASSERT_TRUE(program.Persons->HasCurrent());
  }

  OptionsChoice GroupChoice() const {
    OptionsChoice choice = LoadOptions(program.Settings);
    choice.Mode = LearnerMode::Group;
    return choice;
  }

  FakeClock clock;
  ProgramState program{clock};
};

TEST_F(ConfirmOptionsTest, LoadShowsTheDefaults) {
  const OptionsChoice choice = LoadOptions(program.Settings);
  EXPECT_EQ(choice.Mode, LearnerMode::Individual);
  EXPECT_EQ(choice.Quiz, QuizMode::Trainer);
  EXPECT_EQ(choice.Order, ListOrder::ByName);
  EXPECT_FALSE(choice.Beep);
  EXPECT_FALSE(choice.ShowScore);
  EXPECT_TRUE(choice.SaveChanges);
  EXPECT_EQ(choice.MinutesPerAnswer, "2");
  EXPECT_EQ(choice.QuestionCount, "10");
}

TEST_F(ConfirmOptionsTest, StoresEveryControl) {
  OptionsChoice choice = GroupChoice();
  choice.Quiz = QuizMode::FinalControl;
  choice.Order = ListOrder::ByScore;
  choice.Beep = true;
  choice.ShowScore = true;
  choice.SaveChanges = false;
  choice.MinutesPerAnswer = "0";
  choice.QuestionCount = "$F";
  ConfirmOptions(program, choice);

  const ProgramSettings& s = program.Settings;
  EXPECT_EQ(s.Mode, LearnerMode::Group);
  EXPECT_EQ(s.Quiz, QuizMode::FinalControl);
  EXPECT_EQ(s.Order, ListOrder::ByScore);
  EXPECT_TRUE(s.Beep);
  EXPECT_TRUE(s.ShowScore);
  EXPECT_FALSE(s.SaveChanges);
  EXPECT_EQ(s.MinutesPerAnswer, 0);
  EXPECT_EQ(s.QuestionCount, 15);
}

TEST_F(ConfirmOptionsTest, TextThatDoesNotConvertStoresZero) {
  OptionsChoice choice = LoadOptions(program.Settings);
  choice.MinutesPerAnswer = "x";
  choice.QuestionCount = "7 ";
  ConfirmOptions(program, choice);
  EXPECT_EQ(program.Settings.MinutesPerAnswer, 0);
  EXPECT_EQ(program.Settings.QuestionCount, 0);
}

// A negative blitz size would wrap to 247..255 questions; it is stored as 0 instead.
TEST_F(ConfirmOptionsTest, NegativeNumbersStoreZero) {
  for (const char* text : {"-1", "-5", "-9"}) {
    OptionsChoice choice = LoadOptions(program.Settings);
    choice.QuestionCount = text;
    choice.MinutesPerAnswer = "-";
    ConfirmOptions(program, choice);
    EXPECT_EQ(program.Settings.QuestionCount, 0) << text;
    EXPECT_EQ(program.Settings.MinutesPerAnswer, 0) << text;
  }
}

TEST_F(ConfirmOptionsTest, EveryTextTheEditsCanHoldStoresANumberTheQuizCanUse) {
  // As the dialog does it: the question count's replacement as it is typed, then OK.
  for (const std::string& text : EditTexts(2)) {
    OptionsChoice choice = LoadOptions(program.Settings);
    choice.QuestionCount = QuestionCountReplacement(text).value_or(text);
    if (text.size() <= 1) choice.MinutesPerAnswer = text;
    ConfirmOptions(program, choice);
    const std::int32_t quest = ReferenceNumber(choice.QuestionCount);
    ASSERT_EQ(program.Settings.QuestionCount, quest < 0 ? 0 : quest) << Shown(text);
    ASSERT_LE(program.Settings.QuestionCount, 20) << Shown(text);
    ASSERT_LE(program.Settings.MinutesPerAnswer, 9) << Shown(text);
  }
}

TEST_F(ConfirmOptionsTest, GroupModeWithNobodyRegistered) {
  ConfirmOptions(program, GroupChoice());
  EXPECT_EQ(program.Menu, (MenuState{true, false, false, true, true}));
}

TEST_F(ConfirmOptionsTest, GroupModeKeepsTheCurrentLearner) {
  RegisterLearner();
  ConfirmOptions(program, GroupChoice());
  EXPECT_EQ(program.Menu, (MenuState{true, true, true, true, true}));
  EXPECT_TRUE(program.Persons->HasCurrent());
}

TEST_F(ConfirmOptionsTest, IndividualModeClearsTheCurrentLearnerEveryTime) {
  RegisterLearner();
  program.Menu = MenuState{true, true, true, false, false};
  ConfirmOptions(program, LoadOptions(program.Settings));
  EXPECT_FALSE(program.Persons->HasCurrent());
  EXPECT_EQ(program.Menu, (MenuState{false, true, true, true, true}));
}

TEST_F(ConfirmOptionsTest, UntickingSaveChangesChangesNothingElse) {
  const ProgramSettings before = program.Settings;
  OptionsChoice choice = LoadOptions(program.Settings);
  choice.SaveChanges = false;
  ConfirmOptions(program, choice);
  EXPECT_FALSE(program.Settings.SaveChanges);
  EXPECT_EQ(program.Settings.TeacherPassword, before.TeacherPassword);
  const OptionsChoice shown = LoadOptions(program.Settings);
  EXPECT_FALSE(shown.SaveChanges);
  EXPECT_EQ(shown.Mode, LearnerMode::Individual);
  EXPECT_EQ(shown.Quiz, QuizMode::Trainer);
  EXPECT_EQ(shown.QuestionCount, "10");
  EXPECT_EQ(shown.MinutesPerAnswer, "2");
  EXPECT_EQ(program.Menu, (MenuState{false, true, true, true, true}));
}

// OptionsDialog scripted: records what it was shown and closes with `result`, its controls then
// reading `choice`.
class FakeOptionsView : public IOptionsView {
 public:
  DialogResult ShowOptions(const OptionsChoice& shownChoice) override {
    shown.push_back(shownChoice);
    return result;
  }
  OptionsChoice Choice() const override { return choice; }

  DialogResult result = mrOk;
  OptionsChoice choice;
  std::vector<OptionsChoice> shown;
};

TEST_F(ConfirmOptionsTest, TheOptionsCommandShowsTheSettingsAndStoresOnlyOk) {
  for (DialogResult result : {mrCancel, mrNone}) {
    FakeOptionsView view;
    view.result = result;
    view.choice = GroupChoice();
    view.choice.MinutesPerAnswer = "7";
    RunOptionsCommand(program, view);
    ASSERT_EQ(view.shown.size(), 1u) << result;
    EXPECT_EQ(view.shown[0].MinutesPerAnswer, "2") << result;
    EXPECT_EQ(view.shown[0].Mode, LearnerMode::Individual) << result;
    EXPECT_EQ(program.Settings.Mode, LearnerMode::Individual) << result;
    EXPECT_EQ(program.Settings.MinutesPerAnswer, 2) << result;
  }

  FakeOptionsView view;
  view.choice = GroupChoice();
  view.choice.MinutesPerAnswer = "7";
  RunOptionsCommand(program, view);
  EXPECT_EQ(program.Settings.Mode, LearnerMode::Group);
  EXPECT_EQ(program.Settings.MinutesPerAnswer, 7);
}

}  // namespace
}  // namespace trivek
