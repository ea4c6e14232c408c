// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace trivek {

// The course as its authors write it: topics of multiple-choice questions. Texts are
// Windows-1251, as in the bank; each remembers the source line it came from, so that the
// limits of a bank can be reported where the author can fix them.
struct SourceText {
  std::string Text;
  int Line = 0;  // 1-based; 0 when the text did not come from a source file
};

struct CourseQuestion {
  int Line = 0;  // the question's first line
  SourceText Text;
  std::vector<SourceText> Right;  // a sound question has exactly one
  std::vector<SourceText> Wrong;  // and exactly three
  SourceText Explanation;         // the extended answer; may be empty
};

struct CourseTopic {
  SourceText Title;
  std::vector<CourseQuestion> Questions;
  int RejectedQuestions = 0;  // questions of the source left out for their mistakes
};

struct GiftCourse {
  std::vector<CourseTopic> Topics;
};

// One mistake in a course source, or one limit of a bank it breaks. What is plain ASCII.
struct SourceProblem {
  int Line = 0;
  std::string What;
};

// Parses the multiple-choice subset of GIFT (UTF-8): "//" comment lines, "$CATEGORY: title"
// lines that start topics, questions separated by blank lines, each an optional "::name::",
// the text and then braces with "=right" and "~wrong" alternatives and an optional
// "####explanation" last, which runs to the closing brace (= ~ # are plain text in it). The
// lines of one question are joined by a single blank. The escapes \~ \= \# \{ \} \: \\ stand
// for the character, \n for a line break. Syntax errors and characters Windows-1251 cannot hold
// go to `problems`, as do the platforms' GIFT features the subset has not (weights, per-answer
// feedback, format markers and HTML, other question types), each with what to write instead. A
// file that is not UTF-8 as a whole gets one problem that says what it looks like. Line ends
// may be CR LF, LF or CR. The limits of a bank are left to the bank writer.
GiftCourse ParseGift(std::string_view utf8, std::vector<SourceProblem>& problems);

// ParseGift of what WriteGift wrote, which is UTF-8 by its making: the same result without the
// look at the encoding of the text as a whole.
GiftCourse ParseWrittenGift(std::string_view utf8, std::vector<SourceProblem>& problems);

// Writes a course as GIFT (UTF-8) that ParseGift reads back to the same texts. Leading and
// trailing blanks of a text are not kept: the parser trims them.
std::string WriteGift(const GiftCourse& course);

// The parts WriteGift writes: a topic's "$CATEGORY:" line, and a question from its text to its
// closing brace.
std::string WriteGiftCategory(const SourceText& title);
std::string WriteGiftQuestion(const CourseQuestion& question);

}  // namespace trivek
