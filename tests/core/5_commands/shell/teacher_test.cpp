// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/5_commands/shell/teacher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/1_base/cp1251.h"
#include "core/5_commands/people/choice.h"
#include "install_settings.h"
#include "security/nettle_password_digest.h"
#include "test_program.h"

namespace trivek {
namespace {

using testing_people::ProgramFixture;

const NettlePasswordDigest Digest;

std::string Cp(const char* utf8) {
  return Utf8ToCp1251(utf8);
}

TEST(TeacherPromptTexts, FollowChangingPassword) {
  const TeacherPrompt access = TeacherPromptTexts(false);
  EXPECT_EQ(access.Caption, Cp("Преподаватель"));
  EXPECT_EQ(access.Request, Cp("Введите пароль"));
  const TeacherPrompt change = TeacherPromptTexts(true);
  EXPECT_EQ(change.Caption, Cp("Изменение пароля"));
  EXPECT_EQ(change.Request, Cp("Введите старый пароль"));
}

TEST(TeacherPromptResult, CancelPassesAndAWrongPasswordAsksAgain) {
  ProgramSettings settings;
  SetDefaultSettings(settings);
  struct Row {
    DialogResult modalResult;
    const char* typed;
    DialogResult expected;
  } rows[] = {
      {mrCancel, "pruk", mrCancel}, {mrCancel, "", mrCancel}, {mrOk, "pruk", mrOk},
      {mrOk, "PRUK", mrRetry},      {mrOk, "Pruk", mrRetry},  {mrOk, "pruk ", mrRetry},
      {mrOk, " pruk", mrRetry},     {mrOk, "pru", mrRetry},   {mrOk, "", mrRetry},
      {mrNone, "pruk", mrOk},  // any result but Cancel is checked
  };
  for (const Row& row : rows) {
    EXPECT_EQ(TeacherPromptResult(settings, Digest, row.modalResult, row.typed), row.expected)
        << row.modalResult << " \"" << row.typed << '"';
  }
}

TEST(CheckNewPassword, NeedsOkAndTheSameNonEmptyTextTwice) {
  struct Row {
    DialogResult modalResult;
    const char* first;
    const char* second;
    NewPassword expected;
  } rows[] = {
      {mrOk, "new", "new", NewPassword::Confirmed},
      {mrOk, "new", "New", NewPassword::NotConfirmed},
      {mrOk, "new", "new ", NewPassword::NotConfirmed},
      {mrOk, "new", "", NewPassword::NotConfirmed},
      {mrOk, "", "", NewPassword::NotConfirmed},
      {mrOk, "", "new", NewPassword::NotConfirmed},
      {mrCancel, "new", "new", NewPassword::Kept},
      {mrCancel, "new", "old", NewPassword::Kept},
      {mrNone, "new", "new", NewPassword::Kept},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(CheckNewPassword(row.modalResult, row.first, row.second), row.expected)
        << row.modalResult << " \"" << row.first << "\" \"" << row.second << '"';
  }
}

TEST(StoreNewPassword, ReplacesTheOldPasswordScrambled) {
  ProgramSettings settings;
  SetDefaultSettings(settings);
  const PasswordHash initial = settings.TeacherPassword;
  StoreNewPassword(settings, Digest, Cp("Пароль 2"));
  EXPECT_NE(settings.TeacherPassword.Salt, initial.Salt);
  EXPECT_EQ(TeacherPromptResult(settings, Digest, mrOk, Cp("Пароль 2")), mrOk);
  EXPECT_EQ(TeacherPromptResult(settings, Digest, mrOk, "pruk"), mrRetry);
}

TEST(StoreNewPassword, KeepsFortyBytesAndEndsBeforeTheMaskByte) {
  const char mask = static_cast<char>(install::ScrambleMask);
  struct Row {
    const char* what;
    std::string typed;
    std::string accepted;  // what the prompt takes afterwards
    std::string refused;
  } rows[] = {
      {"45 bytes", std::string(45, 'x'), std::string(40, 'x'), std::string(45, 'x')},
      {"40 bytes", std::string(40, 'y'), std::string(40, 'y'), std::string(39, 'y')},
      {"mask inside", std::string("ab") + mask + "cd", "ab", std::string("ab") + mask + "cd"},
      {"mask first", std::string(1, mask) + "cd", "", "cd"},
  };
  for (const Row& row : rows) {
    ProgramSettings settings;
    StoreNewPassword(settings, Digest, row.typed);
    EXPECT_EQ(TeacherPromptResult(settings, Digest, mrOk, row.accepted), mrOk) << row.what;
    EXPECT_EQ(TeacherPromptResult(settings, Digest, mrOk, row.refused), mrRetry) << row.what;
  }
}

// The teacher's dialogs scripted. The prompt answers the next of `prompts`; the choice dialog
// loads its lists as the form does and closes with the next of `choices` (result, line); the
// script running out answers Cancel.
class FakeTeacherView : public ITeacherView {
 public:
  struct Close {
    DialogResult result;
    int line;
  };

  explicit FakeTeacherView(ProgramState& program) : program_(program) {}

  DialogResult ShowPasswordPrompt() override {
    promptCaptions.push_back(TeacherPromptTexts(program_.ChangingPassword).Caption);
    if (prompts.empty()) return mrCancel;
    const DialogResult result = prompts.front();
    prompts.erase(prompts.begin());
    return result;
  }

  DialogResult ShowLearnerChoice() override {
    LoadChoiceLists(program_);
    passes.push_back(program_.Choice.ChoosingGroup ? "group" : "name");
    shownLines.push_back(program_.Choice.ChoiceLines);
    Close close{mrCancel, 0};
    if (!choices.empty()) {
      close = choices.front();
      choices.erase(choices.begin());
    }
    TakeChosenLine(program_, close.result, close.line);
    return close.result;
  }

  DialogResult ShowNewPasswordDialog() override {
    ++pswShown;
    return mrCancel;
  }

  std::vector<DialogResult> prompts;
  std::vector<Close> choices;
  std::vector<std::string> promptCaptions;
  std::vector<std::string> passes;
  std::vector<std::vector<std::string>> shownLines;
  int pswShown = 0;

 private:
  ProgramState& program_;
};

class TeacherTest : public ::testing::Test {
 protected:
  TeacherTest() : view(f.program) {
    SetDefaultSettings(f.program.Settings);
    f.program.Settings.Mode = LearnerMode::Group;
    for (const char* group : {"g2", "g1"}) {
      for (const char* name : {"b", "a"}) f.persons().SelectPerson(name, group);
    }
    f.persons().ClearCurrent();
    f.program.Menu = {true, false, false, true, true};
  }

  ProgramFixture f;
  FakeTeacherView view;
};

TEST_F(TeacherTest, PromptComesBackWhileThePasswordIsWrongAndCancelEnds) {
  view.prompts = {mrRetry, mrRetry, mrCancel};
  f.program.ChangingPassword = true;
  f.program.Choice.ChoiceLines = {"from before"};
  RunTeacherCommand(f.program, view);
  EXPECT_EQ(view.promptCaptions, std::vector<std::string>(3, Cp("Преподаватель")));
  EXPECT_FALSE(f.program.ChangingPassword);
  EXPECT_TRUE(view.passes.empty());
  EXPECT_FALSE(f.persons().HasCurrent());
  EXPECT_EQ(f.program.Menu, (MenuState{true, false, false, true, true}));
  EXPECT_TRUE(f.program.Choice.ChoiceLines.empty());
}

// The check before the class table: the prompt again while wrong, no learner chosen after it.
TEST_F(TeacherTest, PasswordAloneAsksUntilRightOrCancelled) {
  struct Row {
    std::vector<DialogResult> prompts;
    bool accepted;
    std::size_t shown;
  } rows[] = {
      {{mrOk}, true, 1},
      {{mrRetry, mrRetry, mrOk}, true, 3},
      {{mrRetry, mrCancel}, false, 2},
      {{mrNone}, false, 1},
  };
  for (const Row& row : rows) {
    FakeTeacherView fresh(f.program);
    fresh.prompts = row.prompts;
    f.program.ChangingPassword = true;
    EXPECT_EQ(AskTeacherPassword(f.program, fresh), row.accepted);
    EXPECT_EQ(fresh.promptCaptions, std::vector<std::string>(row.shown, Cp("Преподаватель")));
    EXPECT_TRUE(fresh.passes.empty());
    EXPECT_FALSE(f.persons().HasCurrent());
  }
}

TEST_F(TeacherTest, ProgramEndingUnderThePromptEndsTheCommand) {
  view.prompts = {mrRetry, mrNone};
  RunTeacherCommand(f.program, view);
  EXPECT_EQ(view.promptCaptions.size(), 2u);
  EXPECT_TRUE(view.passes.empty());
}

TEST_F(TeacherTest, ChosenLearnerBecomesCurrentAndTheMenuOpensForResultsOnly) {
  view.prompts = {mrRetry, mrOk};
  // g1 first; Cancel in its name pass; then g2, its second name ("b", by name order).
  view.choices = {{mrOk, 0}, {mrCancel, 0}, {mrOk, 1}, {mrOk, 1}};
  RunTeacherCommand(f.program, view);
  EXPECT_EQ(view.passes, (std::vector<std::string>{"group", "name", "group", "name"}));
  EXPECT_EQ(view.shownLines[0], (std::vector<std::string>{"g1", "g2"}));
  EXPECT_EQ(view.shownLines[1], (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(f.persons().CurrentPerson().Name, "b");
  EXPECT_EQ(f.persons().CurrentPerson().Group, "g2");
  EXPECT_EQ(f.persons().CurrentId(), 1);
  EXPECT_EQ(f.program.Menu, (MenuState{true, true, true, false, false}));
  EXPECT_EQ(f.persons().Persons().size(), 5u);
  // The lists are released when the command ends.
  EXPECT_TRUE(f.program.Choice.ChoiceLines.empty());
  EXPECT_TRUE(f.program.Choice.ChoiceKeys.empty());
}

TEST_F(TeacherTest, ChooseLearnerEndsWhenNoGroupIsChosen) {
  struct Row {
    const char* what;
    std::vector<FakeTeacherView::Close> choices;
    std::size_t shows;
  } rows[] = {
      {"Cancel in the group pass", {{mrCancel, 0}}, 1},
      {"OK without a selected line", {{mrOk, -1}}, 1},
      {"closed by the program's end", {{mrNone, 0}}, 1},
      {"back from the name pass, then Cancel", {{mrOk, 0}, {mrCancel, 0}, {mrCancel, 0}}, 3},
  };
  for (const Row& row : rows) {
    FakeTeacherView fresh(f.program);
    fresh.choices = row.choices;
    f.program.Choice.ChosenName = "stale";
    ChooseLearner(f.program, fresh);
    EXPECT_EQ(fresh.passes.size(), row.shows) << row.what;
    EXPECT_TRUE(f.program.Choice.ChosenGroup.empty()) << row.what;
    EXPECT_TRUE(f.program.Choice.ChosenName.empty()) << row.what;
    EXPECT_FALSE(f.persons().HasCurrent()) << row.what;
    EXPECT_EQ(f.program.Menu, (MenuState{true, false, false, true, true})) << row.what;
  }
}

TEST_F(TeacherTest, EmptyRegisterChoosesNothing) {
  f.program.Persons = std::make_unique<LearnerRegister>();
  view.choices = {{mrOk, 0}};
  ChooseLearner(f.program, view);
  ASSERT_EQ(view.shownLines.size(), 1u);
  EXPECT_TRUE(view.shownLines[0].empty());
  EXPECT_FALSE(f.persons().HasCurrent());
}

TEST_F(TeacherTest, OutsideTheGroupModeTheMenuStaysAsItIs) {
  f.program.Settings.Mode = LearnerMode::Individual;
  view.choices = {{mrOk, 0}, {mrOk, 0}};
  ChooseLearner(f.program, view);
  EXPECT_EQ(f.persons().CurrentPerson().Name, "a");
  EXPECT_EQ(f.persons().CurrentPerson().Group, "g1");
  EXPECT_EQ(f.program.Menu, (MenuState{true, false, false, true, true}));
}

TEST_F(TeacherTest, PasswordChangeAsksForTheOldPasswordFirst) {
  struct Row {
    std::vector<DialogResult> prompts;
    int pswShown;
  } rows[] = {
      {{mrOk}, 1},
      {{mrRetry, mrRetry, mrOk}, 1},
      {{mrRetry, mrCancel}, 0},
      {{mrNone}, 0},
  };
  for (const Row& row : rows) {
    FakeTeacherView fresh(f.program);
    fresh.prompts = row.prompts;
    f.program.ChangingPassword = false;
    RunPasswordCommand(f.program, fresh);
    EXPECT_TRUE(f.program.ChangingPassword);
    EXPECT_EQ(fresh.promptCaptions,
              std::vector<std::string>(row.prompts.size(), Cp("Изменение пароля")));
    EXPECT_EQ(fresh.pswShown, row.pswShown);
  }
}

}  // namespace
}  // namespace trivek
