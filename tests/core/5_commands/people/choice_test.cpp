// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/5_commands/people/choice.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/1_base/cp1251.h"
#include "test_program.h"

namespace trivek {
namespace {

using testing_people::ProgramFixture;
using Lines = std::vector<std::string>;

std::string Cp(const char* utf8) {
  return Utf8ToCp1251(utf8);
}

Lines CpLines(std::initializer_list<const char*> utf8) {
  Lines lines;
  for (const char* line : utf8) lines.push_back(Cp(line));
  return lines;
}

struct LearnerRow {
  std::string name;  // Windows-1251
  std::string group;
  std::uint8_t score = 0;
};

// Registers the learners in order with their scores; no learner is current afterwards.
void Register(LearnerRegister& persons, const std::vector<LearnerRow>& learners) {
  for (const LearnerRow& l : learners) {
    ASSERT_EQ(persons.SelectPerson(l.name, l.group), SelectRefusal::None);
    persons.UpdateScores(l.score, 0, 0, 0, false);
  }
  persons.ClearCurrent();
}

struct Fill {
  Lines lines;
  Lines keys;
};

Fill FillFrom(const std::vector<LearnerRow>& learners, bool namePass, const std::string& filter,
              ListOrder order = ListOrder::ByName, bool showScore = false) {
  LearnerRegister persons;
  Register(persons, learners);
  Fill fill;
  fill.lines = {"stale"};
  fill.keys = {"stale", "keys"};
  persons.FillChoiceLists(fill.lines, fill.keys, namePass, filter, order, showScore);
  return fill;
}

TEST(FillChoiceLists, GroupPassListsEachGroupOnceInByteOrder) {
  struct Row {
    const char* what;
    std::vector<LearnerRow> learners;
    Lines expected;
  } rows[] = {
      {"empty register", {}, {}},
      {"capital П (0xCF) before small б (0xE1)",
       {{"a", Cp("бета")}, {"b", Cp("Пи")}},
       CpLines({"Пи", "бета"})},
      {"case-insensitive, written as the earliest learner writes it",
       {{"a", Cp("10а")}, {"b", Cp("10А")}, {"c", Cp("гРУППА")}, {"d", Cp("Группа")}},
       CpLines({"10а", "гРУППА"})},
      {"Latin letters are folded too", {{"a", "Abc"}, {"b", "aBC"}, {"c", "abd"}}, {"Abc", "abd"}},
      {"byte order: digits, Latin capitals, Latin small, Cyrillic capitals, Cyrillic small",
       {{"a", Cp("я")}, {"b", Cp("Б")}, {"c", "b"}, {"d", "C"}, {"e", "9"}},
       CpLines({"9", "C", "b", "Б", "я"})},
      {"a prefix sorts first", {{"a", "10B"}, {"b", "10"}, {"c", "1"}}, {"1", "10", "10B"}},
      {"groups differing only in blanks stay apart", {{"a", "g"}, {"b", "g "}}, {"g", "g "}},
  };
  for (const Row& row : rows) {
    const Fill fill = FillFrom(row.learners, false, "");
    EXPECT_EQ(fill.lines, row.expected) << row.what;
    EXPECT_EQ(fill.keys, row.expected) << row.what;
  }
}

TEST(FillChoiceLists, GroupPassNeverListsTheIndividualLearner) {
  LearnerRegister persons;
  Lines lines;
  Lines keys;
  persons.FillChoiceLists(lines, keys, false, "", ListOrder::ByName, false);
  EXPECT_TRUE(lines.empty());
  EXPECT_TRUE(keys.empty());
  // A group pass ignores the filter.
  Register(persons, {{"a", "g1"}, {"b", "g2"}});
  persons.FillChoiceLists(lines, keys, false, "g2", ListOrder::ByName, false);
  EXPECT_EQ(lines, (Lines{"g1", "g2"}));
}

TEST(FillChoiceLists, NamePassFiltersTheGroupIgnoringCaseAndSorts) {
  const std::vector<LearnerRow> learners = {
      {"Petrov", "g", 50}, {"Adams", "g", 70}, {"Brown", "G", 90},
      {"Cole", "g ", 100}, {"Zed", "g", 70},   {"Baker", "g", 70},
  };
  struct Row {
    const char* what;
    ListOrder order;
    Lines expected;
    Lines groups;
  } rows[] = {
      {"by name",
       ListOrder::ByName,
       {"Adams", "Baker", "Brown", "Petrov", "Zed"},
       {"g", "g", "G", "g", "g"}},
      // Adams, Zed and Baker share 70: they keep their registration order.
      {"by score, ties in register order",
       ListOrder::ByScore,
       {"Brown", "Adams", "Zed", "Baker", "Petrov"},
       {"G", "g", "g", "g", "g"}},
  };
  for (const Row& row : rows) {
    for (const char* filter : {"g", "G"}) {
      LearnerRegister persons;
      Register(persons, learners);
      Lines lines;
      Lines keys;
      Lines groups = {"stale"};
      persons.FillChoiceLists(lines, keys, true, filter, row.order, false, &groups);
      EXPECT_EQ(lines, row.expected) << row.what << ", filter " << filter;
      EXPECT_EQ(keys, row.expected) << row.what << ", filter " << filter;
      EXPECT_EQ(groups, row.groups) << row.what << ", filter " << filter;
    }
  }
  EXPECT_TRUE(FillFrom(learners, true, "x").lines.empty());
  // Folding letter case keeps blanks: "g " is a group of its own.
  EXPECT_EQ(FillFrom(learners, true, "g ").lines, (Lines{"Cole"}));
  EXPECT_EQ(FillFrom({{"a", Cp("Пси")}, {"b", Cp("ПСИ")}}, true, Cp("Пси")).lines,
            (Lines{"a", "b"}));
}

TEST(FillChoiceLists, NamePassFilterKeepsItsFirstFortyBytes) {
  const std::string group(40, 'g');
  const Fill fill = FillFrom({{"a", group}}, true, group + "extra");
  EXPECT_EQ(fill.lines, (Lines{"a"}));
}

TEST(FillChoiceLists, ShowScoreWritesTheScoreColumnIntoTheLinesOnly) {
  struct Row {
    std::size_t nameBytes;
    std::uint8_t score;
    std::string expected;  // the line, the name being that many 'n'
  } rows[] = {
      {10, 85, std::string(10, 'n') + std::string(21, ' ') + "0.85"},
      {1, 0, "n" + std::string(30, ' ') + "0.00"},
      {30, 100, std::string(30, 'n') + " 1.00"},
      {31, 7, std::string(31, 'n') + "0.07"},  // no longer filled up
      {35, 50, std::string(35, 'n') + "0.50"},
      {36, 50, std::string(35, 'n') + "0.50"},  // cut to 35 bytes
      {40, 99, std::string(35, 'n') + "0.99"},
  };
  for (const Row& row : rows) {
    const std::string name(row.nameBytes, 'n');
    const Fill fill = FillFrom({{name, "g", row.score}}, true, "g", ListOrder::ByName, true);
    ASSERT_EQ(fill.lines.size(), 1u);
    EXPECT_EQ(fill.lines[0], row.expected) << row.nameBytes << " bytes";
    EXPECT_EQ(fill.keys, (Lines{name})) << row.nameBytes << " bytes";
  }
}

TEST(FillChoiceLists, ShowScoreColumnFollowsTheSortedOrder) {
  const Fill fill = FillFrom({{"b", "g", 10}, {"a", "g", 90}, {"c", "g", 50}}, true, "g",
                             ListOrder::ByScore, true);
  EXPECT_EQ(fill.keys, (Lines{"a", "c", "b"}));
  const std::string pad(30, ' ');
  EXPECT_EQ(fill.lines, (Lines{"a" + pad + "0.90", "c" + pad + "0.50", "b" + pad + "0.10"}));
}

TEST(SortChoiceLines, ToleratesEmptyListsAndMissingScores) {
  Lines lines;
  std::vector<std::uint8_t> scores;
  SortChoiceLines(lines, scores, ListOrder::ByScore);
  EXPECT_TRUE(lines.empty());

  lines = {"b", "a", "c"};
  scores = {5};  // the others count as 0
  SortChoiceLines(lines, scores, ListOrder::ByScore);
  EXPECT_EQ(lines, (Lines{"b", "a", "c"}));
  ASSERT_EQ(scores.size(), 3u);
  SortChoiceLines(lines, scores, ListOrder::ByName);
  EXPECT_EQ(lines, (Lines{"a", "b", "c"}));
  EXPECT_EQ(scores, (std::vector<std::uint8_t>{0, 5, 0}));  // the scores travel with the lines
}

TEST(SortChoiceLines, TiesKeepRegisterOrder) {
  struct Case {
    Lines lines;
    std::vector<std::uint8_t> scores;
    ListOrder order;
    Lines expected;
    std::vector<std::uint8_t> expectedScores;
  };
  const Case cases[] = {
      // Rising scores, the worst order, with runs of equal scores in between.
      {{"e", "a", "d", "b", "f", "c", "g"},
       {10, 20, 20, 30, 30, 30, 40},
       ListOrder::ByScore,
       {"g", "b", "f", "c", "a", "d", "e"},
       {40, 30, 30, 30, 20, 20, 10}},
      // Everyone equal: nothing moves.
      {{"c", "a", "b"}, {50, 50, 50}, ListOrder::ByScore, {"c", "a", "b"}, {50, 50, 50}},
      // Falling already, ties first and last.
      {{"x", "y", "m", "b", "a"},
       {90, 90, 50, 0, 0},
       ListOrder::ByScore,
       {"x", "y", "m", "b", "a"},
       {90, 90, 50, 0, 0}},
      // By name, where a score never reorders two lines.
      {{"b", "c", "a", "ab"}, {1, 2, 3, 4}, ListOrder::ByName, {"a", "ab", "b", "c"}, {3, 4, 1, 2}},
  };
  for (const Case& c : cases) {
    Lines lines = c.lines;
    std::vector<std::uint8_t> scores = c.scores;
    SortChoiceLines(lines, scores, c.order);
    EXPECT_EQ(lines, c.expected);
    EXPECT_EQ(scores, c.expectedScores);
  }
}

TEST(SortChoiceLines, FullRegisterInTheWorstOrderComesOutFalling) {
  // 255 learners whose scores rise in register order, many of them equal.
  Lines lines;
  std::vector<std::uint8_t> scores;
  for (int i = 0; i < 255; ++i) {
    lines.push_back("learner " + std::to_string(i));
    scores.push_back(static_cast<std::uint8_t>(i / 5));
  }
  SortChoiceLines(lines, scores, ListOrder::ByScore);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    // Groups of five equal scores, the highest group first, each in register order.
    const std::size_t group = 50 - k / 5;
    const std::size_t registered = group * 5 + k % 5;
    EXPECT_EQ(lines[k], "learner " + std::to_string(registered)) << k;
    EXPECT_EQ(scores[k], group) << k;
  }
}

class ChoiceTest : public ::testing::Test {
 protected:
  ChoiceState& choice() { return f.program.Choice; }
  ProgramFixture f;
};

TEST_F(ChoiceTest, LoadChoiceListsSetsTheHeadingAndRefillsTheLists) {
  Register(f.persons(), {{"b", "g2", 30}, {"a", "g1", 40}, {"c", "g1", 60}});
  f.program.Settings.Order = ListOrder::ByScore;
  choice().ChoiceLines = {"old"};
  choice().ChoiceKeys = {"old"};

  choice().ChoosingGroup = true;
  choice().ChosenGroup = "g1";  // the group pass lists every group whatever was chosen before
  ChoiceHeading heading = LoadChoiceLists(f.program);
  EXPECT_EQ(heading.Text, Cp("Группа"));
  EXPECT_FALSE(heading.CanDelete);
  EXPECT_EQ(choice().ChoiceLines, (Lines{"g1", "g2"}));
  EXPECT_EQ(choice().ChoiceKeys, (Lines{"g1", "g2"}));

  choice().ChoosingGroup = false;
  heading = LoadChoiceLists(f.program);
  EXPECT_EQ(heading.Text, Cp("Имя"));
  EXPECT_TRUE(heading.CanDelete);
  EXPECT_EQ(choice().ChoiceLines, (Lines{"c", "a"}));

  f.program.Settings.ShowScore = true;
  heading = LoadChoiceLists(f.program);
  EXPECT_EQ(heading.Text, Cp("Имя") + std::string(40, ' ') + Cp("Средний балл"));
  EXPECT_EQ(choice().ChoiceLines[0], "c" + std::string(30, ' ') + "0.60");
  EXPECT_EQ(choice().ChoiceKeys, (Lines{"c", "a"}));
}

TEST_F(ChoiceTest, ClosingStoresTheSelectedKeyOnlyWithOk) {
  struct Row {
    const char* what;
    bool groupPass;
    DialogResult result;
    int line;
    std::string group;
    std::string name;
  } rows[] = {
      {"group pass OK", true, mrOk, 1, "k1", ""},
      {"name pass OK", false, mrOk, 0, "", "k0"},
      {"Cancel", true, mrCancel, 0, "", ""},
      {"closed by the program's end", false, mrNone, 0, "", ""},
      {"no line selected", true, mrOk, -1, "", ""},
      {"a line beyond the keys", false, mrOk, 3, "", ""},
  };
  for (const Row& row : rows) {
    choice() = {};
    choice().ChoosingGroup = row.groupPass;
    choice().ChoiceLines = {"line 0", "line 1", "line 2"};
    choice().ChoiceKeys = {"k0", "k1"};
    TakeChosenLine(f.program, row.result, row.line);
    EXPECT_EQ(choice().ChosenGroup, row.group) << row.what;
    EXPECT_EQ(choice().ChosenName, row.name) << row.what;
  }
}

TEST_F(ChoiceTest, ClosingCutsTheKeyToFortyBytes) {
  choice().ChoosingGroup = false;
  choice().ChoiceKeys = {std::string(45, 'k')};
  TakeChosenLine(f.program, mrOk, 0);
  EXPECT_EQ(choice().ChosenName, std::string(40, 'k'));
}

TEST_F(ChoiceTest, RegistrationChecksTheTextsThenMakesTheLearnerCurrent) {
  struct Row {
    const char* name;
    const char* group;
    RegOutcome outcome;
  } rows[] = {
      {"", "", RegOutcome::EmptyName},   {"", "g", RegOutcome::EmptyName},
      {"n", "", RegOutcome::EmptyGroup}, {" ", " ", RegOutcome::Accepted},  // blanks count as text
      {"n", "g", RegOutcome::Accepted},
  };
  for (const Row& row : rows) {
    ProgramFixture program;
    MenuState& menu = program.program.Menu;
    menu = {true, false, false, false, false};
    const MenuState before = menu;
    EXPECT_EQ(AcceptRegistration(program.program, row.name, row.group), row.outcome) << row.name;
    if (row.outcome == RegOutcome::Accepted) {
      EXPECT_EQ(program.persons().CurrentPerson().Name, row.name);
      EXPECT_EQ(program.persons().CurrentPerson().Group, row.group);
      EXPECT_EQ(menu, (MenuState{true, true, true, true, true}));
    } else {
      EXPECT_FALSE(program.persons().HasCurrent()) << row.name;
      EXPECT_EQ(program.persons().Persons().size(), 1u) << row.name;
      EXPECT_EQ(menu, before) << row.name;
    }
  }
}

TEST_F(ChoiceTest, RegisteringTheSameLearnerAgainAddsNobody) {
  const std::string longName(45, 'a');
  ASSERT_EQ(AcceptRegistration(f.program, longName, "g"), RegOutcome::Accepted);
  ASSERT_EQ(AcceptRegistration(f.program, "b", "g"), RegOutcome::Accepted);
  EXPECT_EQ(AcceptRegistration(f.program, longName.substr(0, 40) + "zz", "g"),
            RegOutcome::Accepted);
  EXPECT_EQ(f.persons().Persons().size(), 3u);
  EXPECT_EQ(f.persons().CurrentId(), 1);
  EXPECT_EQ(f.persons().CurrentPerson().Name, std::string(40, 'a'));
}

TEST_F(ChoiceTest, AFullRegisterRefusesANewcomerButFindsItsLearners) {
  for (int k = 1; k <= 255; ++k) f.persons().SelectPerson("n" + std::to_string(k), "g");
  f.persons().SelectPerson("n7", "g");
  f.program.Menu = {true, false, false, true, true};
  const MenuState before = f.program.Menu;

  EXPECT_EQ(AcceptRegistration(f.program, "newcomer", "g"), RegOutcome::RegisterFull);
  EXPECT_EQ(f.persons().Persons().size(), 256u);
  EXPECT_EQ(f.persons().CurrentPerson().Name, "n7");  // the current learner stays
  EXPECT_EQ(f.program.Menu, before);
  EXPECT_FALSE(RegisterFullMessage().empty());

  EXPECT_EQ(AcceptRegistration(f.program, "n200", "g"), RegOutcome::Accepted);
  EXPECT_EQ(f.persons().CurrentId(), 200);
}

// The deletion dialog scripted: answers `result` and, like the form, deletes on OK.
class FakeDeletionView : public ILearnerDeletionView {
 public:
  FakeDeletionView(ProgramState& program, DialogResult result)
      : program_(program), result_(result) {}

  DialogResult ShowDeletionDialog(const std::string& name, const std::string& group) override {
    ++shown;
    nameLabel = name;
    groupLabel = group;
    currentWhileShown = program_.Persons->CurrentPerson().Name;
    DeleteLearnerIfConfirmed(program_, result_);
    return result_;
  }

  int shown = 0;
  std::string nameLabel;
  std::string groupLabel;
  std::string currentWhileShown;

 private:
  ProgramState& program_;
  DialogResult result_;
};

int AnswersOfId(const ProgramState& program, std::int16_t id) {
  int count = 0;
  for (const RecordedAnswer& a : program.Answers->Answers()) count += a.PersonId == id ? 1 : 0;
  return count;
}

bool IsRegistered(const ProgramState& program, const std::string& name, const std::string& group) {
  for (const Learner& p : program.Persons->Persons()) {
    if (p.Name == name && p.Group == group) return true;
  }
  return false;
}

// Four learners, each with two answers: a/g (id 1), b/g (id 2), b/h (id 3), c/g (id 4). The
// name pass of group "g" lists a, b, c.
class DeleteFlowTest : public ChoiceTest {
 protected:
  DeleteFlowTest() {
    Register(f.persons(), {{"a", "g"}, {"b", "g"}, {"b", "h"}, {"c", "g"}});
    for (std::int16_t id = 1; id <= 4; ++id) {
      f.answers().Add(id, 1, 1, 1);
      f.answers().Add(id, 2, 1, 2);
    }
    choice().ChoosingGroup = false;
    choice().ChosenGroup = "g";
    choice().ChosenName = "stale";
    LoadChoiceLists(f.program);
    f.program.Menu = {true, true, true, false, false};
  }

  int AnswersOf(std::int16_t id) const { return AnswersOfId(f.program, id); }
  bool Registered(const std::string& name, const std::string& group) const {
    return IsRegistered(f.program, name, group);
  }
};

TEST_F(DeleteFlowTest, ConfirmedForAnotherLearnerBringsTheCurrentOneBack) {
  f.persons().SelectPerson("c", "g");
  FakeDeletionView view(f.program, mrOk);
  ASSERT_EQ(choice().ChoiceKeys, (Lines{"a", "b", "c"}));

  EXPECT_TRUE(DeleteChosenLearner(f.program, 1, view));
  EXPECT_EQ(view.shown, 1);
  EXPECT_EQ(view.nameLabel, "b");
  EXPECT_EQ(view.groupLabel, Cp(" группа ") + "g");
  EXPECT_EQ(view.currentWhileShown, "b");
  EXPECT_FALSE(Registered("b", "g"));
  EXPECT_TRUE(Registered("b", "h"));
  EXPECT_EQ(AnswersOf(2), 0);
  EXPECT_EQ(AnswersOf(1) + AnswersOf(3) + AnswersOf(4), 6);
  EXPECT_EQ(f.persons().CurrentPerson().Name, "c");
  EXPECT_EQ(f.persons().CurrentId(), 4);
  EXPECT_EQ(f.program.Menu, (MenuState{true, true, true, false, false}));
  EXPECT_TRUE(choice().ChosenName.empty());
  EXPECT_EQ(f.persons().NextFreeId(), 2);  // the deleted learner's id is free again
}

TEST_F(DeleteFlowTest, TheSameNameInAnotherGroupIsAnotherLearner) {
  f.persons().SelectPerson("b", "h");
  FakeDeletionView view(f.program, mrCancel);
  EXPECT_TRUE(DeleteChosenLearner(f.program, 1, view));
  EXPECT_EQ(view.currentWhileShown, "b");
  EXPECT_EQ(f.persons().CurrentId(), 3);  // b/h is current again
  EXPECT_TRUE(f.program.Menu.Textbook);
}

TEST(DeleteFlow, EndingWithoutAnotherLearnerLeavesNoneAndClosesTextbookAndControl) {
  struct Row {
    const char* what;
    const char* currentName;  // nullptr: no current learner
    DialogResult result;
    bool deleted;
  } rows[] = {
      {"current learner, cancelled", "a", mrCancel, false},
      {"current learner, confirmed", "a", mrOk, true},
      {"nobody current, cancelled", nullptr, mrCancel, false},
      {"nobody current, confirmed", nullptr, mrOk, true},
      {"nobody current, closed by the program's end", nullptr, mrNone, false},
  };
  for (const Row& row : rows) {
    ProgramFixture p;
    Register(p.persons(), {{"a", "g"}, {"b", "g"}});
    p.answers().Add(1, 1, 1, 1);
    p.answers().Add(2, 1, 1, 1);
    p.program.Choice.ChoosingGroup = false;
    p.program.Choice.ChosenGroup = "g";
    LoadChoiceLists(p.program);
    p.program.Menu = {true, true, true, true, true};
    if (row.currentName) p.persons().SelectPerson(row.currentName, "g");

    FakeDeletionView view(p.program, row.result);
    EXPECT_TRUE(DeleteChosenLearner(p.program, 0, view)) << row.what;
    EXPECT_EQ(view.currentWhileShown, "a") << row.what;
    EXPECT_FALSE(p.persons().HasCurrent()) << row.what;
    EXPECT_EQ(p.program.Menu, (MenuState{true, false, false, true, true})) << row.what;
    EXPECT_EQ(IsRegistered(p.program, "a", "g"), !row.deleted) << row.what;
    EXPECT_EQ(AnswersOfId(p.program, 1), row.deleted ? 0 : 1) << row.what;
    EXPECT_TRUE(IsRegistered(p.program, "b", "g")) << row.what;
    EXPECT_EQ(AnswersOfId(p.program, 2), 1) << row.what;
  }
}

TEST_F(DeleteFlowTest, WithoutASelectedLineNothingHappens) {
  f.persons().SelectPerson("c", "g");
  FakeDeletionView view(f.program, mrOk);
  for (int line : {-1, 3}) {
    EXPECT_FALSE(DeleteChosenLearner(f.program, line, view)) << line;
  }
  EXPECT_EQ(view.shown, 0);
  EXPECT_EQ(f.persons().Persons().size(), 5u);
  EXPECT_EQ(f.persons().CurrentId(), 4);
  EXPECT_EQ(choice().ChosenName, "stale");
  EXPECT_EQ(f.program.Menu, (MenuState{true, true, true, false, false}));
}

TEST(DeleteLearnerIfConfirmed, OnlyOkDeletesTheCurrentLearnerAndItsAnswers) {
  for (DialogResult result : {mrNone, mrOk, mrCancel, mrRetry}) {
    ProgramFixture f;
    Register(f.persons(), {{"a", "g"}, {"b", "g"}});
    f.persons().SelectPerson("a", "g");
    f.answers().Add(1, 1, 1, 1);
    f.answers().Add(1, 3, 2, 102);
    f.answers().Add(2, 1, 1, 1);
    DeleteLearnerIfConfirmed(f.program, result);
    const bool deleted = result == mrOk;
    EXPECT_EQ(f.persons().Persons().size(), deleted ? 2u : 3u) << result;
    EXPECT_EQ(f.answers().Answers().size(), deleted ? 1u : 3u) << result;
    EXPECT_EQ(f.persons().HasCurrent(), !deleted) << result;
  }
}

// A group registered first as "Пси" and later as "ПСИ" is one line of the group pass: its name
// pass lists the learners of both spellings, and each is chosen and deleted as registered.
TEST_F(ChoiceTest, EverySpellingOfTheChosenGroupIsReachable) {
  Register(f.persons(), {{"a", Cp("Пси")}, {"b", Cp("ПСИ")}});
  choice().ChoosingGroup = true;
  LoadChoiceLists(f.program);
  ASSERT_EQ(choice().ChoiceKeys, (Lines{Cp("Пси")}));
  TakeChosenLine(f.program, mrOk, 0);

  choice().ChoosingGroup = false;
  LoadChoiceLists(f.program);
  ASSERT_EQ(choice().ChoiceKeys, (Lines{"a", "b"}));
  TakeChosenLine(f.program, mrOk, 1);
  EXPECT_EQ(choice().ChosenName, "b");
  EXPECT_EQ(choice().ChosenGroup, Cp("ПСИ"));

  choice().ChosenGroup = Cp("Пси");
  FakeDeletionView view(f.program, mrOk);
  EXPECT_TRUE(DeleteChosenLearner(f.program, 1, view));
  EXPECT_EQ(view.nameLabel, "b");
  EXPECT_EQ(view.groupLabel, DeletionGroupText(Cp("ПСИ")));
  ASSERT_EQ(f.persons().Persons().size(), 2u);  // "b" went, nobody was added
  EXPECT_EQ(f.persons().Persons()[1].Name, "a");
}

}  // namespace
}  // namespace trivek
