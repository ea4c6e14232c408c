// SPDX-License-Identifier: GPL-3.0-or-later
// trivek-results: merges the results files that the classroom's machines left in the results
// folder into one class table, prints a summary and saves the table as XLSX or CSV.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/1_base/cp1251.h"
#include "core/1_base/score.h"
#include "core/3_rules/results_file.h"
#include "core/5_commands/results/class_table.h"
#include "spreadsheet/spreadsheet.h"

namespace {

using namespace trivek;
namespace fs = std::filesystem;

constexpr int ExitOk = 0;
constexpr int ExitNothingRead = 1;
constexpr int ExitUsage = 2;
// Far more than a term of a class writes; a bigger file is not one of ours.
constexpr std::uintmax_t LargestFile = 64u << 20;

constexpr const char* Usage =
    "Usage: trivek-results FOLDER... [-o class.xlsx|class.csv] [--group G] [--since DATE]\n"
    "Merges every results file in the folders (or the files named) into one class table.\n"
    "  -o FILE       save the table; .xlsx for a spreadsheet, any other name for CSV\n"
    "  --group G     only the learners of group G (letter case ignored)\n"
    "  --since DATE  only results from DATE on (YYYY-MM-DD or \"YYYY-MM-DD HH:MM:SS\")\n"
    "Exit status: 0 done, 1 no file could be read or the table not saved, 2 usage.\n";

struct Options {
  std::vector<std::string> Inputs;
  std::string Output;
  ClassFilter Filter;
};

int UsageError(const std::string& message) {
  std::cerr << "trivek-results: " << message << "\n" << Usage;
  return ExitUsage;
}

bool ParseSince(const std::string& text, DateTime& since) {
  if (text.size() == 10) return ParseDateTime((text + " 00:00:00").c_str(), since);
  return text.size() == 19 && ParseDateTime(text.c_str(), since);
}

// The files to read: the files named, and every file of the folders named, by name, except the
// hidden ones (a run's file while it is being written).
std::vector<fs::path> FilesOf(const std::vector<std::string>& inputs, int& problems) {
  std::vector<fs::path> files;
  for (const std::string& input : inputs) {
    std::error_code code;
    const fs::path path(input);
    if (fs::is_directory(path, code)) {
      std::vector<fs::path> found;
      for (fs::directory_iterator it(path, code), end; !code && it != end; it.increment(code)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        std::error_code kind;
        if (it->is_regular_file(kind)) found.push_back(it->path());
      }
      if (code) {
        std::cerr << input << ": cannot list the folder: " << code.message() << "\n";
        ++problems;
      }
      std::sort(found.begin(), found.end());
      files.insert(files.end(), found.begin(), found.end());
    } else if (fs::exists(path, code)) {
      files.push_back(path);
    } else {
      std::cerr << input << ": no such file or folder\n";
      ++problems;
    }
  }
  return files;
}

bool ReadRun(const fs::path& path, RunResultsFile& run, std::string& reason) {
  std::error_code code;
  const std::uintmax_t size = fs::file_size(path, code);
  if (code) {
    reason = code.message();
    return false;
  }
  if (size > LargestFile) {
    reason = "too large for a results file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in && !in.eof()) {
    reason = std::strerror(errno);
    return false;
  }
  try {
    run.FileName = path.string();
    run.Records = ReadResultsFile(text.str());
  } catch (const ResultsFileError& error) {
    reason = "line " + std::to_string(error.Line) + ": " + error.what();
    return false;
  }
  return true;
}

void PrintSummary(const ClassTable& table, std::size_t filesRead, std::size_t records) {
  std::cout << "Read " << filesRead << (filesRead == 1 ? " file, " : " files, ") << records
            << (records == 1 ? " result; " : " results; ") << table.Rows.size()
            << (table.Rows.size() == 1 ? " learner" : " learners") << ", " << table.Topics.size()
            << (table.Topics.size() == 1 ? " topic.\n" : " topics.\n");
  for (const ClassRow& row : table.Rows) {
    unsigned right = 0, wrong = 0, started = 0;
    for (const ClassTopicResult& topic : row.Topics) {
      right += topic.Right;
      wrong += topic.Wrong;
      if (topic.Right + topic.Wrong > 0) ++started;
    }
    std::cout << Cp1251ToUtf8(row.Name) << " (" << Cp1251ToUtf8(row.Group) << "): score "
              << FractionText(row.Score) << ", " << right << " right, " << wrong << " wrong in "
              << started << (started == 1 ? " topic" : " topics");
    if (row.HasBlitz) {
      std::cout << ", blitz " << row.BlitzRight << " of " << row.BlitzAnswered;
    }
    std::cout << "\n";
    if (!row.Note.empty()) {
      std::cout << "  note: also written as " << Cp1251ToUtf8(row.Note) << "\n";
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "-h" || arg == "--help") {
      std::cout << Usage;
      return ExitOk;
    } else if (arg == "-o") {
      if (!hasValue) return UsageError("-o needs a file name");
      options.Output = argv[++i];
    } else if (arg == "--group") {
      if (!hasValue) return UsageError("--group needs a group");
      std::size_t bad = std::string::npos;
      options.Filter.Group = Utf8ToCp1251(argv[++i], &bad);
      if (bad != std::string::npos) return UsageError("the group is not a name the program holds");
    } else if (arg == "--since") {
      DateTime since{};
      if (!hasValue || !ParseSince(argv[++i], since)) {
        return UsageError("--since needs a date YYYY-MM-DD or \"YYYY-MM-DD HH:MM:SS\"");
      }
      options.Filter.Since = since;
    } else if (arg.size() > 1 && arg[0] == '-') {
      return UsageError("unknown option " + arg);
    } else {
      options.Inputs.push_back(arg);
    }
  }
  if (options.Inputs.empty()) return UsageError("name at least one results folder");

  int problems = 0;
  std::vector<RunResultsFile> runs;
  std::size_t records = 0;
  for (const fs::path& file : FilesOf(options.Inputs, problems)) {
    RunResultsFile run;
    std::string reason;
    if (!ReadRun(file, run, reason)) {
      std::cerr << file.string() << ": refused: " << reason << "\n";
      ++problems;
      continue;
    }
    records += run.Records.size();
    runs.push_back(std::move(run));
  }
  if (runs.empty()) {
    std::cerr << "trivek-results: no results file could be read\n";
    return ExitNothingRead;
  }

  const ClassTable table = MergeRuns(runs, options.Filter);
  PrintSummary(table, runs.size(), records);
  if (problems > 0) {
    std::cout << problems << (problems == 1 ? " file" : " files") << " could not be read.\n";
  }

  if (!options.Output.empty()) {
    SpreadsheetCells cells;
    for (const auto& row : ClassTableCells(table)) {
      std::vector<std::string>& out = cells.emplace_back();
      for (const std::string& cell : row) out.push_back(Cp1251ToUtf8(cell));
    }
    std::string error;
    if (!SaveSpreadsheet(options.Output, FormatOfFileName(options.Output), "Результаты группы",
                         cells, error)) {
      std::cerr << options.Output << ": not saved: " << error << "\n";
      return ExitNothingRead;
    }
    std::cout << "Saved " << options.Output << "\n";
  }
  return ExitOk;
}
