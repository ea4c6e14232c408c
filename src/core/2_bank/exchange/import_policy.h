// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/2_bank/exchange/import_model.h"
#include "core/2_bank/gift.h"

namespace trivek {

// What import does with what other programs write: which questions a bank can take, what is
// changed on the way and why, and how they fall into topics within the bank's limits.

struct ImportOptions {
  std::string DefaultTopic;  // UTF-8: the topic of questions outside any category
  bool Split = false;        // topics over the limit go on as "Title (2)", "Title (3)"
};

struct ImportNote {
  int Line = 0;
  std::string What;    // UTF-8, for the report
  std::string Reason;  // the summary's name of why a question was left out; "" for a change
};

// One place of the output: comments, then a question unless it was left out.
struct ImportItem {
  std::vector<std::string> Comments;  // UTF-8, one line each
  bool HasQuestion = false;
  CourseQuestion Question;  // Windows-1251, as the bank will hold it
};

struct ImportTopic {
  SourceText Title;  // Windows-1251
  std::vector<ImportItem> Items;
};

struct ImportResult {
  std::vector<ImportTopic> Topics;        // each with at least one question
  std::vector<ImportItem> LeftOverItems;  // comments of topics that got no question
  std::vector<ImportNote> Notes;          // in the order of their lines
  int Read = 0;                           // questions in the file
  int Imported = 0;
  std::vector<std::pair<std::string, int>> Skipped;  // reason and count, largest first
  std::string Unreadable;                            // the file as a whole could not be read
  int UnreadableLine = 0;
};

ImportResult ApplyImportPolicy(const ImportedFile& file, const ImportOptions& options);

// "импортировано 37 вопросов из 118 в 6 темах; пропущено 81: 41 — не 4 альтернативы, ...".
std::string ImportSummary(const ImportResult& result);

}  // namespace trivek
