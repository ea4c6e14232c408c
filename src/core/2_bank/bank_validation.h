// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/2_bank/bank_reader.h"

namespace trivek {

// A bank's bytes checked against its layout and limits: what is wrong, and where.

// One break of the bank's layout or limits. Topic and Question are 1-based, 0 when the problem
// is not inside one; Offset is the byte offset in the file.
struct BankProblem {
  int Topic = 0;
  int Question = 0;
  std::int64_t Offset = 0;
  std::string What;  // Windows-1251, Russian
};

// The number of whole question records of each topic, entries 1..count (entry 0 unused).
using RecordCounts = std::array<int, MaxTopics + 1>;

// Every problem of a whole bank file's bytes; empty for a sound bank. The program and the
// course tool use this one routine. With `counts`, the records of every topic checked go there
// too, so that a reader of a sound bank need not walk it again.
std::vector<BankProblem> ValidateBank(std::span<const std::uint8_t> bank,
                                      RecordCounts* counts = nullptr);

// The parts of ValidateBank, for readers that hold only part of the file. ValidateHeaders takes
// the file's first bytes (at least its headers, or the whole file when it is shorter) and the
// file's size; it returns true when the count and every offset can be trusted. ValidateTopic
// checks one topic's range (its bytes, found at `fileOffset` in the file) and returns the number
// of whole question records in it.
bool ValidateHeaders(std::span<const std::uint8_t> head, std::int64_t fileSize,
                     std::vector<BankProblem>& problems);
int ValidateTopic(std::span<const std::uint8_t> data, std::int64_t fileOffset, int topic,
                  std::vector<BankProblem>& problems);

// The one-line message of a problem: what is wrong and where (Windows-1251).
std::string DescribeProblem(const BankProblem& problem);

// The text of the BankError for a damaged bank: a heading and the first problems, one a line.
std::string BankProblemsMessage(const std::vector<BankProblem>& problems);

// Start and size of topic t (1..count) of a bank whose headers ValidateHeaders accepted.
struct TopicRange {
  std::int64_t Start = 0;
  std::int64_t Size = 0;
};
TopicRange TopicRangeOf(std::span<const std::uint8_t> bank, int t);

// Throws BankError (BankProblemsMessage) when there is any problem.
void ThrowIfProblems(const std::vector<BankProblem>& problems);

}  // namespace trivek
