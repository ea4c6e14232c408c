// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/4_program/menu_state.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace trivek {
namespace {

// Shorthand for a state: on/off of Users, Textbook, Control, Questions, Clear.
MenuState Menu(bool users, bool book, bool control, bool questions, bool clear) {
  return MenuState{users, book, control, questions, clear};
}

const MenuState AllOn = Menu(true, true, true, true, true);
const MenuState AllOff = Menu(false, false, false, false, false);

struct MenuCase {
  std::string Name;
  MenuState Before;
  MenuEvent Event;
  MenuConditions Conditions;
  MenuState After;
};

void PrintTo(const MenuCase& c, std::ostream* out) {
  *out << c.Name;
}

MenuConditions Individual(bool saveChanges) {
  MenuConditions c;
  c.Mode = LearnerMode::Individual;
  c.SaveChanges = saveChanges;
  return c;
}

// Saving changes too, so only the mode keeps Users on at creation.
MenuConditions Group() {
  MenuConditions c;
  c.Mode = LearnerMode::Group;
  c.SaveChanges = true;
  return c;
}

MenuConditions Chosen(LearnerMode mode, bool hasCurrent) {
  MenuConditions c;
  c.ChosenMode = mode;
  c.HasCurrent = hasCurrent;
  return c;
}

MenuConditions Lost(bool lostCurrent) {
  MenuConditions c;
  c.LostCurrent = lostCurrent;
  return c;
}

class MenuStateTest : public ::testing::TestWithParam<MenuCase> {};

TEST_P(MenuStateTest, EventSwitchesItsRows) {
  const MenuCase& c = GetParam();
  MenuState menu = c.Before;
  ApplyMenuEvent(menu, c.Event, c.Conditions);
  EXPECT_EQ(menu.Users, c.After.Users);
  EXPECT_EQ(menu.Textbook, c.After.Textbook);
  EXPECT_EQ(menu.Control, c.After.Control);
  EXPECT_EQ(menu.Questions, c.After.Questions);
  EXPECT_EQ(menu.Clear, c.After.Clear);
}

using E = MenuEvent;

INSTANTIATE_TEST_SUITE_P(
    Table, MenuStateTest,
    ::testing::Values(
        MenuCase{"CreatedIndividualSavingDisablesUsers", AllOn, E::MainWindowCreated,
                 Individual(true), Menu(false, true, true, true, true)},
        MenuCase{"CreatedWithoutSavingKeepsUsers", AllOn, E::MainWindowCreated, Individual(false),
                 AllOn},
        MenuCase{"CreatedInGroupModeKeepsUsers", AllOn, E::MainWindowCreated, Group(), AllOn},
        MenuCase{"ShownInGroupMode", AllOn, E::MainWindowShown, Group(),
                 Menu(true, false, false, true, true)},
        MenuCase{"ShownInGroupModeEnablesQuestionsAndClear", AllOff, E::MainWindowShown, Group(),
                 Menu(false, false, false, true, true)},
        MenuCase{"ShownInIndividualModeChangesNothing", AllOff, E::MainWindowShown,
                 Individual(true), AllOff},
        MenuCase{"IndividualConfirmed", AllOff, E::OptionsConfirmed,
                 Chosen(LearnerMode::Individual, false), Menu(false, true, true, true, true)},
        MenuCase{"IndividualConfirmedWithCurrent", Menu(true, false, false, false, false),
                 E::OptionsConfirmed, Chosen(LearnerMode::Individual, true),
                 Menu(false, true, true, true, true)},
        MenuCase{"GroupConfirmedWithNobody", Menu(false, true, true, true, true),
                 E::OptionsConfirmed, Chosen(LearnerMode::Group, false),
                 Menu(true, false, false, true, true)},
        MenuCase{"GroupConfirmedWithCurrentKeepsBook", Menu(false, true, true, false, false),
                 E::OptionsConfirmed, Chosen(LearnerMode::Group, true),
                 Menu(true, true, true, false, false)},
        MenuCase{"TeacherChoseInGroupMode", AllOff, E::TeacherChoseLearner, Group(),
                 Menu(false, true, true, false, false)},
        MenuCase{"TeacherChoseOutsideGroupModeChangesNothing", AllOn, E::TeacherChoseLearner,
                 Individual(true), AllOn},
        MenuCase{"RegistrationAccepted", AllOff, E::RegistrationAccepted, MenuConditions{},
                 Menu(false, true, true, true, true)},
        MenuCase{"DeletionLostCurrent", AllOn, E::DeletionFlowEnded, Lost(true),
                 Menu(true, false, false, true, true)},
        MenuCase{"DeletionKeptCurrent", AllOn, E::DeletionFlowEnded, Lost(false), AllOn}),
    [](const ::testing::TestParamInfo<MenuCase>& row) { return row.param.Name; });

// The default settings give the start-up menu: Users off, the rest on.
TEST(ClassResultsItem, OnInTheGroupModeOnly) {
  EXPECT_TRUE(ClassResultsEnabled(LearnerMode::Group));
  EXPECT_FALSE(ClassResultsEnabled(LearnerMode::Individual));
}

TEST(MenuStateStartUp, DefaultSettingsLeaveOnlyUsersOff) {
  MenuState menu;
  ApplyMenuEvent(menu, E::MainWindowCreated, Individual(true));
  ApplyMenuEvent(menu, E::MainWindowShown, Individual(true));
  EXPECT_EQ(menu, Menu(false, true, true, true, true));
}

}  // namespace
}  // namespace trivek
