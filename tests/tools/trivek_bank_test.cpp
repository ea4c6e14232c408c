// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "bank_test_support.h"
#include "trivek_version.h"

namespace trivek::bank_test {
namespace {

struct ToolRun {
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
  // Runs the tool; its standard output goes to `into` when given (and is not read back).
  ToolRun Run(const std::vector<std::string>& args, const std::string& into = {}) {
    std::string command = Quoted(TRIVEK_BANK_TOOL);
    for (const auto& arg : args) command += " " + Quoted(arg);
    const std::string out = into.empty() ? folder.File("stdout") : into;
    const std::string err = folder.File("stderr");
    const int status = std::system((command + " >" + Quoted(out) + " 2>" + Quoted(err)).c_str());
    ToolRun run;
    run.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (into.empty()) {
      run.Out = ReadText(out);
      std::filesystem::remove(out);
    }
    run.Err = ReadText(err);
    std::filesystem::remove(err);
    return run;
  }

  // A small sound course written to `name` in the folder; returns its path.
  std::string Course(const std::string& name, const std::string& title = "T") {
    const std::string path = folder.File(name);
    WriteFile(path, "$CATEGORY: " + title + "\n\nQ {=a ~b ~c ~d}\n");
    return path;
  }

  // Builds, dumps and builds again; the two banks must be the same bytes.
  void ExpectRoundTrip(const std::string& source) {
    const std::string first = folder.File("first.DAT"), gift = folder.File("dump.gift"),
                      second = folder.File("second.DAT");
    // Fresh banks for every source: a course without topics is not written over a bank.
    std::filesystem::remove(first);
    std::filesystem::remove(second);
    const ToolRun built = Run({"build", source, "-o", first});
    ASSERT_EQ(built.Exit, 0) << built.Err;
    const ToolRun dumped = Run({"dump", first});
    ASSERT_EQ(dumped.Exit, 0) << dumped.Err;
    WriteFile(gift, dumped.Out);
    const ToolRun rebuilt = Run({"build", gift, "-o", second});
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

  TempFolder folder;
};

const std::string TestBanks = std::string(TRIVEK_TEST_DATA_DIR) + "/banks/";

TEST_F(TrivekBankTool, BuildDumpAndBuildAgainGiveTheSameBytes) {
  for (const char* name : {"three_topics", "no_topics", "long_texts"}) {
    ExpectRoundTrip(TestBanks + name + ".gift");
  }
  ExpectRoundTrip(std::string(TRIVEK_SOURCE_DIR) + "/data/demo3.gift");
}

TEST_F(TrivekBankTool, ChecksTheShippedCourse) {
  const ToolRun run = Run({"check", TRIVEK_DEMO_BANK});
  EXPECT_EQ(run.Exit, 0) << run.Err;
  EXPECT_FALSE(run.Out.empty());
  EXPECT_EQ(run.Err, "");
}

TEST_F(TrivekBankTool, CheckListsEveryTopicWithItsQuestionCount) {
  const std::string bank = folder.File("three.DAT");
  ASSERT_EQ(Run({"build", TestBanks + "three_topics.gift", "-o", bank}).Exit, 0);
  const ToolRun run = Run({"check", bank});
  EXPECT_EQ(run.Exit, 0);
  EXPECT_EQ(run.Out, "1\t3\tТема один\n2\t4\tТема два\n3\t3\tТема три\n");
}

TEST_F(TrivekBankTool, CheckPrintsEveryProblemOfADamagedBank) {
  const ToolRun run = Run({"check", TestBanks + "malformed/offset_before_previous_topic.DAT"});
  EXPECT_EQ(run.Exit, 1);
  EXPECT_EQ(run.Out, "");
  EXPECT_NE(run.Err.find("Тема 3 (смещение 252): тема начинается со смещения"), std::string::npos)
      << run.Err;
  const ToolRun record = Run({"check", TestBanks + "malformed/record_cut_short.DAT"});
  EXPECT_EQ(record.Exit, 1);
  EXPECT_NE(record.Err.find("Тема 3, вопрос 3 (смещение 697)"), std::string::npos) << record.Err;
  EXPECT_EQ(Run({"check", folder.File("absent.DAT")}).Exit, 1);
  EXPECT_EQ(Run({"dump", TestBanks + "malformed/empty.DAT"}).Exit, 1);
}

TEST_F(TrivekBankTool, AFailedBuildWritesNothing) {
  const std::string source = folder.File("bad.gift"), bank = folder.File("BANK.DAT");
  WriteFile(source,
            "$CATEGORY: T\n\nQ {=a ~b ~c}\n\nQ2 {=a ~b ~c ~" + std::string(81, 'x') + "}\n");
  ToolRun run = Run({"build", source, "-o", bank});
  EXPECT_EQ(run.Exit, 1);
  EXPECT_NE(run.Err.find(source + ":3: вопросу нужны одна верная (=) и три неверные (~)"),
            std::string::npos)
      << run.Err;
  EXPECT_NE(run.Err.find(source + ":5: альтернатива: 81 байт в Windows-1251"), std::string::npos)
      << run.Err;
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
    const ToolRun run = Run(args);
    EXPECT_EQ(run.Exit, 2) << (args.empty() ? "no arguments" : args[0]);
    EXPECT_NE(run.Err.find("Вызов:"), std::string::npos);
  }
  const ToolRun help = Run({"--help"});
  EXPECT_EQ(help.Exit, 0);
  EXPECT_NE(help.Out.find("trivek-bank build ИСХОДНИК.gift -o БАЗА"), std::string::npos);
  EXPECT_EQ(Run({"build", folder.File("absent.gift"), "-o", folder.File("x.DAT")}).Exit, 1);
  EXPECT_EQ(Run({"build", folder.Path().string(), "-o", folder.File("x.DAT")}).Exit, 1);
  EXPECT_FALSE(std::filesystem::exists(folder.File("x.DAT")));
}

TEST_F(TrivekBankTool, BuildNeverWritesOverItsSource) {
  const std::string source = Course("course.gift");
  const Bytes before = ReadFileBytes(source);
  std::filesystem::create_hard_link(source, folder.File("hard.gift"));
  std::filesystem::create_symlink(source, folder.File("link.gift"));
  for (const char* output : {"course.gift", "hard.gift", "link.gift"}) {
    const ToolRun run = Run({"build", source, "-o", folder.File(output)});
    EXPECT_EQ(run.Exit, 1) << output;
    EXPECT_NE(run.Err.find("это сам исходник " + source + ";"), std::string::npos) << run.Err;
    EXPECT_TRUE(ReadFileBytes(source) == before) << output;
  }
  EXPECT_TRUE(std::filesystem::is_symlink(folder.File("link.gift")));
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"course.gift", "hard.gift", "link.gift"}));
}

TEST_F(TrivekBankTool, BuildWritesOnlyOverARegularFile) {
  const std::string source = Course("course.gift");
  ASSERT_EQ(mkfifo(folder.File("fifo").c_str(), 0644), 0);
  std::filesystem::create_directory(folder.File("folder"));
  std::filesystem::create_symlink(folder.File("fifo"), folder.File("to_fifo"));
  struct Row {
    const char* output;
    const char* why;
  };
  std::vector<Row> rows = {{"fifo", "это FIFO, а не обычный файл; он оставлен как есть"},
                           {"to_fifo", "это FIFO, а не обычный файл; он оставлен как есть"},
                           {"folder", "это папка"}};
  // A device node of its own (the system's null device's numbers) where the test may make one.
  if (mknod(folder.File("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
    rows.push_back({"null", "это символьное устройство, а не обычный файл; он оставлен как есть"});
  }
  for (const Row& row : rows) {
    const std::string output = folder.File(row.output);
    struct stat before {};
    ASSERT_EQ(stat(output.c_str(), &before), 0);
    const ToolRun run = Run({"build", source, "-o", output});
    EXPECT_EQ(run.Exit, 1) << row.output;
    EXPECT_NE(run.Err.find("не удалось записать " + output + ": " + row.why), std::string::npos)
        << run.Err;
    struct stat after {};
    ASSERT_EQ(stat(output.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode) << row.output;
    EXPECT_EQ(after.st_ino, before.st_ino) << row.output;
  }
  EXPECT_TRUE(std::filesystem::is_symlink(folder.File("to_fifo")));
  EXPECT_TRUE(std::filesystem::is_empty(folder.File("folder")));
}

TEST_F(TrivekBankTool, ACourseWithoutTopicsReplacesABankOnlyWithForce) {
  const std::string bank = folder.File("BANK.DAT");
  ASSERT_EQ(Run({"build", Course("course.gift"), "-o", bank}).Exit, 0);
  const Bytes good = ReadFileBytes(bank);
  for (const char* text : {"", "// only a comment\n", "\n\n  \n"}) {
    const std::string empty = folder.File("empty.gift");
    WriteFile(empty, std::string(text));
    const ToolRun run = Run({"build", empty, "-o", bank});
    EXPECT_EQ(run.Exit, 1) << '"' << text << '"';
    EXPECT_NE(run.Err.find("не содержит ни одной темы"), std::string::npos) << run.Err;
    EXPECT_TRUE(ReadFileBytes(bank) == good);
  }
  const std::string empty = folder.File("empty.gift");
  EXPECT_EQ(Run({"build", "--force", empty, "-o", bank}).Exit, 0);
  EXPECT_TRUE(ReadFileBytes(bank) == Bytes{0});
  // Where there is no bank yet, nothing is lost and the empty bank is written.
  EXPECT_EQ(Run({"build", empty, "-o", folder.File("NEW.DAT")}).Exit, 0);
  EXPECT_TRUE(ReadFileBytes(folder.File("NEW.DAT")) == Bytes{0});
}

TEST_F(TrivekBankTool, BuildTakesAnOutputNameOfTheLongestLength) {
  const long nameMax = pathconf(folder.Path().c_str(), _PC_NAME_MAX);
  ASSERT_GT(nameMax, 4);
  const std::string name = std::string(static_cast<std::size_t>(nameMax) - 4, 'b') + ".DAT";
  const ToolRun run = Run({"build", Course("course.gift"), "-o", folder.File(name)});
  EXPECT_EQ(run.Exit, 0) << run.Err;
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{name, "course.gift"}));
}

TEST_F(TrivekBankTool, ABankWrittenAgainKeepsItsPermissionsAndItsLink) {
  const std::string source = Course("course.gift");
  const std::string bank = folder.File("BANK.DAT");
  for (const mode_t mode : {0600, 0444, 0640}) {
    WriteFile(bank, std::string("old"));
    ASSERT_EQ(chmod(bank.c_str(), mode), 0);
    const ToolRun run = Run({"build", source, "-o", bank});
    EXPECT_EQ(run.Exit, 0) << run.Err;
    struct stat info {};
    ASSERT_EQ(stat(bank.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, mode);
    EXPECT_NE(ReadText(bank), "old");
  }
  std::filesystem::create_directory(folder.File("banks"));
  const std::string target = folder.File("banks/REAL.DAT");
  WriteFile(target, std::string("old"));
  std::filesystem::create_symlink("banks/REAL.DAT", folder.File("LINK.DAT"));
  const ToolRun run = Run({"build", source, "-o", folder.File("LINK.DAT")});
  EXPECT_EQ(run.Exit, 0) << run.Err;
  EXPECT_TRUE(std::filesystem::is_symlink(folder.File("LINK.DAT")));
  EXPECT_TRUE(ReadFileBytes(target) == ReadFileBytes(bank));
}

TEST_F(TrivekBankTool, ASourceLargerThanAnyBankCanComeFromIsRefusedBeforeItIsRead) {
  const std::string source = folder.File("huge.gift");
  WriteFile(source, std::string());
  // Sparse: the size is there without the bytes.
  std::filesystem::resize_file(source, 8 * static_cast<std::uintmax_t>(MaxBankFileSize) + 1);
  const ToolRun run = Run({"build", source, "-o", folder.File("x.DAT")});
  EXPECT_EQ(run.Exit, 1);
  EXPECT_NE(run.Err.find("больше " + std::to_string(8 * MaxBankFileSize)), std::string::npos)
      << run.Err;
  EXPECT_FALSE(std::filesystem::exists(folder.File("x.DAT")));
}

TEST_F(TrivekBankTool, AnUnreadableInputGetsTheSystemsReason) {
  ASSERT_EQ(mkfifo(folder.File("fifo").c_str(), 0644), 0);
  std::filesystem::create_directory(folder.File("folder"));
  const std::string locked = Course("locked.gift");
  ASSERT_EQ(chmod(locked.c_str(), 0), 0);
  struct Row {
    std::string input;
    std::string why;
  };
  std::vector<Row> rows = {{folder.File("absent"), "нет такого файла или папки"},
                           {folder.File("folder"), "это папка"},
                           {folder.File("fifo"), "это FIFO, а не обычный файл"}};
  if (geteuid() != 0) rows.push_back({locked, "нет прав доступа"});  // root reads it anyway
  for (const Row& row : rows) {
    const ToolRun imported = Run({"import", row.input});
    EXPECT_EQ(imported.Exit, 1) << row.input;
    EXPECT_EQ(imported.Err,
              "trivek-bank: не удалось прочитать " + row.input + ": " + row.why + "\n");
  }
  const ToolRun device = Run({"import", "/dev/null"});
  EXPECT_EQ(device.Exit, 1);
  EXPECT_EQ(device.Err,
            "trivek-bank: не удалось прочитать /dev/null: это символьное устройство, а не обычный "
            "файл\n");
  for (const Row& row : rows) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"build", row.input, "-o", folder.File("x.DAT")},
          std::vector<std::string>{"check", row.input},
          std::vector<std::string>{"dump", row.input}}) {
      const ToolRun run = Run(args);
      EXPECT_EQ(run.Exit, 1) << args[0] << " " << row.input;
      EXPECT_EQ(run.Err, "trivek-bank: не удалось прочитать " + row.input + ": " + row.why + "\n");
    }
  }
  EXPECT_FALSE(std::filesystem::exists(folder.File("x.DAT")));
}

TEST_F(TrivekBankTool, AnOutputThatCannotBeWrittenFailsWithAMessage) {
  const std::string bank = folder.File("BANK.DAT");
  ASSERT_EQ(Run({"build", Course("course.gift"), "-o", bank}).Exit, 0);
  const std::string full =
      "trivek-bank: не удалось записать стандартный вывод: на диске нет места\n";
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"check", bank}, std::vector<std::string>{"dump", bank},
        std::vector<std::string>{"--help"},
        std::vector<std::string>{"export", bank, "--format", "moodle-xml"}}) {
    const ToolRun run = Run(args, "/dev/full");
    EXPECT_EQ(run.Exit, 1) << args[0];
    EXPECT_EQ(run.Err, full) << args[0];
  }
  // Import names the failure and never reports the questions as imported.
  const ToolRun imported = Run({"import", Course("course.gift")}, "/dev/full");
  EXPECT_EQ(imported.Exit, 1);
  EXPECT_EQ(imported.Err, full);
  const ToolRun aiken = Run({"export", bank, "--format", "aiken"}, "/dev/full");
  EXPECT_EQ(aiken.Exit, 1);
  EXPECT_TRUE(aiken.Err.ends_with(full)) << aiken.Err;
}

TEST_F(TrivekBankTool, CheckShowsControlBytesOfATitleEscaped) {
  const std::string bank = folder.File("BANK.DAT");
  const ToolRun built = Run(
      {"build", Course("course.gift", "\x1B]0;owned\x07\x1B[31mRed\\\\\x7F\x01\tTab"), "-o", bank});
  ASSERT_EQ(built.Exit, 0) << built.Err;
  const ToolRun run = Run({"check", bank});
  EXPECT_EQ(run.Exit, 0) << run.Err;
  EXPECT_EQ(run.Out, "1\t1\t\\x1B]0;owned\\x07\\x1B[31mRed\\\\\\x7F\\x01\\tTab\n");
}

TEST_F(TrivekBankTool, CheckAndDumpRefuseABankWhoseDumpWouldNotBuildBack) {
  std::vector<RawTopic> topics = {{"A", Questions(1)}};
  topics[0].Records[0][2] = std::string(500, 'a');
  const std::string bank = folder.File("LONG.DAT");
  WriteFile(bank, MakeBank(topics));
  const std::string expected =
      bank +
      ": Тема 1, вопрос 1 (смещение 106): вариант ответа 2 длиной 500 байт, а может быть "
      "не больше 80\n";
  for (const char* command : {"check", "dump"}) {
    const ToolRun run = Run({command, bank});
    EXPECT_EQ(run.Exit, 1) << command;
    EXPECT_EQ(run.Out, "") << command;
    EXPECT_EQ(run.Err, expected) << command;
  }
}

TEST_F(TrivekBankTool, AnswersHelpAndVersionAndRefusesUnknownOptions) {
  const ToolRun version = Run({"--version"});
  EXPECT_EQ(version.Exit, 0);
  // The project's version, as CMake wrote it: numbers and points.
  const std::string project = ProgramVersion;
  EXPECT_TRUE(!project.empty() && project.find_first_not_of("0123456789.") == std::string::npos)
      << project;
  EXPECT_EQ(version.Out, "trivek " + project + "\n");
  for (const char* command : {"build", "dump", "check", "import", "export"}) {
    const ToolRun help = Run({command, "--help"});
    EXPECT_EQ(help.Exit, 0) << command;
    EXPECT_TRUE(help.Out.starts_with(std::string("Вызов: trivek-bank ") + command)) << help.Out;
    EXPECT_EQ(help.Err, "") << command;
  }
  const std::string source = TestBanks + "three_topics.gift";
  const std::vector<std::vector<std::string>> unknown = {
      {"--frob"},
      {"build", source, "-o", folder.File("x.DAT"), "--frob"},
      {"check", "--frob"},
      {"import", source, "--frob"},
      {"import", source, "--format", "docx"},
      {"import", source, "--encoding"},
      {"import"},
      {"import", source, source},
      {"export", TRIVEK_DEMO_BANK},
      {"export", TRIVEK_DEMO_BANK, "--format", "gift"},
  };
  for (const auto& args : unknown) {
    const ToolRun run = Run(args);
    EXPECT_EQ(run.Exit, 2) << args.back();
    EXPECT_NE(run.Err.find("Вызов:"), std::string::npos) << args.back();
    EXPECT_EQ(run.Out, "") << args.back();
  }
  EXPECT_FALSE(std::filesystem::exists(folder.File("x.DAT")));
}

TEST_F(TrivekBankTool, ImportWritesGiftThatBuilds) {
  const std::string source = folder.File("platform.gift"), gift = folder.File("course.gift"),
                    bank = folder.File("BANK.DAT");
  WriteFile(source,
            "$CATEGORY: $course$/top/Баланс\n\n::1::[html]<p>Что такое актив?</p>{=%100%Имущество "
            "~Долг ~Капитал ~Выручка}\n\n::2::Верно? {TRUE}\n");
  ToolRun run = Run({"import", source, "-o", gift});
  EXPECT_EQ(run.Exit, 0) << run.Err;
  EXPECT_EQ(run.Out, "");
  EXPECT_NE(run.Err.find(source + ":5: пропущено: вопрос «верно/неверно»"), std::string::npos)
      << run.Err;
  EXPECT_TRUE(
      run.Err.ends_with("импортировано 1 вопрос из 2 в 1 теме; пропущено 1: 1 — верно/неверно\n"))
      << run.Err;
  run = Run({"build", gift, "-o", bank});
  EXPECT_EQ(run.Exit, 0) << run.Err;
  EXPECT_EQ(Run({"check", bank}).Out, "1\t1\tБаланс\n");

  // Without -o the GIFT goes to standard output; the file's name titles a file without topics.
  WriteFile(source, "Вопрос? {=a ~b ~c ~d}\n");
  run = Run({"import", source});
  EXPECT_EQ(run.Exit, 0) << run.Err;
  EXPECT_NE(run.Out.find("$CATEGORY: platform\n"), std::string::npos) << run.Out;
  run = Run({"import", source, "--topic", "Своя тема"});
  EXPECT_NE(run.Out.find("$CATEGORY: Своя тема\n"), std::string::npos) << run.Out;
}

TEST_F(TrivekBankTool, ImportOfBadInputSaysWhyAndWritesNothing) {
  const std::string gift = folder.File("out.gift");
  const std::string big = folder.File("big.gift");
  {
    std::ofstream out(big, std::ios::binary);
    const std::string question = "Q {=a ~b ~c ~d}\n\n";
    for (std::size_t size = 0; size < 20u << 20; size += question.size()) out << question;
  }
  struct Row {
    const char* name;
    std::string contents;  // "" with a name of "folder": the source is a folder
    const char* message;
  } rows[] = {
      {"empty.gift", "", "импортировано 0 вопросов из 0 в 0 темах"},
      {"binary.gift",
       std::string("\x7F"
                   "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0",
                   20),
       "файл не похож на текст"},
      {"cut.xml", "<?xml version=\"1.0\"?>\n<quiz>\n<question type=\"multichoice\">\n<quest",
       "cut.xml:4: XML не прочитан"},
      {"none.gift", "Q {T}\n", "пропущено 1: 1 — верно/неверно"},
      {"folder", "", "не удалось прочитать"},
      {"big.gift", "", "больше 50000 вопросов"},
  };
  for (const auto& row : rows) {
    const std::string source = row.name == std::string("folder")     ? folder.Path().string()
                               : row.name == std::string("big.gift") ? big
                                                                     : folder.File(row.name);
    if (source == folder.File(row.name) && row.name != std::string("big.gift")) {
      WriteFile(source, row.contents);
    }
    const ToolRun run = Run({"import", source, "-o", gift});
    EXPECT_EQ(run.Exit, 1) << row.name << ": " << run.Err;
    EXPECT_NE(run.Err.find(row.message), std::string::npos) << row.name << ": " << run.Err;
    EXPECT_FALSE(std::filesystem::exists(gift)) << row.name;
  }

  // Writing over the source, by its name or another, or where no file can be, fails whole.
  const std::string source = folder.File("source.gift");
  const std::string text = "Q {=a ~b ~c ~d}\n";
  WriteFile(source, text);
  std::filesystem::create_hard_link(source, folder.File("link.gift"));
  for (const std::string& output :
       {source, folder.File("link.gift"), folder.File("no/such/out"), folder.Path().string()}) {
    const ToolRun run = Run({"import", source, "-o", output});
    EXPECT_EQ(run.Exit, 1) << output;
    EXPECT_NE(run.Err, "") << output;
    EXPECT_EQ(ReadText(source), text) << output;
  }
}

TEST_F(TrivekBankTool, ExportsABankForAPlatform) {
  ToolRun run = Run({"export", TRIVEK_DEMO_BANK, "--format", "moodle-xml"});
  EXPECT_EQ(run.Exit, 0) << run.Err;
  EXPECT_TRUE(run.Out.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n"));
  const std::string xml = folder.File("course.xml"), gift = folder.File("course.gift"),
                    bank = folder.File("BANK.DAT");
  WriteFile(xml, run.Out);
  run = Run({"import", xml, "-o", gift});
  EXPECT_EQ(run.Exit, 0) << run.Err;
  EXPECT_EQ(Run({"build", gift, "-o", bank}).Exit, 0);
  EXPECT_TRUE(ReadFileBytes(bank) == ReadFileBytes(TRIVEK_DEMO_BANK));

  run = Run({"export", TRIVEK_DEMO_BANK, "--format", "aiken"});
  EXPECT_EQ(run.Exit, 0) << run.Err;
  EXPECT_NE(run.Out.find("\nANSWER: A\n"), std::string::npos);
  EXPECT_NE(run.Err.find("в Aiken нет тем и пояснений"), std::string::npos);
  EXPECT_EQ(Run({"export", folder.File("absent.DAT"), "--format", "aiken"}).Exit, 1);
}

// A test typed in a word processor and saved as text, in Windows-1251 as such files often are.
TEST_F(TrivekBankTool, ImportsATypedListInOneCommand) {
  const std::string source = folder.File("test.txt"), gift = folder.File("test.gift");
  WriteFile(source, Cp("Тема 1. Баланс\n1. Что в активе?\nа) Имущество\nб) Долги\nв) Капитал\n"
                       "г) Выручка\nОтвет: а\n\n2. Что в пассиве?\nа) Касса\nб) Товары\n"
                       "Ответ: б\n"));
  ToolRun run = Run({"import", source, "-o", gift});
  EXPECT_EQ(run.Exit, 0) << run.Err;
  EXPECT_NE(run.Err.find(source + ": формат список вопросов (list)"), std::string::npos) << run.Err;
  EXPECT_NE(run.Err.find(source + ":9: пропущено: нужны ровно 4 альтернативы"), std::string::npos)
      << run.Err;
  EXPECT_EQ(Run({"build", gift, "-o", folder.File("BANK.DAT")}).Exit, 0);
  EXPECT_EQ(Run({"import", source, "--format", "list"}).Exit, 0);
}

// A word processor's own files: the right alternative by bold, underline or highlight (also
// through a style), pictures and tables named. Made by tests/documents/make_fixtures.sh.
TEST_F(TrivekBankTool, ImportsATypedTestFromAWordProcessorsDocument) {
  const std::filesystem::path documents = std::filesystem::path(TRIVEK_TEST_DATA_DIR) / "documents";
  struct Row {
    const char* name;
    const char* summary;
    std::vector<std::string> inReport;
  } rows[] = {
      {"typed_test.odt",
       "импортировано 3 вопроса из 5 в 1 теме; пропущено 2: 1 — таблицы и формулы, 1 — "
       "картинки, звуки, файлы",
       {"формат документ .odt", ":13: пропущено: в вопросе таблица", ":19: пропущено: картинка"}},
      {"typed_test.docx",
       "импортировано 3 вопроса из 5 в 1 теме; пропущено 2: 1 — таблицы и формулы, 1 — "
       "картинки, звуки, файлы",
       {"формат документ .docx", ":13: пропущено: в вопросе таблица", ":19: пропущено: картинка"}},
      {"other_writer.docx",
       "импортировано 3 вопроса из 4 в 1 теме; пропущено 1: 1 — таблицы и формулы",
       {":16: пропущено: в вопросе таблица"}},
  };
  for (const auto& row : rows) {
    const std::string gift = folder.File("out.gift");
    const ToolRun run = Run({"import", (documents / row.name).string(), "-o", gift});
    EXPECT_EQ(run.Exit, 0) << row.name << ": " << run.Err;
    EXPECT_TRUE(run.Err.ends_with(std::string(row.summary) + "\n")) << row.name << ":\n" << run.Err;
    for (const auto& part : row.inReport) {
      EXPECT_NE(run.Err.find(part), std::string::npos) << row.name << ": " << part << "\n"
                                                       << run.Err;
    }
    const std::string text = ReadText(gift);
    for (const char* right :
         {"? {\n=Имущество", "активный? {\n=Касса\n", "сальдо? {\n=Остаток\n"}) {
      EXPECT_NE(text.find(right), std::string::npos) << row.name << ": " << right << "\n" << text;
    }
    EXPECT_EQ(Run({"build", gift, "-o", folder.File("BANK.DAT")}).Exit, 0) << row.name;
    std::filesystem::remove(gift);
  }
  // A zip that is no document, and a damaged one.
  const std::string zip = folder.File("other.docx");
  WriteFile(zip, std::string("PK\x03\x04", 4) + "garbage");
  const ToolRun damaged = Run({"import", zip});
  EXPECT_EQ(damaged.Exit, 1);
  EXPECT_NE(damaged.Err.find("не читается как архив документа"), std::string::npos) << damaged.Err;
}

// XML is read in the encoding it declares, or refused by that name; never as something else.
TEST_F(TrivekBankTool, ReadsXmlInItsDeclaredEncoding) {
  auto quiz = [](const std::string& encoding, const std::string& question) {
    return "<?xml version=\"1.0\" encoding=\"" + encoding +
           "\"?>\n<quiz>\n<question type=\"multichoice\"><questiontext><text>" + question +
           "</text></questiontext><answer fraction=\"100\"><text>a</text></answer>"
           "<answer fraction=\"0\"><text>b</text></answer><answer fraction=\"0\"><text>c</text>"
           "</answer><answer fraction=\"0\"><text>d</text></answer></question>\n</quiz>\n";
  };
  struct Row {
    const char* encoding;
    std::string question;  // "Вопрос" in that encoding
  } rows[] = {
      {"KOI8-R", "\xF7\xCF\xD0\xD2\xCF\xD3"},
      {"ISO-8859-5", "\xB2\xDE\xDF\xE0\xDE\xE1"},
      {"windows-1251", "\xC2\xEE\xEF\xF0\xEE\xF1"},
  };
  for (const auto& row : rows) {
    const std::string source = folder.File("quiz.xml");
    WriteFile(source, quiz(row.encoding, row.question));
    const ToolRun run = Run({"import", source});
    EXPECT_EQ(run.Exit, 0) << row.encoding << ": " << run.Err;
    EXPECT_NE(run.Out.find("\nВопрос {\n=a\n"), std::string::npos) << row.encoding << run.Out;
  }
  const std::string unknown = folder.File("unknown.xml");
  WriteFile(unknown, quiz("x-no-such-encoding", "Q"));
  ToolRun run = Run({"import", unknown});
  EXPECT_EQ(run.Exit, 1);
  EXPECT_NE(run.Err.find("кодировка «x-no-such-encoding», названная в объявлении XML, этой "
                         "системе неизвестна"),
            std::string::npos)
      << run.Err;
  // A byte that the declared encoding has not: refused, not guessed.
  WriteFile(unknown, quiz("US-ASCII", "\xC2\xEE"));
  run = Run({"import", unknown});
  EXPECT_EQ(run.Exit, 1);
  EXPECT_NE(run.Err.find("байт 0xC2 в строке 3 не читается в кодировке «us-ascii»"),
            std::string::npos)
      << run.Err;
  // An HTML entity written into XML as it is: named with its line.
  WriteFile(unknown,
            "<?xml version=\"1.0\"?>\n<quiz>\n<question><questiontext><text>&uarr;"
            "</text></questiontext></question></quiz>\n");
  run = Run({"import", unknown});
  EXPECT_EQ(run.Exit, 1);
  EXPECT_NE(run.Err.find(unknown + ":3: XML не прочитан: неизвестная ссылка &uarr;"),
            std::string::npos)
      << run.Err;
}

// Real quiz files written by others, read where they lie; each gives its summary, and what is
// written builds.
TEST_F(TrivekBankTool, ImportsRealQuizFiles) {
  const std::filesystem::path samples = TRIVEK_SAMPLE_QUIZ_DIR;
  if (samples.empty()) {
    GTEST_SKIP() << "no quiz files to read: configure with -DTRIVEK_SAMPLE_QUIZ_DIR=FOLDER";
  }
  ASSERT_TRUE(std::filesystem::is_directory(samples))
      << "TRIVEK_SAMPLE_QUIZ_DIR names no folder: " << samples;
  const std::pair<const char*, const char*> files[] = {
      {"04-ru-moodle-export-db.gift",
       "импортировано 1 вопрос из 20 в 1 теме; пропущено 19: 15 — не 4 альтернативы, 2 — "
       "короткий ответ, 1 — частичные баллы, 1 — не прочитан"},
      {"05-ru-pmbok.gift",
       "импортировано 0 вопросов из 52 в 0 темах; пропущено 52: 52 — не 4 альтернативы"},
      {"06-ru-pmbok-first-version.gift",
       "импортировано 20 вопросов из 50 в 1 теме; пропущено 30: 22 — сверх 20 вопросов в теме, "
       "8 — верно/неверно"},
      {"07-en-moodle-export-xmen.gift",
       "импортировано 10 вопросов из 13 в 1 теме; пропущено 3: 2 — на соответствие, 1 — "
       "описание без ответов"},
      {"08-en-moodle-export-ing-or-inf.gift",
       "импортировано 0 вопросов из 11 в 0 темах; пропущено 11: 10 — не 4 альтернативы, 1 — на "
       "соответствие"},
      {"09-gl-teacher-sibd.gift",
       "импортировано 0 вопросов из 3 в 0 темах; пропущено 3: 3 — символы вне Windows-1251"},
      {"10-fr-examen.gift",
       "импортировано 0 вопросов из 15 в 0 темах; пропущено 15: 4 — верно/неверно, 4 — "
       "описание без ответов, 3 — не 4 альтернативы, 2 — на соответствие, 2 — числовой ответ"},
      // "correct." is both the right alternative and a wrong one.
      {"11-vim-syntax-test.gift",
       "импортировано 0 вопросов из 4 в 0 темах; пропущено 4: 4 — повторяющиеся альтернативы"},
      {"ru-moodle-export-db.xml",
       "импортировано 1 вопрос из 20 в 1 теме; пропущено 19: 15 — не 4 альтернативы, 3 — "
       "короткий ответ, 1 — несколько верных ответов"},
  };
  for (const auto& [name, summary] : files) {
    const std::string gift = folder.File("out.gift");
    const ToolRun run = Run({"import", (samples / name).string(), "-o", gift});
    EXPECT_TRUE(run.Err.ends_with(std::string(summary) + "\n")) << name << ":\n" << run.Err;
    const bool imported = !std::string(summary).starts_with("импортировано 0 ");
    EXPECT_EQ(run.Exit, imported ? 0 : 1) << name;
    EXPECT_EQ(std::filesystem::exists(gift), imported) << name;
    if (!imported) continue;
    const ToolRun built = Run({"build", gift, "-o", folder.File("BANK.DAT")});
    EXPECT_EQ(built.Exit, 0) << name << ": " << built.Err;
    std::filesystem::remove(gift);
  }
  // Split, the file over 20 questions in a topic keeps them all.
  const ToolRun split =
      Run({"import", (samples / "06-ru-pmbok-first-version.gift").string(), "--split"});
  EXPECT_NE(split.Err.find("импортировано 42 вопроса из 50 в 3 темах"), std::string::npos)
      << split.Err;
}

TEST_F(TrivekBankTool, BuildSaysOnceWhatAFileInAnotherEncodingIs) {
  const std::string source = folder.File("cp1251.gift");
  WriteFile(source,
            Cp("$CATEGORY: Тема\n\nВопрос {=Да ~Нет ~Может ~Никогда}\n\nЕщё {=а ~б ~в ~г}\n"));
  const ToolRun run = Run({"build", source, "-o", folder.File("BANK.DAT")});
  EXPECT_EQ(run.Exit, 1);
  EXPECT_EQ(run.Err, source +
                         ":1: файл не в UTF-8 (впервые здесь): похоже, он в Windows-1251 (байт "
                         "на русскую букву); сохраните его в UTF-8 (iconv -f WINDOWS-1251 -t "
                         "UTF-8) или прочитайте командой trivek-bank import --encoding "
                         "cp1251\n");
  const ToolRun imported = Run({"import", source});
  EXPECT_EQ(imported.Exit, 0) << imported.Err;
  EXPECT_NE(imported.Err.find("файл прочитан в кодировке Windows-1251"), std::string::npos);
  EXPECT_NE(imported.Out.find("Вопрос {\n=Да\n"), std::string::npos) << imported.Out;
}

// The course's own topic on VAT, as a teacher would take it out to edit it.
std::string CourseTopicOnVat() {
  const std::string course = ReadText(std::string(TRIVEK_TEST_DATA_DIR) + "/../data/demo3.gift");
  std::size_t start = 0;
  for (int k = 0; k < 8; ++k) start = course.find("$CATEGORY:", start + 1);
  return course.substr(start, course.find("$CATEGORY:", start + 1) - start);
}

// A UTF-8 file with a stray byte is UTF-8 with a slip, named at its line, not a file in another
// encoding read as garbled text; only a file plainly in another encoding is read in it, and
// the report says which.
TEST_F(TrivekBankTool, ImportNamesStrayBytesOfAUtf8FileAndGuessesOnlyAWholeEncoding) {
  const std::string topic = CourseTopicOnVat();
  const std::size_t slip = topic.find("Ставка 10%");
  ASSERT_NE(slip, std::string::npos);
  const std::string slipLine =
      std::to_string(1 + std::count(topic.begin(), topic.begin() + static_cast<long>(slip), '\n'));
  std::size_t named = 0;  // every question of the course is named: "::nds01::"
  for (std::size_t at = topic.find("\n::"); at != std::string::npos;
       at = topic.find("\n::", at + 1))
    ++named;
  const std::string questions = std::to_string(named);
  std::string broken = topic;
  broken.replace(slip, std::string("С").size(), "\xFF");
  struct Row {
    const char* name;
    std::string contents;
    int exit;
    std::vector<std::string> messages;
  } rows[] = {
      {"slip.gift",
       broken,
       0,
       {"slip.gift:" + slipLine + ": байт 0xFF не читается в UTF-8",
        "из " + questions + " в 1 теме; пропущено 1"}},
      {"bom.gift",
       "\xEF\xBB\xBF" + broken,
       0,
       {"bom.gift:" + slipLine + ": байт 0xFF", "из " + questions + " в 1 теме; пропущено 1"}},
      {"only.gift",
       "Вопрос? {=Д\xFF ~Нет ~Может ~Никогда}\n",
       1,
       {"only.gift:1: байт 0xFF не читается в UTF-8", "импортировано 0 вопросов из 1"}},
      {"cp1251.gift",
       Utf8ToCp1251(topic),
       0,
       {"файл прочитан в кодировке Windows-1251",
        "из " + questions + " в 1 теме; ничего не пропущено"}},
  };
  for (const Row& row : rows) {
    const std::string source = folder.File(row.name), gift = folder.File("out.gift");
    WriteFile(source, row.contents);
    const ToolRun run = Run({"import", source, "-o", gift});
    EXPECT_EQ(run.Exit, row.exit) << row.name << ": " << run.Err;
    for (const std::string& message : row.messages) {
      EXPECT_NE(run.Err.find(message), std::string::npos) << row.name << ": " << run.Err;
    }
    const bool guessed = std::string(row.name) == "cp1251.gift";
    EXPECT_EQ(run.Err.find("в кодировке Windows-1251") != std::string::npos, guessed) << run.Err;
    EXPECT_EQ(std::filesystem::exists(gift), row.exit == 0) << row.name;
    if (row.exit == 0) {
      EXPECT_EQ(Run({"build", gift, "-o", folder.File("BANK.DAT")}).Exit, 0) << row.name;
      // What was written is the course's own text, never bytes read in another encoding.
      EXPECT_NE(ReadText(gift).find("Налог на добавленную стоимость"), std::string::npos);
    }
    std::filesystem::remove(gift);
  }
}

// Nothing a file holds, nor its name, reaches the terminal raw: an escape sequence, a bell or a
// bidirectional override in a type, an Aiken answer line or a file name is written as a C
// escape. XML cannot hold control characters at all: such a file is refused, its bytes unsaid.
TEST_F(TrivekBankTool, ImportMessagesEscapeWhatTheFileWouldSendToTheTerminal) {
  const std::string question =
      "<name><text>n</text></name><questiontext><text>q</text></questiontext>";
  struct Row {
    std::string name, contents;
    const char* shown;  // how the message writes what the file holds
  } rows[] = {
      {"aiken.txt", "Q?\nA. a\nB. b\nC. c\nD. d\nANSWER: \x1B[31mE\n", "\\x1B"},
      {"raw-type.xml",
       "<?xml version=\"1.0\"?>\n<quiz>\n<question type=\"\x1B]0;x\x07\">" + question +
           "</question>\n</quiz>\n",
       ":3: XML не прочитан"},
      {"entity-type.xml",
       "<?xml version=\"1.0\"?>\n<quiz>\n<question type=\"&#x1b;[2J\">" + question +
           "</question>\n</quiz>\n",
       ":3: XML не прочитан: ссылка на символ, которого нет в XML"},
      {"entity.xml",
       "<?xml version=\"1.0\"?>\n<quiz>\n<question type=\"multichoice\"><questiontext><text>q "
       "&e\x1B[1m;</text></questiontext></question>\n</quiz>\n",
       ":3: XML не прочитан"},
      {"bidi-type.xml",
       "<?xml version=\"1.0\"?>\n<quiz>\n<question type=\"\xE2\x80\xAEx\">" + question +
           "</question>\n</quiz>\n",
       "\\u202Ex"},
      {"name\x1B[2J.gift", "", "\\x1B"},  // no such file: its name is in the message
      {"bidi.txt", "Q?\nA. a\nB. b\nC. c\nD. d\nANSWER: \xE2\x80\xAE A\n", "\\u202E"},
  };
  for (const auto& row : rows) {
    const std::string source = folder.File(row.name);
    if (!row.contents.empty()) WriteFile(source, row.contents);
    const ToolRun run = Run({"import", source});
    EXPECT_EQ(run.Exit, 1) << row.name;
    for (const char* raw : {"\x1B", "\x07", "\xE2\x80\xAE"}) {
      EXPECT_EQ(run.Err.find(raw), std::string::npos) << row.name << ": " << run.Err;
    }
    EXPECT_NE(run.Err.find(row.shown), std::string::npos) << row.name << ": " << run.Err;
  }
}

}  // namespace
}  // namespace trivek::bank_test
