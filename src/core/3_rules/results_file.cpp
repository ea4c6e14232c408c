// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/3_rules/results_file.h"

#include <array>
#include <charconv>
#include <cstdio>

#include "core/1_base/cp1251.h"
#include "core/1_base/csv.h"
#include "core/3_rules/learner_register.h"

namespace trivek {

namespace {

constexpr std::array<std::string_view, 9> ColumnNames = {
    "learner", "group", "time", "mode", "topic", "title", "questions", "question", "result"};
constexpr int LastTopic = 20;
constexpr int MostQuestions = 255;
// A topic title longer than any bank holds is damage, not a title.
constexpr std::size_t TitleBytes = 255;

const char* KindName(ResultKind kind) {
  switch (kind) {
    case ResultKind::Trainer:
      return "trainer";
    case ResultKind::Control:
      return "control";
    case ResultKind::Blitz:
      return "blitz";
  }
  return "";
}

// A whole decimal number in [low, high], digits only.
bool ParseNumber(const std::string& text, int low, int high, int& out) {
  if (text.empty() || text.size() > 6) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  if (value < low || value > high) return false;
  out = value;
  return true;
}

std::string Cp1251Field(const std::string& utf8, std::size_t line, const char* what,
                        std::size_t limit) {
  std::size_t bad = std::string::npos;
  std::string text = Utf8ToCp1251(utf8, &bad);
  if (bad != std::string::npos) {
    throw ResultsFileError(line,
                           std::string("the ") + what + " is not UTF-8 text the program can hold");
  }
  if (text.size() > limit)
    throw ResultsFileError(line, std::string("the ") + what + " is too long");
  return text;
}

ResultRecord ReadRecord(const CsvRecordText& csv) {
  const std::size_t line = csv.Line;
  const auto& f = csv.Fields;
  if (f.size() != ColumnNames.size()) {
    throw ResultsFileError(line, "a record has " + std::to_string(f.size()) + " fields, not " +
                                     std::to_string(ColumnNames.size()));
  }
  ResultRecord r;
  r.Name = Cp1251Field(f[0], line, "learner name", NameLimit);
  r.Group = Cp1251Field(f[1], line, "group", NameLimit);
  if (r.Name.empty()) throw ResultsFileError(line, "the learner name is empty");
  if (f[2].size() != 19 || !ParseDateTime(f[2].c_str(), r.Time)) {
    throw ResultsFileError(line, "the time is not of the form YYYY-MM-DD HH:MM:SS");
  }
  if (f[3] == "trainer") {
    r.Kind = ResultKind::Trainer;
  } else if (f[3] == "control") {
    r.Kind = ResultKind::Control;
  } else if (f[3] == "blitz") {
    r.Kind = ResultKind::Blitz;
  } else {
    throw ResultsFileError(line, "the mode is not trainer, control or blitz");
  }
  const bool blitz = r.Kind == ResultKind::Blitz;
  if (!ParseNumber(f[4], blitz ? 0 : 1, blitz ? 0 : LastTopic, r.Topic)) {
    throw ResultsFileError(
        line, blitz ? "a blitz record's topic is not 0" : "the topic is not a number 1..20");
  }
  r.TopicTitle = Cp1251Field(f[5], line, "topic title", TitleBytes);
  if (!ParseNumber(f[6], blitz ? 0 : 1, MostQuestions, r.Questions)) {
    throw ResultsFileError(line, "the question count is out of range");
  }
  if (!ParseNumber(f[7], blitz ? 0 : 1, r.Questions, r.Question)) {
    throw ResultsFileError(line, blitz ? "the blitz's answered count is out of range"
                                       : "the question number is out of range");
  }
  if (!ParseNumber(f[8], 0, blitz ? r.Question : 1, r.Result)) {
    throw ResultsFileError(
        line, blitz ? "the blitz's right count is out of range" : "the result is not 1 or 0");
  }
  return r;
}

}  // namespace

std::string DateTimeText(DateTime time) {
  const auto days = std::chrono::floor<std::chrono::days>(time);
  const std::chrono::year_month_day date{days};
  const std::chrono::hh_mm_ss clock{std::chrono::floor<std::chrono::seconds>(time - days)};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()));
  return text;
}

std::string WriteResultsFile(const std::vector<ResultRecord>& records) {
  std::string text =
      CsvRecord({std::string(ResultsFormatName), std::to_string(ResultsFormatVersion)});
  text += CsvRecord({ColumnNames.begin(), ColumnNames.end()});
  for (const ResultRecord& r : records) {
    text += CsvRecord({Cp1251ToUtf8(r.Name), Cp1251ToUtf8(r.Group), DateTimeText(r.Time),
                       KindName(r.Kind), std::to_string(r.Topic), Cp1251ToUtf8(r.TopicTitle),
                       std::to_string(r.Questions), std::to_string(r.Question),
                       std::to_string(r.Result)});
  }
  return text;
}

std::vector<ResultRecord> ReadResultsFile(std::string_view text) {
  // A byte order mark, which some editors add when a teacher saves the file again.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  if (!text.starts_with(ResultsFormatName)) {
    throw ResultsFileError(1, "not a Trivek results file");
  }
  std::vector<CsvRecordText> csv;
  std::string error;
  std::size_t errorLine = 0;
  if (!SplitCsv(text, csv, error, errorLine)) throw ResultsFileError(errorLine, error);
  const auto& head = csv.front().Fields;
  if (head.size() != 2 || head[0] != ResultsFormatName) {
    throw ResultsFileError(1, "not a Trivek results file");
  }
  if (head[1] != std::to_string(ResultsFormatVersion)) {
    throw ResultsFileError(1, "results format version " + head[1].substr(0, 20) +
                                  ", this program reads version " +
                                  std::to_string(ResultsFormatVersion));
  }
  if (csv.size() < 2 ||
      csv[1].Fields != std::vector<std::string>(ColumnNames.begin(), ColumnNames.end())) {
    throw ResultsFileError(csv.size() < 2 ? 2 : csv[1].Line,
                           "the column names are not "
                           "learner,group,time,mode,topic,"
                           "title,questions,question,result");
  }
  std::vector<ResultRecord> records;
  records.reserve(csv.size() - 2);
  for (std::size_t i = 2; i < csv.size(); ++i) records.push_back(ReadRecord(csv[i]));
  return records;
}

}  // namespace trivek
