// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/4_program/program_state.h"

namespace trivek {

// Status of a topic (and of the blitz entry) for the current learner, kept in TopicEntry.
enum TopicStatus : std::uint8_t {
  tsEmpty = 0,        // no answer recorded
  tsTrainerOpen = 1,  // answers recorded, none in the final control, not every question
  tsTrainerDone = 2,  // answers recorded, none in the final control, every question
  tsControlOpen = 3,  // at least one answer in the final control, not every question
  tsControlDone = 4,  // at least one answer in the final control, every question
};

// The list form heads a chooser line (8, 7 or 6 characters); the grid form follows a topic
// number in the results grids (always 4 characters).
enum class MarkStyle { List, Grid };

// The mark of a status value; letters are the Latin T and K.
std::string StatusMark(std::uint8_t status, MarkStyle form);

// The mark of entry t (1..20) of the program's topic table.
std::string TopicMark(const ProgramState& program, int t, MarkStyle form);

// Outcome of one question as the tally reports it.
inline constexpr int OutcomeRight = 1;
inline constexpr int OutcomeWrong = 0;
inline constexpr int OutcomeNone = -1;

// Receives (topic, question 1..n, outcome) for each question of a tallied topic.
using OutcomeSink = std::function<void(int topic, int question, int outcome)>;

// Tallies entry t (a topic 1..TopicCount, or the blitz entry TopicCount + 1) for the current
// learner into program.Tally. Adds to TallyRight and TallyWrong, which the caller zeroes
// first. store writes the entry's Status; fill adds a topic (never the blitz) to the totals;
// with both, each question's outcome goes to the sink (when one is given).
void TallyTopic(ProgramState& program, int t, bool store, bool fill, const OutcomeSink& sink = {});

// The topic chooser's lines, Windows-1251: for each topic its list mark and title; in the
// final control a blitz line follows. With fill the statuses are tallied afresh; without it
// the titles are only refreshed and no line is made. The titles are RefreshTopicTitles',
// and it throws as that does.
std::vector<std::string> ListTopics(ProgramState& program, bool fill);

}  // namespace trivek
