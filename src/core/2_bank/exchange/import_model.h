// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace trivek {

// Questions as other programs write them (GIFT of a learning platform, Aiken, Moodle XML), read
// without judging them: the import policy decides what a bank can take. Texts are UTF-8, as the
// file had them, markup and all.

enum class TextFormat {
  Auto,      // a platform's default: plain text that may hold HTML
  Html,      // [html], format="html"
  Plain,     // [plain], plain_text, Aiken
  Markdown,  // [markdown]
};

struct ImportedText {
  std::string Utf8;
  TextFormat Format = TextFormat::Auto;
  int Line = 0;
};

struct ImportedAnswer {
  ImportedText Text;
  double Percent = 0;     // the share of the mark: 100 right, 0 wrong, below 0 a penalty
  ImportedText Feedback;  // what the platform shows when this answer is chosen
};

enum class QuestionKind {
  MultipleChoice,
  MissingWord,  // text {answers} text: the text holds "_____" where the answers were
  TrueFalse,
  ShortAnswer,
  Numeric,
  Matching,
  Essay,
  Description,  // text without answers
  Other,        // a type named in KindName
};

struct ImportedQuestion {
  int Line = 0;
  QuestionKind Kind = QuestionKind::MultipleChoice;
  std::string KindName;  // the file's own name of an Other type ("calculated")
  ImportedText Text;
  std::vector<ImportedAnswer> Answers;
  ImportedText Explanation;  // general feedback, shown after any answer
  bool SingleAnswer = true;  // false where the file says several answers may be chosen
  bool HasFiles = false;     // pictures or other files embedded in the question
  bool HasTable = false;     // a table of a word processor's document within the question
  std::string Unreadable;    // why the question could not be read, in Russian; "" when it was
};

// One step through a file: a switch of category, or a question.
struct ImportedEntry {
  bool IsCategory = false;
  int Line = 0;
  std::string CategoryPath;  // as written: "$course$/top/A/B"
  ImportedQuestion Question;
};

// A file with more questions than this is no quiz for a bank of 380; reading stops there, so
// that no file can take the memory of millions of them.
inline constexpr std::size_t MaxImportedEntries = 50000;

struct ImportedFile {
  std::string Format;  // the format it was read in: "GIFT", "Aiken", "Moodle XML"
  std::string Notice;  // what was done to the file as a whole before reading it, in Russian
  std::vector<ImportedEntry> Entries;
  std::string Unreadable;  // why the file as a whole could not be read, in Russian
  int UnreadableLine = 0;
};

}  // namespace trivek
