// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/6_menu/questions_command.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "quiz_test_support.h"
#include "core/4_program/topic_status.h"

namespace trivek {
namespace {

using quiz_test::Action;
using quiz_test::AnswerWith;
using quiz_test::Do;
using quiz_test::FakeView;
using quiz_test::TagOf;

TEST(ChooserMayClose, OkNeedsALineToRun) {
  struct Row {
    DialogResult result;
    int line;
    bool closes;
  } rows[] = {
      {mrOk, -1, false},    {mrOk, 0, true},    {mrOk, 5, true},
      {mrCancel, -1, true}, {mrNone, -1, true}, {mrCancel, 2, true},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(ChooserMayClose(row.result, row.line), row.closes) << row.result << " " << row.line;
  }
}

// TopicChooserDialog scripted: each showing closes with the next (result, line); Cancel when the
// script runs out.
class FakeTopicChooser : public ITopicChooserView {
 public:
  DialogResult ShowChooser(const std::vector<std::string>& lines) override {
    shownLines.push_back(lines);
    if (script.empty()) return mrCancel;
    const auto [result, line] = script.front();
    script.pop_front();
    selected = line;
    return result;
  }
  int SelectedLine() const override { return selected; }
  std::string SelectedLineText() const override {
    return selected < 0 ? std::string() : shownLines.back().at(static_cast<std::size_t>(selected));
  }
  void HideChooser() override { ++hidden; }

  std::deque<std::pair<DialogResult, int>> script;
  std::vector<std::vector<std::string>> shownLines;
  int selected = -1;
  int hidden = 0;
};

class QuestionsCommandTest : public ::testing::Test, public quiz_test::QuizFixture {
 protected:
  QuestionsCommandTest() : view(Program, Clock) {
    InstallBank({2, 3});
    Program.Persons->SelectPerson("a", "g");
    learner = Program.Persons->CurrentId();
  }

  std::int16_t learner = -1;
  FakeTopicChooser chooser;
  FakeView view;
};

TEST_F(QuestionsCommandTest, CancellingTheChooserAtOnceStillStoresTheScore) {
  Program.Answers->Add(learner, 1, 1, RightResult);
  Program.Answers->Add(learner, 1, 2, 3);
  RunQuestionsCommand(Program, chooser, view);
  ASSERT_EQ(chooser.shownLines.size(), 1u);
  EXPECT_EQ(chooser.shownLines[0], ListTopics(Program, true));
  EXPECT_EQ(chooser.hidden, 0);
  EXPECT_TRUE(view.Screens.empty());
  EXPECT_EQ(Program.Persons->CurrentPerson().Score, 50);
}

TEST_F(QuestionsCommandTest, RunsTheChosenTopicsUntilTheChooserClosesOtherwise) {
  UseFinalControl();
  chooser.script = {{mrOk, 1}};
  view.Script({AnswerWith(1), Do(Action::Cancel)});
  RunQuestionsCommand(Program, chooser, view);
  EXPECT_EQ(chooser.hidden, 1);
  ASSERT_FALSE(view.Screens.empty());
  EXPECT_EQ(TagOf(view.Screens[0]).substr(0, 2), "T2");
  // Shown again with the lines tallied afresh: topic 2 is now open in the final control.
  ASSERT_EQ(chooser.shownLines.size(), 2u);
  const std::string open = StatusMark(tsControlOpen, MarkStyle::List);
  EXPECT_EQ(chooser.shownLines[1][1].substr(0, open.size()), open);
  EXPECT_NE(chooser.shownLines[0][1], chooser.shownLines[1][1]);
  EXPECT_EQ(Program.Persons->CurrentPerson().Score, 100);  // one answer given, right
}

}  // namespace
}  // namespace trivek
