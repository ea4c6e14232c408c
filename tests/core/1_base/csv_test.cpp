// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/1_base/csv.h"

#include <gtest/gtest.h>

namespace trivek {
namespace {

TEST(Csv, FieldsQuotedOnlyWhereNeededAndReadBack) {
  struct Row {
    std::string field;
    std::string written;
  } rows[] = {
      {"plain", "plain"},
      {"", ""},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"two\r\nlines", "\"two\r\nlines\""},
      {"lf\nonly", "\"lf\nonly\""},
      {"\xD0\x98\xD0\xB2", "\xD0\x98\xD0\xB2"},  // UTF-8 passes as it is
  };
  for (const Row& row : rows) {
    EXPECT_EQ(CsvField(row.field), row.written);
    std::vector<CsvRecordText> records;
    std::string error;
    std::size_t line = 0;
    const std::string text = CsvRecord({row.field, "x"});
    ASSERT_TRUE(SplitCsv(text, records, error, line)) << error;
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Fields, (std::vector<std::string>{row.field, "x"}));
  }
}

TEST(Csv, RecordsKeepTheLineTheyStartOn) {
  std::vector<CsvRecordText> records;
  std::string error;
  std::size_t line = 0;
  ASSERT_TRUE(SplitCsv("a,b\r\n\"x\ny\",z\nlast", records, error, line));
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[1].Line, 2u);
  EXPECT_EQ(records[1].Fields[0], "x\ny");
  EXPECT_EQ(records[2].Line, 4u);
  EXPECT_EQ(records[2].Fields, std::vector<std::string>{"last"});
}

TEST(Csv, BrokenQuotingIsRefusedWithItsLine) {
  struct Row {
    const char* text;
    std::size_t line;
  } rows[] = {
      {"a\r\nb\"c\r\n", 2},
      {"ok\n\"open", 2},
      {"ok\nok\n\"x\"y", 3},
      {"a\rb", 1},
  };
  for (const Row& row : rows) {
    std::vector<CsvRecordText> records = {{{"kept"}, 9}};
    std::string error;
    std::size_t line = 0;
    EXPECT_FALSE(SplitCsv(row.text, records, error, line)) << row.text;
    EXPECT_EQ(line, row.line) << row.text;
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(records.size(), 1u) << "nothing half-read";
  }
}

}  // namespace
}  // namespace trivek
