// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/5_commands/shell/exit_question.h"

#include <gtest/gtest.h>

#include "test_program.h"

namespace trivek {
namespace {

using testing_people::ProgramFixture;

TEST(ExitLosesResults, OnlyWhenSomethingIsRecorded) {
  {
    ProgramFixture f;
    EXPECT_FALSE(ExitLosesResults(f.program)) << "nothing recorded";
    f.persons().SelectPerson("a", "g");  // a registered learner alone is no result
    EXPECT_FALSE(ExitLosesResults(f.program)) << "a learner without answers";
  }
  {
    ProgramFixture f;
    f.answers().Add(-1, 1, 1, 101);
    EXPECT_TRUE(ExitLosesResults(f.program)) << "one answer of the individual learner";
    f.answers().DeleteAnswers(-1, 0);
    EXPECT_FALSE(ExitLosesResults(f.program)) << "answers cleared";
  }
  {
    ProgramFixture f;
    f.persons().SelectPerson("a", "g");
    f.persons().UpdateScores(0, 10, 1, 0, true);
    EXPECT_TRUE(ExitLosesResults(f.program)) << "a blitz quiz answered";
  }
  {
    ProgramFixture f;
    f.program.Persons.reset();  // the main window is closing: the register is gone
    f.program.Answers.reset();
    EXPECT_FALSE(ExitLosesResults(f.program));
  }
}

// With the registered learners' results in the results folder, only the individual learner's
// are lost at the end.
TEST(ExitLosesIndividualResults, OnlyTheIndividualLearnersCount) {
  ProgramFixture f;
  f.persons().SelectPerson("a", "g");
  f.answers().Add(f.persons().CurrentId(), 1, 1, 1);
  f.persons().UpdateScores(0, 10, 3, 2, true);
  EXPECT_TRUE(ExitLosesResults(f.program));
  EXPECT_FALSE(ExitLosesIndividualResults(f.program)) << "a registered learner's answers";
  f.answers().Add(IndividualId, 2, 1, 3);
  EXPECT_TRUE(ExitLosesIndividualResults(f.program)) << "an answer of the individual learner";

  ProgramFixture blitz;
  blitz.persons().UpdateScores(0, 10, 1, 1, true);  // no current learner: the individual one
  EXPECT_TRUE(ExitLosesIndividualResults(blitz.program)) << "the individual learner's blitz";
  blitz.program.Persons.reset();
  blitz.program.Answers.reset();
  EXPECT_FALSE(ExitLosesIndividualResults(blitz.program));
}

}  // namespace
}  // namespace trivek
