// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include "core/2_bank/bank_reader.h"
#include "core/4_program/program_state.h"

namespace trivek {

// The bank as the running program reads it: into its settings and topic table.

using TopicVisitor = std::function<void(int topic, const TopicHeader& header)>;

// Reads the headers: TopicCount and every entry's Offset, then the visitor for each topic.
// Throws MissingBank when the file is absent, CommandError when it cannot be read,
// BankError when the headers break the layout.
void ReadTopicHeaders(ProgramState& program, const TopicVisitor& visitor = {});

// The start-up scan: headers, the whole bank validated, question counts, the blitz entry.
// Throws as ReadTopicHeaders, and BankError (BankProblemsMessage) for a bank that breaks its
// layout or limits. The whole file is read at once: it is small, and validated as a whole.
void ScanBank(ProgramState& program);

// Loads topic t (1..TopicCount) in one read. Throws CommandError ("Cannot open file " and
// BankPath) when the file is absent or cannot be read, BankError when the range or its records
// break the layout (the file may have changed since the scan), std::out_of_range for a t
// outside 1..TopicCount.
TopicBuffer LoadTopic(const ProgramState& program, int t);

}  // namespace trivek
