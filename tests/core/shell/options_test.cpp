#include "core/5_commands/shell/options.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "fake_clock.h"

namespace trivek {
namespace {

struct TNumberCase {
  const char* Text;
  std::int32_t Value;
};

void PrintTo(const TNumberCase& c, std::ostream* out) {
  *out << '"' << c.Text << '"';
}

class OptionNumberTest : public ::testing::TestWithParam<TNumberCase> {};

TEST_P(OptionNumberTest, Converts) {
  EXPECT_EQ(OptionNumber(GetParam().Text), GetParam().Value);
}

INSTANTIATE_TEST_SUITE_P(
    Table, OptionNumberTest,
    ::testing::Values(TNumberCase{"7", 7}, TNumberCase{" 7", 7}, TNumberCase{"   12", 12},
                      TNumberCase{"7 ", 0}, TNumberCase{"$F", 15}, TNumberCase{"$f", 15},
                      TNumberCase{"$1A", 26}, TNumberCase{"$G", 0}, TNumberCase{"x", 0},
                      TNumberCase{"", 0}, TNumberCase{" ", 0}, TNumberCase{"+", 0},
                      TNumberCase{"-", 0}, TNumberCase{"$", 0}, TNumberCase{"-$", 0},
                      TNumberCase{"+3", 3}, TNumberCase{"-5", -5}, TNumberCase{"-$A", -10},
                      TNumberCase{"0", 0}, TNumberCase{"09", 9}, TNumberCase{"1x", 0},
                      TNumberCase{"F", 0}, TNumberCase{"- 5", 0}, TNumberCase{"99999999999", 0}));

TEST(QuestEditReplacementTest, OnlyNumbersAboveTwentyBecomeTwenty) {
  EXPECT_EQ(QuestEditReplacement("25"), "20");
  EXPECT_EQ(QuestEditReplacement("99"), "20");
  EXPECT_EQ(QuestEditReplacement("21"), "20");
  EXPECT_EQ(QuestEditReplacement("$F"), std::nullopt);
  EXPECT_EQ(QuestEditReplacement("20"), std::nullopt);
  EXPECT_EQ(QuestEditReplacement("-9"), std::nullopt);
  EXPECT_EQ(QuestEditReplacement("x"), std::nullopt);
  EXPECT_EQ(QuestEditReplacement(""), std::nullopt);
}

class ConfirmOptionsTest : public ::testing::Test {
 protected:
  ConfirmOptionsTest() {
    program.Persons = std::make_unique<TPersonsBase>();
    program.Answers = std::make_unique<TAnswersBase>();
    SetDefaultSettings(program.Settings);
    program.Menu = TMenuState{false, true, true, true, true};
  }

  void RegisterLearner() {
    ASSERT_EQ(program.Persons->SelectPerson("Ivanov", "B-1"), TSelectRefusal::None);
    ASSERT_TRUE(program.Persons->HasCurrent());
  }

  TOptionsChoice GroupChoice() const {
    TOptionsChoice choice = LoadOptions(program.Settings);
    choice.RB11 = true;
    choice.RB12 = false;
    return choice;
  }

  TFakeClock clock;
  TProgram program{clock};
};

TEST_F(ConfirmOptionsTest, LoadShowsTheDefaults) {
  const TOptionsChoice choice = LoadOptions(program.Settings);
  EXPECT_FALSE(choice.RB11);
  EXPECT_TRUE(choice.RB12);
  EXPECT_TRUE(choice.RB21);
  EXPECT_FALSE(choice.RB22);
  EXPECT_TRUE(choice.RB31);
  EXPECT_FALSE(choice.RB32);
  EXPECT_FALSE(choice.CBBeep);
  EXPECT_FALSE(choice.CBShScore);
  EXPECT_TRUE(choice.CBSave);
  EXPECT_EQ(choice.TimeEdit, "2");
  EXPECT_EQ(choice.QuestEdit, "10");
}

TEST_F(ConfirmOptionsTest, StoresEveryControl) {
  TOptionsChoice choice = GroupChoice();
  choice.RB21 = false;
  choice.RB22 = true;
  choice.RB31 = false;
  choice.RB32 = true;
  choice.CBBeep = true;
  choice.CBShScore = true;
  choice.CBSave = false;
  choice.TimeEdit = "0";
  choice.QuestEdit = "$F";
  ConfirmOptions(program, choice);

  const TSettings& s = program.Settings;
  EXPECT_TRUE(s.GroupMode);
  EXPECT_FALSE(s.IndividualMode);
  EXPECT_FALSE(s.TrainerMode);
  EXPECT_TRUE(s.FinalControl);
  EXPECT_FALSE(s.SortByName);
  EXPECT_TRUE(s.SortByScore);
  EXPECT_TRUE(s.Beep);
  EXPECT_TRUE(s.ShowScore);
  EXPECT_FALSE(s.SaveChanges);
  EXPECT_EQ(s.MinutesPerAnswer, 0);
  EXPECT_EQ(s.QuestionCount, 15);
}

TEST_F(ConfirmOptionsTest, TextThatDoesNotConvertStoresZero) {
  TOptionsChoice choice = LoadOptions(program.Settings);
  choice.TimeEdit = "x";
  choice.QuestEdit = "7 ";
  ConfirmOptions(program, choice);
  EXPECT_EQ(program.Settings.MinutesPerAnswer, 0);
  EXPECT_EQ(program.Settings.QuestionCount, 0);
}

// A negative blitz size would wrap to 247..255 questions; it is stored as 0 instead.
TEST_F(ConfirmOptionsTest, NegativeNumbersStoreZero) {
  for (const char* text : {"-1", "-5", "-9"}) {
    TOptionsChoice choice = LoadOptions(program.Settings);
    choice.QuestEdit = text;
    choice.TimeEdit = "-";
    ConfirmOptions(program, choice);
    EXPECT_EQ(program.Settings.QuestionCount, 0) << text;
    EXPECT_EQ(program.Settings.MinutesPerAnswer, 0) << text;
  }
}

TEST_F(ConfirmOptionsTest, GroupModeWithNobodyRegistered) {
  ConfirmOptions(program, GroupChoice());
  EXPECT_EQ(program.Menu, (TMenuState{true, false, false, true, true}));
}

TEST_F(ConfirmOptionsTest, GroupModeKeepsTheCurrentLearner) {
  RegisterLearner();
  ConfirmOptions(program, GroupChoice());
  EXPECT_EQ(program.Menu, (TMenuState{true, true, true, true, true}));
  EXPECT_TRUE(program.Persons->HasCurrent());
}

TEST_F(ConfirmOptionsTest, IndividualModeClearsTheCurrentLearnerEveryTime) {
  RegisterLearner();
  program.Menu = TMenuState{true, true, true, false, false};
  ConfirmOptions(program, LoadOptions(program.Settings));
  EXPECT_FALSE(program.Persons->HasCurrent());
  EXPECT_EQ(program.Menu, (TMenuState{false, true, true, true, true}));
}

TEST_F(ConfirmOptionsTest, UntickingSaveChangesChangesNothingElse) {
  const TSettings before = program.Settings;
  TOptionsChoice choice = LoadOptions(program.Settings);
  choice.CBSave = false;
  ConfirmOptions(program, choice);
  EXPECT_FALSE(program.Settings.SaveChanges);
  EXPECT_EQ(program.Settings.TeacherPassword, before.TeacherPassword);
  const TOptionsChoice shown = LoadOptions(program.Settings);
  EXPECT_FALSE(shown.CBSave);
  EXPECT_TRUE(shown.RB12);
  EXPECT_TRUE(shown.RB21);
  EXPECT_EQ(shown.QuestEdit, "10");
  EXPECT_EQ(shown.TimeEdit, "2");
  EXPECT_EQ(program.Menu, (TMenuState{false, true, true, true, true}));
}

// TOptForm scripted: records what it was shown and closes with `result`, its controls then
// reading `choice`.
class FakeOptionsView : public IOptionsView {
 public:
  TModalResult ShowOptions(const TOptionsChoice& shownChoice) override {
    shown.push_back(shownChoice);
    return result;
  }
  TOptionsChoice Choice() const override { return choice; }

  TModalResult result = mrOk;
  TOptionsChoice choice;
  std::vector<TOptionsChoice> shown;
};

TEST_F(ConfirmOptionsTest, TheOptionsCommandShowsTheSettingsAndStoresOnlyOk) {
  for (TModalResult result : {mrCancel, mrNone}) {
    FakeOptionsView view;
    view.result = result;
    view.choice = GroupChoice();
    view.choice.TimeEdit = "7";
    MOptionsClick(program, view);
    ASSERT_EQ(view.shown.size(), 1u) << result;
    EXPECT_EQ(view.shown[0].TimeEdit, "2") << result;
    EXPECT_TRUE(view.shown[0].RB12) << result;
    EXPECT_FALSE(program.Settings.GroupMode) << result;
    EXPECT_EQ(program.Settings.MinutesPerAnswer, 2) << result;
  }

  FakeOptionsView view;
  view.choice = GroupChoice();
  view.choice.TimeEdit = "7";
  MOptionsClick(program, view);
  EXPECT_TRUE(program.Settings.GroupMode);
  EXPECT_FALSE(program.Settings.IndividualMode);
  EXPECT_EQ(program.Settings.MinutesPerAnswer, 7);
}

}  // namespace
}  // namespace trivek
