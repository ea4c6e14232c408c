// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/2_bank/gift.h"

namespace trivek {

// A question's text as the bank keeps it: with its "N. " prefix (N its ordinal within the
// topic), unless it already begins with exactly that.
std::string NumberedQuestionText(std::string_view text, int ordinal);

// The bytes a question's record takes in the bank as question `ordinal` of its topic: its
// numbered text, the alternatives and the explanation, each with its zero.
std::size_t BankRecordSize(const CourseQuestion& question, int ordinal);

// Whether a Windows-1251 alternative says nothing a learner could choose by: it has no letter,
// digit or sign, only blanks and punctuation (".", "…", "-", "?"), as platforms write
// placeholders for recorded sounds.
bool SaysNothing(std::string_view cp1251);

// The first alternative of a question (right first, then the wrong ones) whose text stands
// already before it, or nullptr: four alternatives of which two are the same leave a choice of
// three.
const SourceText* RepeatedAlternative(const CourseQuestion& question);

// The bank bytes of a course: the topic headers, then the topics' question records, the right
// answer first, every text scrambled. Returns false, leaving `bank` empty, when the course breaks
// a limit of a bank, with every limit it breaks at the source line to fix.
bool WriteBank(const GiftCourse& course, std::vector<std::uint8_t>& bank,
               std::vector<SourceProblem>& problems);

// The bank of a GIFT source, with every problem of the source in one pass: its mistakes and
// the limits its sound part breaks, in the order of their lines. False, `bank` empty, when there
// is any.
bool BuildBankFromGift(std::string_view utf8, std::vector<std::uint8_t>& bank,
                       std::vector<SourceProblem>& problems);

// The course a sound bank holds (ValidateBank found nothing), with every text whole as stored:
// question texts keep their prefix, alternatives are not cut. Source lines are 0.
GiftCourse CourseFromBank(std::span<const std::uint8_t> bank);

}  // namespace trivek
