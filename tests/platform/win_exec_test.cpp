// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/win_exec.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace trivek {
namespace {

namespace fs = std::filesystem;

// A fresh folder with a few files of each kind WinExec tells apart, and PATH set to it alone.
class WinExecTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "trivek-winexec-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    const char* path = std::getenv("PATH");
    oldPath_ = path ? path : "";
    setenv("PATH", dir_.c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", oldPath_.c_str(), 1);
    std::error_code error;
    fs::remove_all(dir_, error);
  }

  fs::path Write(const std::string& name, const std::string& text, bool executable) {
    const fs::path file = dir_ / name;
    std::ofstream(file) << text;
    chmod(file.c_str(), executable ? 0755 : 0644);
    return file;
  }

  // Waits a while for a file a started program writes.
  static bool Appears(const fs::path& file) {
    for (int k = 0; k < 1000 && !fs::exists(file); ++k) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return fs::exists(file);
  }

  fs::path dir_;
  std::string oldPath_;
};

TEST_F(WinExecTest, FailuresComeBelow32WithTheirReason) {
  Write("plain.txt", "not a program\n", false);
  Write("garbage", "\x7f\x01\x02 no format the system runs", true);
  fs::create_directory(dir_ / "folder");
  struct CommandLineCase {
    std::string Line;
    int Result;
  };
  const CommandLineCase cases[] = {
      {"", weFileNotFound},
      {"   ", weFileNotFound},
      {"no-such-program 0.lbh", weFileNotFound},
      {(dir_ / "no-such-program").string(), weFileNotFound},
      {(dir_ / "no-such-folder/program").string(), wePathNotFound},
      {"plain.txt", weAccessDenied},
      {(dir_ / "plain.txt").string(), weAccessDenied},
      {(dir_ / "folder").string(), weAccessDenied},
      {"garbage", weBadFormat},
  };
  for (const CommandLineCase& c : cases) {
    const int result = WinExec(c.Line);
    EXPECT_EQ(result, c.Result) << "line: " << c.Line;
    EXPECT_LT(result, weMinStarted) << "line: " << c.Line;
  }
}

TEST_F(WinExecTest, StartsTheProgramWithItsWordsAndDoesNotWait) {
  // Writes its arguments one a line, but only once the caller has gone on and made GO; had
  // WinExec waited for it, GO would never come in time.
  Write("record",
        "#!/bin/sh\nPATH=/usr/bin:/bin\n"
        "i=0; while [ ! -e \"$GO\" ] && [ $i -lt 100 ]; do sleep 0.05; i=$((i+1)); done\n"
        "if [ -e \"$GO\" ]; then for a in \"$@\"; do echo \"$a\"; done; else echo waited; fi"
        " > \"$OUT.part\" && mv \"$OUT.part\" \"$OUT\"\n",
        true);
  const fs::path out = dir_ / "out.txt";
  const fs::path go = dir_ / "go";
  setenv("OUT", out.c_str(), 1);
  setenv("GO", go.c_str(), 1);
  EXPECT_EQ(WinExec("record 0.lbh \"two words\" $HOME;x"), weStarted);
  std::ofstream(go) << "go";
  ASSERT_TRUE(Appears(out));
  std::ifstream in(out);
  const std::string lines((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(lines, "0.lbh\ntwo words\n$HOME;x\n");
  unsetenv("OUT");
  unsetenv("GO");
}

TEST_F(WinExecTest, TheProgramsFolderComesBeforePath) {
  // A program of the same name as this test binary on PATH: the one beside us wins.
  const std::string self = QCoreApplication::applicationFilePath().toStdString();
  const std::string name = fs::path(self).filename().string();
  Write(name, "#!/bin/sh\n", true);
  std::string path;
  EXPECT_EQ(FindProgram(name, path), weStarted);
  EXPECT_EQ(fs::canonical(path), fs::canonical(self));
  setenv("PATH", "", 1);
  EXPECT_EQ(FindProgram(name, path), weStarted);
  EXPECT_EQ(FindProgram("no-such-program", path), weFileNotFound);
}

TEST_F(WinExecTest, AnExecutableLaterOnPathWinsOverANonExecutableBeforeIt) {
  const fs::path second = dir_ / "second";
  fs::create_directory(second);
  Write("tool", "not executable", false);
  std::ofstream(second / "tool") << "#!/bin/sh\necho > \"$OUT\"\n";
  chmod((second / "tool").c_str(), 0755);
  const fs::path out = dir_ / "touched";
  setenv("OUT", out.c_str(), 1);
  setenv("PATH", (dir_.string() + ":" + second.string()).c_str(), 1);
  EXPECT_EQ(WinExec("tool"), weStarted);
  EXPECT_TRUE(Appears(out));
  unsetenv("OUT");
}

}  // namespace
}  // namespace trivek
