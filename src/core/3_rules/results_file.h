// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/1_base/clock.h"

namespace trivek {

// The results file a run keeps in the class's results folder: CSV (RFC 4180, UTF-8, CR LF),
// versioned by its first line.
//   trivek-results,1
//   learner,group,time,mode,topic,title,questions,question,result
// then one record per result. mode is "trainer" or "control" for the answer to one question
// of a topic: topic 1..20, title, questions (how many the topic has), question 1..questions,
// result 1 right or 0 wrong. mode "blitz" is a learner's blitz: topic 0, title, questions the
// blitz size, question how many were answered, result how many of those were right.
inline constexpr std::string_view ResultsFormatName = "trivek-results";
inline constexpr int ResultsFormatVersion = 1;

enum class ResultKind { Trainer, Control, Blitz };

// One record; texts are Windows-1251 like every text of the core.
struct ResultRecord {
  std::string Name;
  std::string Group;
  DateTime Time{};
  ResultKind Kind = ResultKind::Trainer;
  int Topic = 0;
  std::string TopicTitle;
  int Questions = 0;
  int Question = 0;
  int Result = 0;

  bool operator==(const ResultRecord&) const = default;
};

// A results file that is not one, is of another version, or is damaged: what() names the
// reason, Line the line (1-based) where it shows.
struct ResultsFileError : std::runtime_error {
  ResultsFileError(std::size_t line, const std::string& reason)
      : std::runtime_error(reason), Line(line) {}
  std::size_t Line;
};

std::string WriteResultsFile(const std::vector<ResultRecord>& records);

// Reads a whole results file, or throws ResultsFileError: never a part of one.
std::vector<ResultRecord> ReadResultsFile(std::string_view text);

// "YYYY-MM-DD HH:MM:SS".
std::string DateTimeText(DateTime time);

}  // namespace trivek
