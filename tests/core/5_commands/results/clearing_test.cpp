// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/5_commands/results/clearing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_program.h"
#include "core/1_base/cp1251.h"
#include "core/1_base/errors.h"
#include "core/4_program/topic_status.h"

namespace trivek {
namespace {

using testing_people::ProgramFixture;
using testing_people::TempBank;

std::string Cp(const char* utf8) {
  return Utf8ToCp1251(utf8);
}

class FakeClearView : public IClearView {
 public:
  DialogResult ShowClearDialog(const std::string& caption) override {
    captions.push_back(caption);
    return result;
  }
  DialogResult result = mrOk;
  std::vector<std::string> captions;
};

TEST(ClearingQuestion, AllTopicsOrOneNumber) {
  EXPECT_EQ(ClearingQuestion(0), Cp("по всем темам?"));
  EXPECT_EQ(ClearingQuestion(3), Cp("по теме 3?"));
  EXPECT_EQ(ClearingQuestion(13), Cp("по теме 13?"));  // the blitz line of 12 topics
}

// Learner "a" (current) and "b" and the individual learner each hold answers to topics 1
// and 2, a score and blitz counters; three topics.
struct Learners {
  Learners() {
    f.program.Settings.TopicCount = 3;
    for (const char* name : {"b", "a"}) {
      f.persons().SelectPerson(name, "g");
      Fill(f.persons().CurrentId());
    }
    f.persons().ClearCurrent();
    Fill(-1);
    f.persons().SelectPerson("a", "g");
  }

  void Fill(std::int16_t learner) {
    for (std::uint8_t topic = 1; topic <= 2; ++topic) {
      f.answers().Add(learner, topic, 1, 1);
      f.answers().Add(learner, topic, 2, 2);
    }
    f.persons().UpdateScores(55, 0, 0, 0, false);
    f.persons().UpdateScores(0, 10, 8, 5, true);
  }

  int AnswersOf(std::int16_t learner, std::uint8_t topic) const {
    int count = 0;
    for (const RecordedAnswer& a : f.program.Answers->Answers()) {
      count += a.PersonId == learner && a.Topic == topic ? 1 : 0;
    }
    return count;
  }

  const Learner& Person(std::size_t entry) const { return f.program.Persons->Persons()[entry]; }

  ProgramFixture f;
  FakeClearView clear;
};

class ClearingTest : public ::testing::Test, public Learners {};

TEST_F(ClearingTest, AskToClearStoresTheTargetAndAsksItsQuestion) {
  clear.result = mrCancel;
  EXPECT_EQ(AskToClear(f.program, 2, 3, clear), 2);
  EXPECT_EQ(f.program.ClearTopic, 2);
  EXPECT_EQ(f.program.ClearLimit, 3);
  ASSERT_EQ(clear.captions.size(), 1u);
  EXPECT_EQ(clear.captions[0], Cp("по теме 2?"));

  AskToClear(f.program, 0, 0, clear);
  EXPECT_EQ(f.program.ClearLimit, 0);
  EXPECT_EQ(clear.captions[1], Cp("по всем темам?"));
}

TEST_F(ClearingTest, EachTargetTouchesOnlyTheCurrentLearner) {
  const std::int16_t a = 2;  // "b" registered first
  struct Row {
    std::uint8_t topic, limit;
    DialogResult result;
    int topic1Left, topic2Left;
    std::uint8_t score, blitzCount, blitzAnswered;
  } rows[] = {
      {0, 0, mrOk, 0, 0, 0, 0, 0},        // all topics: answers, score and blitz
      {0, 3, mrOk, 0, 0, 0, 0, 0},        // all topics from the chooser without a selected line
      {2, 3, mrOk, 2, 0, 55, 10, 8},      // one topic: its answers only
      {3, 3, mrOk, 2, 2, 55, 10, 8},      // a topic without answers: nothing to remove
      {4, 3, mrOk, 2, 2, 55, 0, 0},       // the blitz line: its counters only
      {0, 0, mrCancel, 2, 2, 55, 10, 8},  // Cancel clears nothing
      {2, 3, mrCancel, 2, 2, 55, 10, 8},
      {4, 3, mrNone, 2, 2, 55, 10, 8},  // closed some other way: nothing
  };
  for (const Row& row : rows) {
    Learners fresh;
    fresh.clear.result = row.result;
    AskToClear(fresh.f.program, row.topic, row.limit, fresh.clear);
    const std::string label = std::to_string(row.topic) + "/" + std::to_string(row.limit) +
                              " result " + std::to_string(row.result);
    ASSERT_EQ(fresh.f.persons().CurrentId(), a);
    EXPECT_EQ(fresh.AnswersOf(a, 1), row.topic1Left) << label;
    EXPECT_EQ(fresh.AnswersOf(a, 2), row.topic2Left) << label;
    const Learner& learner = fresh.Person(2);
    EXPECT_EQ(learner.Score, row.score) << label;
    EXPECT_EQ(learner.BlitzCount, row.blitzCount) << label;
    EXPECT_EQ(learner.BlitzAnswered, row.blitzAnswered) << label;
    EXPECT_EQ(learner.BlitzRight, row.blitzCount == 0 ? 0 : 5) << label;
    // The others keep everything.
    for (std::int16_t other : {std::int16_t{1}, std::int16_t{-1}}) {
      EXPECT_EQ(fresh.AnswersOf(other, 1), 2) << label << " learner " << other;
      EXPECT_EQ(fresh.AnswersOf(other, 2), 2) << label << " learner " << other;
    }
    for (std::size_t entry : {std::size_t{0}, std::size_t{1}}) {
      EXPECT_EQ(fresh.Person(entry).Score, 55) << label << " entry " << entry;
      EXPECT_EQ(fresh.Person(entry).BlitzCount, 10) << label << " entry " << entry;
    }
  }
}

TEST_F(ClearingTest, WithoutACurrentLearnerTheIndividualLearnerIsCleared) {
  f.persons().ClearCurrent();
  AskToClear(f.program, 0, 0, clear);
  EXPECT_EQ(AnswersOf(-1, 1), 0);
  EXPECT_EQ(AnswersOf(-1, 2), 0);
  EXPECT_EQ(Person(0).Score, 0);
  EXPECT_EQ(Person(0).BlitzCount, 0);
  EXPECT_EQ(AnswersOf(2, 1), 2);
  EXPECT_EQ(Person(2).Score, 55);
}

class FakeChooser : public IChooserClearView {
 public:
  int SelectedLine() const override { return selected; }
  void HideChooser() override { log += "hide,"; }
  void SetLines(const std::vector<std::string>& newLines) override {
    lines = newLines;
    log += "lines,";
  }
  void ShowChooserAgain() override {
    log += "show,";
    selected = 0;
  }

  int selected = -1;
  std::vector<std::string> lines;
  std::string log;
};

// The chooser's Clear on a bank of the three topics, each of 2 questions.
class ClearFromChooserTest : public ClearingTest {
 protected:
  ClearFromChooserTest() : bank({"One", "Two", "Three"}) {
    f.program.BankPath = bank.Path();
    for (int t = 1; t <= 3; ++t) f.program.Topics[t].QuestCount = 2;
    f.program.Settings.QuestionCount = 10;
  }

  TempBank bank;
  FakeChooser chooser;
};

TEST_F(ClearFromChooserTest, ClearsTheSelectedTopicThenRescoresAndRebuilds) {
  chooser.selected = 1;  // topic 2
  ClearFromChooser(f.program, chooser, clear);
  EXPECT_EQ(chooser.log, "hide,lines,show,");
  ASSERT_EQ(clear.captions.size(), 1u);
  EXPECT_EQ(clear.captions[0], Cp("по теме 2?"));
  EXPECT_EQ(f.program.ClearLimit, 3);
  EXPECT_EQ(AnswersOf(2, 2), 0);
  EXPECT_EQ(AnswersOf(2, 1), 2);
  EXPECT_EQ(Person(2).Score, 50);  // recomputed from topic 1: 1 right, 1 wrong
  ASSERT_EQ(chooser.lines.size(), 3u);
  EXPECT_EQ(chooser.lines[0], "  T+  One");
  EXPECT_EQ(chooser.lines[1], "        Two");
  EXPECT_EQ(chooser.selected, 0);
}

TEST_F(ClearFromChooserTest, WithNoLineSelectedEverythingIsAskedFor) {
  clear.result = mrCancel;  // cancelled: nothing removed, the score is still recomputed
  ClearFromChooser(f.program, chooser, clear);
  EXPECT_EQ(clear.captions[0], Cp("по всем темам?"));
  EXPECT_EQ(AnswersOf(2, 1), 2);
  EXPECT_EQ(Person(2).Score, 50);
  EXPECT_EQ(chooser.log, "hide,lines,show,");

  clear.result = mrOk;
  chooser.selected = -1;
  ClearFromChooser(f.program, chooser, clear);
  EXPECT_EQ(clear.captions[1], Cp("по всем темам?"));
  EXPECT_EQ(AnswersOf(2, 1), 0);
  EXPECT_EQ(AnswersOf(2, 2), 0);
  EXPECT_EQ(AnswersOf(1, 1), 2);
  EXPECT_EQ(Person(2).Score, 0);
  EXPECT_EQ(Person(2).BlitzCount, 0);
  for (const std::string& line : chooser.lines) EXPECT_EQ(line.substr(0, 8), "        ") << line;
}

TEST_F(ClearFromChooserTest, TheClearMenuAsksForEverythingAndRebuildsTheLinesEitherWay) {
  clear.result = mrCancel;
  RunClearCommand(f.program, clear, chooser);
  ASSERT_EQ(clear.captions.size(), 1u);
  EXPECT_EQ(clear.captions[0], Cp("по всем темам?"));
  EXPECT_EQ(AnswersOf(2, 1), 2);
  EXPECT_EQ(Person(2).Score, 55);  // the menu command does not rescore
  EXPECT_EQ(chooser.log, "lines,");
  ASSERT_EQ(chooser.lines.size(), 3u);
  EXPECT_EQ(chooser.lines[0], "  T+  One");

  clear.result = mrOk;
  RunClearCommand(f.program, clear, chooser);
  EXPECT_EQ(AnswersOf(2, 1), 0);
  EXPECT_EQ(AnswersOf(2, 2), 0);
  EXPECT_EQ(AnswersOf(1, 1), 2);
  EXPECT_EQ(Person(2).Score, 0);
  EXPECT_EQ(chooser.log, "lines,lines,");
  EXPECT_EQ(chooser.lines[0], "        One");
}

TEST_F(ClearFromChooserTest, TheBlitzLineClearsOnlyTheBlitzCounters) {
  f.program.Settings.Quiz = QuizMode::FinalControl;
  chooser.selected = 3;  // the blitz line follows the three topics
  ClearFromChooser(f.program, chooser, clear);
  EXPECT_EQ(clear.captions[0], Cp("по теме 4?"));
  EXPECT_EQ(Person(2).BlitzCount, 0);
  EXPECT_EQ(AnswersOf(2, 1), 2);
  ASSERT_EQ(chooser.lines.size(), 4u);
  EXPECT_EQ(chooser.lines[3], "        " + Cp("БЛИЦ-ОПРОС по всем темам"));
}

TEST_F(ClearFromChooserTest, TheChooserComesBackWhenTheBankIsGone) {
  bank.Remove();
  chooser.selected = 0;
  EXPECT_THROW(ClearFromChooser(f.program, chooser, clear), MissingBank);
  EXPECT_EQ(chooser.log, "hide,show,");
  EXPECT_EQ(AnswersOf(2, 1), 0);  // the clearing itself was done
}

}  // namespace
}  // namespace trivek
