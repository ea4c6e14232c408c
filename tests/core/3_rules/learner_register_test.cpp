// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/3_rules/learner_register.h"

#include <gtest/gtest.h>

#include <string>

#include "core/1_base/cp1251.h"

namespace trivek {
namespace {

std::string Cp(const char* utf8) {
  return Utf8ToCp1251(utf8);
}

TEST(LearnerRegister, FreshRegisterHoldsOnlyTheIndividualLearner) {
  LearnerRegister persons;
  ASSERT_EQ(persons.Persons().size(), 1u);
  const Learner& indi = persons.Persons()[0];
  EXPECT_EQ(indi.Id, -1);
  EXPECT_EQ(indi.Name, "indi");
  EXPECT_EQ(indi.Group, "indi");
  EXPECT_EQ(indi.Score, 0);
  EXPECT_FALSE(persons.HasCurrent());
  EXPECT_EQ(persons.CurrentId(), -1);
  EXPECT_EQ(&persons.CurrentPerson(), &indi);
  const BlitzCounters blitz = persons.GetBlitz();
  EXPECT_EQ(blitz.BlitzCount, 0);
  EXPECT_EQ(blitz.BlitzAnswered, 0);
  EXPECT_EQ(blitz.BlitzRight, 0);
  EXPECT_EQ(persons.NextFreeId(), 1);
}

// Each row selects after "Иванов"/"10А" (id 1) is registered: texts compare exactly.
TEST(LearnerRegister, SelectPersonFindsOnlyTheExactNameAndGroup) {
  struct Row {
    const char* name;
    const char* group;
    std::int16_t expectedId;
    std::size_t expectedSize;
  } rows[] = {
      {"Иванов", "10А", 1, 2},   // the same learner: nothing added
      {"Иванов", "10Б", 2, 3},   // same name, other group
      {"иванов", "10А", 2, 3},   // other letter case
      {"Иванов ", "10А", 2, 3},  // trailing blank is kept
      {" Иванов", "10А", 2, 3},  // leading blank is kept
      {"Иванов", "10а", 2, 3},   // group case counts too
  };
  for (const Row& row : rows) {
    LearnerRegister persons;
    ASSERT_EQ(persons.SelectPerson(Cp("Иванов"), Cp("10А")), SelectRefusal::None);
    EXPECT_EQ(persons.SelectPerson(Cp(row.name), Cp(row.group)), SelectRefusal::None) << row.name;
    EXPECT_EQ(persons.CurrentId(), row.expectedId) << row.name << "/" << row.group;
    EXPECT_EQ(persons.Persons().size(), row.expectedSize) << row.name << "/" << row.group;
    EXPECT_EQ(persons.CurrentPerson().Name, Cp(row.name));
  }
}

TEST(LearnerRegister, NamesAndGroupsKeepTheirFirstFortyBytes) {
  const std::string longName = Cp(std::string(45, 'a').c_str());
  // Cyrillic letters are one byte each in Windows-1251: 45 letters are cut to 40 bytes.
  std::string longGroup;
  for (int i = 0; i < 45; ++i) longGroup += Cp("Ж");
  LearnerRegister persons;
  persons.SelectPerson(longName, longGroup);
  const Learner& stored = persons.CurrentPerson();
  EXPECT_EQ(stored.Name, std::string(40, 'a'));
  EXPECT_EQ(stored.Group, longGroup.substr(0, 40));

  // Any text with the same first 40 bytes finds the learner.
  persons.ClearCurrent();
  persons.SelectPerson(std::string(40, 'a') + "zzzzzzz", longGroup.substr(0, 41));
  EXPECT_EQ(persons.CurrentId(), 1);
  EXPECT_EQ(persons.Persons().size(), 2u);

  // A 40-byte text is kept whole, and the record's constructor cuts as well.
  const Learner direct(7, std::string(40, 'b'), std::string(41, 'c'), 0, 0, 0, 0);
  EXPECT_EQ(direct.Name.size(), 40u);
  EXPECT_EQ(direct.Group, std::string(40, 'c'));
}

TEST(LearnerRegister, IdsOfRemovedLearnersAreReusedLowestFirst) {
  LearnerRegister persons;
  for (const char* name : {"a", "b", "c", "d"}) persons.SelectPerson(name, "g");
  persons.SelectPerson("b", "g");
  persons.DeleteCurrent();
  persons.SelectPerson("d", "g");
  persons.DeleteCurrent();
  EXPECT_EQ(persons.NextFreeId(), 2);

  persons.SelectPerson("e", "g");
  EXPECT_EQ(persons.CurrentId(), 2);
  persons.SelectPerson("f", "g");
  EXPECT_EQ(persons.CurrentId(), 4);

  // Newcomers are appended; the others keep their order.
  std::string order;
  for (const Learner& person : persons.Persons()) order += person.Name + ",";
  EXPECT_EQ(order, "indi,a,c,e,f,");
}

TEST(LearnerRegister, DeleteCurrentRemovesTheCurrentLearnerOnly) {
  LearnerRegister persons;
  persons.DeleteCurrent();  // nobody current: nothing happens
  EXPECT_EQ(persons.Persons().size(), 1u);

  persons.SelectPerson("a", "g");
  persons.SelectPerson("b", "g");
  persons.ClearCurrent();
  persons.DeleteCurrent();
  EXPECT_EQ(persons.Persons().size(), 3u);

  persons.SelectPerson("a", "g");
  persons.DeleteCurrent();
  EXPECT_FALSE(persons.HasCurrent());
  EXPECT_EQ(persons.CurrentId(), -1);
  ASSERT_EQ(persons.Persons().size(), 2u);
  EXPECT_EQ(persons.Persons()[1].Name, "b");
}

TEST(LearnerRegister, ClearCurrentKeepsTheLearnerRegistered) {
  LearnerRegister persons;
  persons.SelectPerson("a", "g");
  persons.ClearCurrent();
  EXPECT_FALSE(persons.HasCurrent());
  EXPECT_EQ(persons.Persons().size(), 2u);
  persons.SelectPerson("a", "g");
  EXPECT_EQ(persons.CurrentId(), 1);
}

TEST(LearnerRegister, UpdateScoresWritesEitherTheScoreOrTheBlitzCounters) {
  struct Row {
    bool blitz;
    std::uint8_t score, count, answered, right;  // what the record holds afterwards
  } rows[] = {
      {false, 70, 5, 4, 3},  // score written, blitz arguments ignored
      {true, 50, 9, 8, 7},   // blitz counters written, score argument ignored
  };
  for (const Row& row : rows) {
    LearnerRegister persons;
    persons.SelectPerson("a", "g");
    persons.UpdateScores(50, 5, 4, 3, true);
    persons.UpdateScores(50, 0, 0, 0, false);
    persons.UpdateScores(row.blitz ? 99 : 70, 9, 8, 7, row.blitz);
    const Learner& person = persons.CurrentPerson();
    EXPECT_EQ(person.Score, row.score) << row.blitz;
    EXPECT_EQ(person.BlitzCount, row.count) << row.blitz;
    EXPECT_EQ(person.BlitzAnswered, row.answered) << row.blitz;
    EXPECT_EQ(person.BlitzRight, row.right) << row.blitz;
    const BlitzCounters blitz = persons.GetBlitz();
    EXPECT_EQ(blitz.BlitzCount, row.count);
    EXPECT_EQ(blitz.BlitzAnswered, row.answered);
    EXPECT_EQ(blitz.BlitzRight, row.right);
    // The individual learner is untouched.
    EXPECT_EQ(persons.Persons()[0].Score, 0);
    EXPECT_EQ(persons.Persons()[0].BlitzCount, 0);
  }
}

TEST(LearnerRegister, WithoutACurrentLearnerTheIndividualLearnerIsScored) {
  LearnerRegister persons;
  persons.SelectPerson("a", "g");
  persons.ClearCurrent();
  persons.UpdateScores(80, 0, 0, 0, false);
  persons.UpdateScores(0, 10, 6, 5, true);
  const Learner& indi = persons.Persons()[0];
  EXPECT_EQ(indi.Score, 80);
  EXPECT_EQ(indi.BlitzCount, 10);
  EXPECT_EQ(persons.GetBlitz().BlitzAnswered, 6);
  EXPECT_EQ(persons.GetBlitz().BlitzRight, 5);
  const Learner& a = persons.Persons()[1];
  EXPECT_EQ(a.Score, 0);
  EXPECT_EQ(a.BlitzCount, 0);
}

TEST(LearnerRegister, TheTwoHundredFiftySixthLearnerIsRefusedChangingNothing) {
  LearnerRegister persons;
  for (int i = 1; i <= MaxLearnerId; ++i) {
    ASSERT_EQ(persons.SelectPerson("p" + std::to_string(i), "g"), SelectRefusal::None);
    ASSERT_EQ(persons.CurrentId(), i);
  }
  EXPECT_EQ(persons.NextFreeId(), -1);

  EXPECT_EQ(persons.SelectPerson("newcomer", "g"), SelectRefusal::RegisterFull);
  EXPECT_EQ(persons.Persons().size(), 256u);
  EXPECT_EQ(persons.CurrentId(), 255);  // the last one selected stays current

  persons.ClearCurrent();
  EXPECT_EQ(persons.SelectPerson("newcomer", "g"), SelectRefusal::RegisterFull);
  EXPECT_FALSE(persons.HasCurrent());

  // A registered learner can still be selected, and a freed id takes a newcomer again.
  EXPECT_EQ(persons.SelectPerson("p17", "g"), SelectRefusal::None);
  EXPECT_EQ(persons.CurrentId(), 17);
  persons.DeleteCurrent();
  EXPECT_EQ(persons.SelectPerson("newcomer", "g"), SelectRefusal::None);
  EXPECT_EQ(persons.CurrentId(), 17);
}

// A learner registered as "indi"/"indi" is a learner of its own: its scores never reach the
// built-in individual learner, nor the individual's its.
TEST(LearnerRegister, ALearnerNamedLikeTheIndividualKeepsItsOwnScores) {
  LearnerRegister persons;
  ASSERT_EQ(persons.SelectPerson("indi", "indi"), SelectRefusal::None);
  EXPECT_EQ(persons.CurrentId(), 1);
  persons.UpdateScores(90, 0, 0, 0, false);
  persons.UpdateScores(0, 10, 9, 8, true);
  EXPECT_EQ(persons.Persons()[1].Score, 90);
  EXPECT_EQ(persons.GetBlitz().BlitzCount, 10);
  EXPECT_EQ(persons.Persons()[0].Score, 0);
  EXPECT_EQ(persons.Persons()[0].BlitzCount, 0);

  persons.ClearCurrent();
  persons.UpdateScores(40, 0, 0, 0, false);
  EXPECT_EQ(persons.Persons()[0].Score, 40);
  EXPECT_EQ(persons.Persons()[1].Score, 90);

  persons.SelectPerson("indi", "indi");
  persons.DeleteCurrent();
  ASSERT_EQ(persons.Persons().size(), 1u);
  EXPECT_EQ(persons.Persons()[0].Id, -1);
}

// Learners with an empty name never match, so two of them can share name and group; each
// keeps its own score and deleting one removes that one.
TEST(LearnerRegister, LearnersSharingAnEmptyNameStaySeparate) {
  LearnerRegister persons;
  persons.SelectPerson("", "g");
  persons.SelectPerson("", "g");
  ASSERT_EQ(persons.Persons().size(), 3u);
  EXPECT_EQ(persons.CurrentId(), 2);
  persons.UpdateScores(60, 0, 0, 0, false);
  EXPECT_EQ(persons.Persons()[1].Score, 0);
  EXPECT_EQ(persons.Persons()[2].Score, 60);
  persons.DeleteCurrent();
  ASSERT_EQ(persons.Persons().size(), 2u);
  EXPECT_EQ(persons.Persons()[1].Id, 1);
}

}  // namespace
}  // namespace trivek
