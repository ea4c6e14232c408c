#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "bank_test_support.h"

namespace trivek::bank_test {
namespace {

struct TRun {
  int Exit = -1;
  std::string Out;
  std::string Err;
};

std::string Quoted(const std::string& word) {
  return "'" + word + "'";
}

std::string ReadText(const std::string& path) {
  const Bytes bytes = ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

class TrivekBankTool : public ::testing::Test {
 protected:
  TRun Run(const std::vector<std::string>& args) {
    std::string command = Quoted(TRIVEK_BANK_TOOL);
    for (const auto& arg : args) command += " " + Quoted(arg);
    const std::string out = folder.File("stdout"), err = folder.File("stderr");
    const int status = std::system((command + " >" + Quoted(out) + " 2>" + Quoted(err)).c_str());
    TRun run;
    run.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.Out = ReadText(out);
    run.Err = ReadText(err);
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return run;
  }

  // Builds, dumps and builds again; the two banks must be the same bytes.
  void ExpectRoundTrip(const std::string& source) {
    const std::string first = folder.File("first.DAT"), gift = folder.File("dump.gift"),
                      second = folder.File("second.DAT");
    const TRun built = Run({"build", source, "-o", first});
    ASSERT_EQ(built.Exit, 0) << built.Err;
    const TRun dumped = Run({"dump", first});
    ASSERT_EQ(dumped.Exit, 0) << dumped.Err;
    WriteFile(gift, dumped.Out);
    const TRun rebuilt = Run({"build", gift, "-o", second});
    ASSERT_EQ(rebuilt.Exit, 0) << rebuilt.Err;
    EXPECT_TRUE(ReadFileBytes(first) == ReadFileBytes(second)) << source;
  }

  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  TTempFolder folder;
};

const std::string TestBanks = std::string(TRIVEK_TEST_DATA_DIR) + "/banks/";

TEST_F(TrivekBankTool, BuildDumpAndBuildAgainGiveTheSameBytes) {
  for (const char* name : {"three_topics", "no_topics", "long_texts"}) {
    ExpectRoundTrip(TestBanks + name + ".gift");
  }
  ExpectRoundTrip(std::string(TRIVEK_SOURCE_DIR) + "/data/demo3.gift");
}

TEST_F(TrivekBankTool, ChecksTheShippedCourse) {
  const TRun run = Run({"check", TRIVEK_DEMO_BANK});
  EXPECT_EQ(run.Exit, 0) << run.Err;
  EXPECT_FALSE(run.Out.empty());
  EXPECT_EQ(run.Err, "");
}

TEST_F(TrivekBankTool, CheckListsEveryTopicWithItsQuestionCount) {
  const std::string bank = folder.File("three.DAT");
  ASSERT_EQ(Run({"build", TestBanks + "three_topics.gift", "-o", bank}).Exit, 0);
  const TRun run = Run({"check", bank});
  EXPECT_EQ(run.Exit, 0);
  EXPECT_EQ(run.Out, "1\t3\tТема один\n2\t4\tТема два\n3\t3\tТема три\n");
}

TEST_F(TrivekBankTool, CheckPrintsEveryProblemOfADamagedBank) {
  const TRun run = Run({"check", TestBanks + "malformed/offset_before_previous_topic.DAT"});
  EXPECT_EQ(run.Exit, 1);
  EXPECT_EQ(run.Out, "");
  EXPECT_NE(run.Err.find("Тема 3 (смещение 252): тема начинается со смещения"), std::string::npos)
      << run.Err;
  const TRun record = Run({"check", TestBanks + "malformed/record_cut_short.DAT"});
  EXPECT_EQ(record.Exit, 1);
  EXPECT_NE(record.Err.find("Тема 3, вопрос 3 (смещение 697)"), std::string::npos) << record.Err;
  EXPECT_EQ(Run({"check", folder.File("absent.DAT")}).Exit, 1);
  EXPECT_EQ(Run({"dump", TestBanks + "malformed/empty.DAT"}).Exit, 1);
}

TEST_F(TrivekBankTool, AFailedBuildWritesNothing) {
  const std::string source = folder.File("bad.gift"), bank = folder.File("BANK.DAT");
  WriteFile(source,
            "$CATEGORY: T\n\nQ {=a ~b ~c}\n\nQ2 {=a ~b ~c ~" + std::string(81, 'x') + "}\n");
  TRun run = Run({"build", source, "-o", bank});
  EXPECT_EQ(run.Exit, 1);
  EXPECT_NE(run.Err.find(source + ":3: a question needs one right"), std::string::npos) << run.Err;
  EXPECT_NE(run.Err.find(source + ":5: the alternative is 81 bytes"), std::string::npos) << run.Err;
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"bad.gift"});

  WriteFile(bank, std::string("old bank"));
  run = Run({"build", source, "-o", bank});
  EXPECT_EQ(run.Exit, 1);
  EXPECT_EQ(ReadText(bank), "old bank");
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"BANK.DAT", "bad.gift"}));

  WriteFile(source, "$CATEGORY: T\n\nQ {=a ~b ~c ~d}\n");
  run = Run({"build", source, "-o", bank});
  EXPECT_EQ(run.Exit, 0) << run.Err;
  EXPECT_NE(ReadText(bank), "old bank");
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"BANK.DAT", "bad.gift"}));
}

TEST_F(TrivekBankTool, WrongArgumentsExitWithTwo) {
  const std::string source = TestBanks + "three_topics.gift";
  const std::vector<std::vector<std::string>> wrong = {
      {},        {"frob"},           {"build", source}, {"build", source, "-x", "out"},
      {"check"}, {"dump", "a", "b"},
  };
  for (const auto& args : wrong) {
    const TRun run = Run(args);
    EXPECT_EQ(run.Exit, 2) << (args.empty() ? "no arguments" : args[0]);
    EXPECT_NE(run.Err.find("Usage"), std::string::npos);
  }
  const TRun help = Run({"--help"});
  EXPECT_EQ(help.Exit, 0);
  EXPECT_NE(help.Out.find("trivek-bank build SOURCE.gift -o BANK"), std::string::npos);
  EXPECT_EQ(Run({"build", folder.File("absent.gift"), "-o", folder.File("x.DAT")}).Exit, 1);
  EXPECT_EQ(Run({"build", folder.Path().string(), "-o", folder.File("x.DAT")}).Exit, 1);
  EXPECT_FALSE(std::filesystem::exists(folder.File("x.DAT")));
}

}  // namespace
}  // namespace trivek::bank_test
