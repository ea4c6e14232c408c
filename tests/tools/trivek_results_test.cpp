// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "bank_test_support.h"

namespace trivek::bank_test {
namespace {

const std::string Head =
    "trivek-results,1\r\nlearner,group,time,mode,topic,title,questions,question,result\r\n";

class TrivekResultsTool : public ::testing::Test {
 protected:
  struct Run {
    int Exit = -1;
    std::string Out;
    std::string Err;
  };
  Run Tool(const std::vector<std::string>& args) {
    std::string command = "'" TRIVEK_RESULTS_TOOL "'";
    for (const auto& arg : args) command += " '" + arg + "'";
    const std::string out = scratch.File("stdout"), err = scratch.File("stderr");
    const int status = std::system((command + " >'" + out + "' 2>'" + err + "'").c_str());
    const Bytes o = ReadFileBytes(out), e = ReadFileBytes(err);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, std::string(o.begin(), o.end()),
            std::string(e.begin(), e.end())};
  }
  void Put(const std::string& name, const std::string& rows) {
    WriteFile(classroom.File(name), Head + rows);
  }

  // The tool's output goes to a folder apart from the one it reads.
  struct OutputFolder {
    explicit OutputFolder(const TempFolder& beside) : path(beside.Path().string() + "-out") {
      std::filesystem::create_directories(path);
    }
    ~OutputFolder() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
    std::string File(const std::string& name) const { return (path / name).string(); }
    const std::filesystem::path& Path() const { return path; }
    std::filesystem::path path;
  };

  TempFolder classroom;
  OutputFolder scratch{classroom};
};

// Two machines' files, one damaged and one foreign beside them: every readable one merged,
// every other named with its line and reason, none stopping the rest.
TEST_F(TrivekResultsTool, MergesWhatItCanAndNamesWhatItCannot) {
  Put("pc01.csv",
      "Аня,9В,2026-12-26 09:00:00,trainer,1,Счета,2,1,1\r\n"
      "Аня,9В,2026-12-26 09:00:00,trainer,1,Счета,2,2,0\r\n");
  Put("pc02.csv",
      "Аня,9В,2026-12-26 09:30:00,trainer,1,Счета,2,2,1\r\n"
      "Борис,9в,2026-12-26 09:31:00,blitz,0,БЛИЦ-ОПРОС,10,8,6\r\n");
  Put("pc03.csv", "Аня,9В,2026-12-26 09:30:00,trainer,1,Счета,2,3,1\r\n");
  WriteFile(classroom.File("notes.txt"), "shopping list\n");
  WriteFile(classroom.File(".pc04.csv.writing"), "half");

  const Run run = Tool({classroom.Path().string(), "-o", scratch.File("class.csv")});
  EXPECT_EQ(run.Exit, 0) << run.Err;
  EXPECT_NE(run.Err.find("pc03.csv: refused: line 3: the question number is out of range"),
            std::string::npos)
      << run.Err;
  EXPECT_NE(run.Err.find("notes.txt: refused: line 1: not a Trivek results file"),
            std::string::npos)
      << run.Err;
  EXPECT_EQ(run.Err.find(".pc04"), std::string::npos) << "a file being written is not read";
  EXPECT_NE(run.Out.find("Read 2 files, 4 results; 2 learners, 1 topic."), std::string::npos)
      << run.Out;
  // The earlier wrong answer to question 2 counts, not the later right one.
  EXPECT_NE(run.Out.find("Аня (9В): score 0.50, 1 right, 1 wrong in 1 topic"), std::string::npos)
      << run.Out;
  EXPECT_NE(run.Out.find("Борис (9в): score 0.00, 0 right, 0 wrong in 0 topics, blitz 6 of 8"),
            std::string::npos)
      << run.Out;
  EXPECT_NE(run.Out.find("2 files could not be read."), std::string::npos);

  const Bytes csv = ReadFileBytes(scratch.File("class.csv"));
  EXPECT_EQ(std::string(csv.begin(), csv.end()),
            "Ученик,Группа,Тема 1,\"Тема 1, доля верных\",\"Блиц, верно\",\"Блиц, отвечено\","
            "Средний балл,Примечание\r\n"
            "Аня,9В,T+,0.50,,,0.50,\r\n"
            "Борис,9в,,,6,8,0.00,\r\n");
}

// The spreadsheet keeps Cyrillic as UTF-8 text and a share as a number of its own cell.
TEST_F(TrivekResultsTool, SavesASpreadsheet) {
  Put("pc01.csv", "Ёлкина Аня,9В,2026-12-26 09:00:00,trainer,1,T,2,1,1\r\n");
  const std::string book = scratch.File("class.xlsx");
  ASSERT_EQ(Tool({classroom.Path().string(), "-o", book}).Exit, 0);
  const auto part = [&](const std::string& name) {
    const std::string out = scratch.File("part");
    const int status =
        std::system(("unzip -p '" + book + "' '" + name + "' >'" + out + "'").c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "unzip " << name;
    const Bytes bytes = ReadFileBytes(out);
    return std::string(bytes.begin(), bytes.end());
  };
  const std::string strings = part("xl/sharedStrings.xml");
  EXPECT_NE(strings.find("<t>Ёлкина Аня</t>"), std::string::npos) << strings;
  EXPECT_NE(strings.find("<t>Тема 1, доля верных</t>"), std::string::npos);
  const std::string sheet = part("xl/worksheets/sheet1.xml");
  EXPECT_NE(sheet.find("<c r=\"D2\"><v>1</v></c>"), std::string::npos) << sheet;
  EXPECT_NE(part("xl/workbook.xml").find("Результаты группы"), std::string::npos);
}

TEST_F(TrivekResultsTool, FiltersAndExitCodes) {
  Put("a.csv",
      "Аня,9В,2026-12-20 09:00:00,trainer,1,T,2,1,1\r\n"
      "Вера,10А,2026-12-26 09:00:00,trainer,1,T,2,1,1\r\n");
  std::filesystem::create_directories(scratch.File("empty"));
  Run run = Tool({classroom.Path().string(), "--group", "9в"});
  EXPECT_EQ(run.Exit, 0);
  EXPECT_NE(run.Out.find("1 learner,"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("Аня"), std::string::npos);
  run = Tool({classroom.Path().string(), "--since", "2026-12-21"});
  EXPECT_NE(run.Out.find("Вера"), std::string::npos);
  EXPECT_EQ(run.Out.find("Аня"), std::string::npos) << run.Out;

  struct Row {
    std::vector<std::string> args;
    int exit;
    const char* err;
  } rows[] = {
      {{}, 2, "name at least one results folder"},
      {{classroom.Path().string(), "--since", "26.12.2026"}, 2, "--since needs a date"},
      {{classroom.Path().string(), "-o"}, 2, "-o needs a file name"},
      {{classroom.Path().string(), "--everything"}, 2, "unknown option --everything"},
      {{scratch.File("missing")}, 1, "no such file or folder"},
      {{scratch.File("empty")}, 1, "no results file could be read"},
      {{classroom.Path().string(), "-o", scratch.File("no/such/dir/class.xlsx")}, 1, "not saved"},
  };
  for (const Row& row : rows) {
    run = Tool(row.args);
    EXPECT_EQ(run.Exit, row.exit) << row.err;
    EXPECT_NE(run.Err.find(row.err), std::string::npos) << run.Err;
  }
}

}  // namespace
}  // namespace trivek::bank_test
