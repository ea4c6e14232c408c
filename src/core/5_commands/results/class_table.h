// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/1_base/clock.h"
#include "core/3_rules/results_file.h"
#include "core/4_program/program_state.h"

namespace trivek {

// The records of one run's results file, and the file's name for messages.
struct RunResultsFile {
  std::string FileName;
  std::vector<ResultRecord> Records;
};

struct ClassTopic {
  int Number = 0;
  std::string Title;  // the latest title any run gave the topic
  int Questions = 0;  // the most questions any run gave it
};

struct ClassTopicResult {
  std::uint8_t Status = 0;  // TopicStatus
  unsigned Right = 0;
  unsigned Wrong = 0;
};

// One learner as spelled on some machine (name and group byte for byte).
struct ClassRow {
  std::string Name;
  std::string Group;
  std::vector<ClassTopicResult> Topics;  // in the order of ClassTable::Topics
  bool HasBlitz = false;
  unsigned BlitzQuestions = 0;
  unsigned BlitzAnswered = 0;
  unsigned BlitzRight = 0;
  std::uint8_t Score = 0;  // the share right over all topics, as the program scores a learner
  // The other spellings of this learner ("name (group)", comma-separated), when the same name
  // and group differ only in letter case or spaces on another machine; empty otherwise.
  std::string Note;
};

struct ClassTable {
  std::vector<ClassTopic> Topics;  // topics 1..the last any record names
  std::vector<ClassRow> Rows;
};

struct ClassFilter {
  std::optional<std::string> Group;  // Windows-1251; letter case ignored as the program does
  std::optional<DateTime> Since;     // records from that time on
};

enum class ClassOrder { ByName, ByScore };

// Merges the runs into one table: each learner's answers from every run in time order (a
// run's own order kept among equal times), tallied by the program's rules for one learner, so
// the earliest answer to a question counts and the latest blitz does.
ClassTable MergeRuns(const std::vector<RunResultsFile>& runs, const ClassFilter& filter = {});

// The class of the running program's own register and store (every registered learner, in the
// same tally), for the class table without a results folder. Tallies into a copy: the
// program's statuses and counters are left as they are.
ClassTable TableOfProgram(const ProgramState& program, const std::vector<std::string>& titles,
                          const std::optional<std::string>& group);

// By name (then group) in byte order, or by score, best first, then by name.
void SortClassTable(ClassTable& table, ClassOrder order);

// The table as cells, a header row first, Windows-1251: learner, group; for each topic its
// mark and its share right; the blitz's right and answered counts; the score; the note.
// Shares and the score are fractions with two decimals ("0.67"), empty where nothing was
// answered.
std::vector<std::vector<std::string>> ClassTableCells(const ClassTable& table);

}  // namespace trivek
