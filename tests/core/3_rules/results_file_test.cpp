// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/3_rules/results_file.h"

#include <gtest/gtest.h>

#include "core/1_base/cp1251.h"

namespace trivek {
namespace {

std::string Cp(const char* utf8) {
  return Utf8ToCp1251(utf8);
}

const char* const Head =
    "trivek-results,1\r\nlearner,group,time,mode,topic,title,questions,question,result\r\n";

std::vector<ResultRecord> SomeRecords() {
  const DateTime at = MakeDateTime(2026, 12, 26, 9, 5, 7);
  return {
      {Cp("Иванов Пётр"), Cp("10А"), at, ResultKind::Trainer, 1, Cp("Счета, \"баланс\""), 3, 1, 1},
      {Cp("Иванов Пётр"), Cp("10А"), at, ResultKind::Control, 2, Cp("Две\r\nстроки"), 12, 12, 0},
      {"O'Neil, Ann", "", at + std::chrono::seconds(61), ResultKind::Blitz, 0, Cp("БЛИЦ-ОПРОС"), 10,
       9, 7},
  };
}

TEST(ResultsFile, WrittenAndReadBackTheSame) {
  const std::vector<ResultRecord> records = SomeRecords();
  const std::string text = WriteResultsFile(records);
  EXPECT_TRUE(text.starts_with(Head));
  EXPECT_NE(text.find("\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xB2"), std::string::npos)
      << "names are UTF-8 in the file";
  EXPECT_NE(text.find(",2026-12-26 09:05:07,control,2,\""), std::string::npos);
  EXPECT_EQ(ReadResultsFile(text), records);
  EXPECT_EQ(ReadResultsFile(std::string("\xEF\xBB\xBF") + text), records);
  EXPECT_TRUE(ReadResultsFile(WriteResultsFile({})).empty());
}

TEST(ResultsFile, ForeignAndDamagedFilesAreRefusedWithTheirLine) {
  const std::string good = std::string(Head) + "A,G,2026-01-02 03:04:05,trainer,1,T,3,2,1\r\n";
  ASSERT_EQ(ReadResultsFile(good).size(), 1u);
  struct Row {
    std::string text;
    std::size_t line;
    const char* reason;
  } rows[] = {
      {"", 1, "not a Trivek results file"},
      {"name,group\r\n", 1, "not a Trivek results file"},
      {"trivek-results-old,1\r\n", 1, "not a Trivek results file"},
      {"trivek-results,2\r\n", 1, "version 2"},
      {"trivek-results,1\r\n", 2, "column names"},
      {"trivek-results,1\r\nlearner,group\r\n", 2, "column names"},
      {good + "A,G,2026-01-02 03:04:05,trainer,1,T,3,2\r\n", 4, "8 fields"},
      {good + "\r\n", 4, "1 fields"},
      {good + ",G,2026-01-02 03:04:05,trainer,1,T,3,2,1\r\n", 4, "name is empty"},
      {good + "A,G,2026-13-02 03:04:05,trainer,1,T,3,2,1\r\n", 4, "time"},
      {good + "A,G,2026-01-02 3:04:05,trainer,1,T,3,2,1\r\n", 4, "time"},
      {good + "A,G,2026-01-02 03:04:05,exam,1,T,3,2,1\r\n", 4, "mode"},
      {good + "A,G,2026-01-02 03:04:05,trainer,21,T,3,2,1\r\n", 4, "topic"},
      {good + "A,G,2026-01-02 03:04:05,trainer,0,T,3,2,1\r\n", 4, "topic"},
      {good + "A,G,2026-01-02 03:04:05,trainer,+1,T,3,2,1\r\n", 4, "topic"},
      {good + "A,G,2026-01-02 03:04:05,trainer,1,T,3,4,1\r\n", 4, "question number"},
      {good + "A,G,2026-01-02 03:04:05,trainer,1,T,256,4,1\r\n", 4, "question count"},
      {good + "A,G,2026-01-02 03:04:05,trainer,1,T,3,2,2\r\n", 4, "1 or 0"},
      {good + "A,G,2026-01-02 03:04:05,blitz,1,T,3,2,1\r\n", 4, "topic is not 0"},
      {good + "A,G,2026-01-02 03:04:05,blitz,0,T,10,11,1\r\n", 4, "answered"},
      {good + "A,G,2026-01-02 03:04:05,blitz,0,T,10,5,6\r\n", 4, "right count"},
      {good + "\"A\nB\",G,2026-01-02 03:04:05,trainer,1,T,3,9,1\r\n", 4, "question number"},
      {good + "A,\"G\"x,2026-01-02 03:04:05,trainer,1,T,3,2,1\r\n", 4, "closing quote"},
      {good + std::string(41, 'n') + ",G,2026-01-02 03:04:05,trainer,1,T,3,2,1\r\n", 4, "too long"},
      // Windows-1251 bytes where UTF-8 belongs, and a character the code page cannot hold.
      {good + "\xC8\xE2,G,2026-01-02 03:04:05,trainer,1,T,3,2,1\r\n", 4, "UTF-8"},
      {good + "A,\xE2\x82\xAC\xE4\xB8\xAD,2026-01-02 03:04:05,trainer,1,T,3,2,1\r\n", 4, "UTF-8"},
  };
  for (const Row& row : rows) {
    try {
      (void)ReadResultsFile(row.text);
      ADD_FAILURE() << "accepted: " << row.text;
    } catch (const ResultsFileError& error) {
      EXPECT_EQ(error.Line, row.line) << row.text;
      EXPECT_NE(std::string(error.what()).find(row.reason), std::string::npos)
          << error.what() << " for " << row.text;
    }
  }
}

}  // namespace
}  // namespace trivek
