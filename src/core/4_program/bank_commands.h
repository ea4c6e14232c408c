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

// The topic titles as a refresh shows them, Windows-1251, one a topic: the headers read again
// (as ReadTopicHeaders, and throwing as it does) unless the program's bank watch says the file
// has not changed since the last read. Without a watch, read every time.
const std::vector<std::string>& RefreshTopicTitles(ProgramState& program);

// The start-up scan: headers, the whole bank validated, question counts, the blitz entry.
// Throws as ReadTopicHeaders, and BankError (BankProblemsMessage) for a bank that breaks its
// layout or limits. The whole file is read at once: it is small, and validated as a whole.
void ScanBank(ProgramState& program);

// Loads topic t (1..TopicCount) in one read. When the bank watch gave no notice but the file is
// no longer the one the headers were read from, the headers are read again first and the watch
// is not trusted from then on. Throws CommandError ("Cannot open file " and
// BankPath) when the file is absent or cannot be read, BankError when the range or its records
// break the layout (the file may have changed since the scan), std::out_of_range for a t
// outside 1..TopicCount.
TopicBuffer LoadTopic(ProgramState& program, int t);

}  // namespace trivek
