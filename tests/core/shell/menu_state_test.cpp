// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/4_program/menu_state.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace trivek {
namespace {

// Shorthand for a state: on/off of Users, Textbook, Control, Questions, Clear.
TMenuState Menu(bool users, bool book, bool control, bool questions, bool clear) {
  return TMenuState{users, book, control, questions, clear};
}

const TMenuState AllOn = Menu(true, true, true, true, true);
const TMenuState AllOff = Menu(false, false, false, false, false);

struct TMenuCase {
  std::string Name;
  TMenuState Before;
  TMenuEvent Event;
  TMenuConditions Conditions;
  TMenuState After;
};

void PrintTo(const TMenuCase& c, std::ostream* out) {
  *out << c.Name;
}

TMenuConditions Individual(bool saveChanges) {
  TMenuConditions c;
  c.Mode = LearnerMode::Individual;
  c.SaveChanges = saveChanges;
  return c;
}

// Saving changes too, so only the mode keeps Users on at creation.
TMenuConditions Group() {
  TMenuConditions c;
  c.Mode = LearnerMode::Group;
  c.SaveChanges = true;
  return c;
}

TMenuConditions Chosen(LearnerMode mode, bool hasCurrent) {
  TMenuConditions c;
  c.ChosenMode = mode;
  c.HasCurrent = hasCurrent;
  return c;
}

TMenuConditions Lost(bool lostCurrent) {
  TMenuConditions c;
  c.LostCurrent = lostCurrent;
  return c;
}

class MenuStateTest : public ::testing::TestWithParam<TMenuCase> {};

TEST_P(MenuStateTest, EventSwitchesItsRows) {
  const TMenuCase& c = GetParam();
  TMenuState menu = c.Before;
  ApplyMenuEvent(menu, c.Event, c.Conditions);
  EXPECT_EQ(menu.Users, c.After.Users);
  EXPECT_EQ(menu.Textbook, c.After.Textbook);
  EXPECT_EQ(menu.Control, c.After.Control);
  EXPECT_EQ(menu.Questions, c.After.Questions);
  EXPECT_EQ(menu.Clear, c.After.Clear);
}

using E = TMenuEvent;

INSTANTIATE_TEST_SUITE_P(
    Table, MenuStateTest,
    ::testing::Values(
        TMenuCase{"CreatedIndividualSavingDisablesUsers", AllOn, E::MainWindowCreated,
                  Individual(true), Menu(false, true, true, true, true)},
        TMenuCase{"CreatedWithoutSavingKeepsUsers", AllOn, E::MainWindowCreated, Individual(false),
                  AllOn},
        TMenuCase{"CreatedInGroupModeKeepsUsers", AllOn, E::MainWindowCreated, Group(), AllOn},
        TMenuCase{"ShownInGroupMode", AllOn, E::MainWindowShown, Group(),
                  Menu(true, false, false, true, true)},
        TMenuCase{"ShownInGroupModeEnablesQuestionsAndClear", AllOff, E::MainWindowShown, Group(),
                  Menu(false, false, false, true, true)},
        TMenuCase{"ShownInIndividualModeChangesNothing", AllOff, E::MainWindowShown,
                  Individual(true), AllOff},
        TMenuCase{"IndividualConfirmed", AllOff, E::OptionsConfirmed,
                  Chosen(LearnerMode::Individual, false), Menu(false, true, true, true, true)},
        TMenuCase{"IndividualConfirmedWithCurrent", Menu(true, false, false, false, false),
                  E::OptionsConfirmed, Chosen(LearnerMode::Individual, true),
                  Menu(false, true, true, true, true)},
        TMenuCase{"GroupConfirmedWithNobody", Menu(false, true, true, true, true),
                  E::OptionsConfirmed, Chosen(LearnerMode::Group, false),
                  Menu(true, false, false, true, true)},
        TMenuCase{"GroupConfirmedWithCurrentKeepsBook", Menu(false, true, true, false, false),
                  E::OptionsConfirmed, Chosen(LearnerMode::Group, true),
                  Menu(true, true, true, false, false)},
        TMenuCase{"TeacherChoseInGroupMode", AllOff, E::TeacherChoseLearner, Group(),
                  Menu(false, true, true, false, false)},
        TMenuCase{"TeacherChoseOutsideGroupModeChangesNothing", AllOn, E::TeacherChoseLearner,
                  Individual(true), AllOn},
        TMenuCase{"RegistrationAccepted", AllOff, E::RegistrationAccepted, TMenuConditions{},
                  Menu(false, true, true, true, true)},
        TMenuCase{"DeletionLostCurrent", AllOn, E::DeletionFlowEnded, Lost(true),
                  Menu(true, false, false, true, true)},
        TMenuCase{"DeletionKeptCurrent", AllOn, E::DeletionFlowEnded, Lost(false), AllOn}),
    [](const ::testing::TestParamInfo<TMenuCase>& row) { return row.param.Name; });

// The default settings give the start-up menu: Users off, the rest on.
TEST(MenuStateStartUp, DefaultSettingsLeaveOnlyUsersOff) {
  TMenuState menu;
  ApplyMenuEvent(menu, E::MainWindowCreated, Individual(true));
  ApplyMenuEvent(menu, E::MainWindowShown, Individual(true));
  EXPECT_EQ(menu, Menu(false, true, true, true, true));
}

}  // namespace
}  // namespace trivek
