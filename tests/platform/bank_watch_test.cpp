// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QWidget>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "script/script_parser.h"
#include "ui/platform/bank_folder_watch.h"
#include "ui/platform/bank_watcher.h"
#include "ui/platform/running_program.h"
#include "ui/script/script_player.h"
#include "ui/script/simulated_clock.h"

namespace trivek {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

class BankFolderWatchTest : public ::testing::Test {
 protected:
  BankFolderWatchTest() : folder(folderHolder.path().toStdString()), bank(folder / "DEMO3.DAT") {
    WriteFile(bank, "first");
  }

  QTemporaryDir folderHolder;
  fs::path folder;
  fs::path bank;
};

// Every way the bank can change under the program gives a notice, once the kernel has it;
// other files of the folder give none, and nothing is marked until a notice is read.
TEST_F(BankFolderWatchTest, EveryChangeOfTheBankGivesANotice) {
  const std::string other = (folder / "other").string();
  QTemporaryDir source;
  const fs::path copy = fs::path(source.path().toStdString()) / "copy";
  WriteFile(copy, "copy");
  struct Row {
    const char* what;
    std::function<void()> change;
  } rows[] = {
      {"rewritten in place", [&] { WriteFile(bank, "second"); }},
      {"removed", [&] { fs::remove(bank); }},
      {"copied in anew", [&] { fs::copy_file(copy, bank, fs::copy_options::overwrite_existing); }},
      {"copied over itself",
       [&] { fs::copy_file(copy, bank, fs::copy_options::overwrite_existing); }},
      {"replaced by a rename",
       [&] {
         WriteFile(other, "third");
         fs::rename(other, bank);
       }},
      {"renamed away", [&] { fs::rename(bank, other); }},
      {"renamed back", [&] { fs::rename(other, bank); }},
      {"its permissions changed", [&] { fs::permissions(bank, fs::perms::owner_read); }},
      {"given a second name",
       [&] {
         fs::permissions(bank, fs::perms::owner_read | fs::perms::owner_write);
         fs::create_hard_link(bank, folder / "link");
       }},
  };
  BankFolderWatch watch(bank.string());
  ASSERT_TRUE(watch.Following());
  for (const Row& row : rows) {
    watch.ReadNotices();
    EXPECT_FALSE(watch.TakeChange()) << row.what;
    const std::uint64_t seen = watch.Notices();
    row.change();
    EXPECT_TRUE(watch.AwaitNotice(seen, 5s)) << row.what;
    EXPECT_TRUE(watch.ChangePending()) << row.what;
    EXPECT_TRUE(watch.TakeChange()) << row.what;
    EXPECT_FALSE(watch.TakeChange()) << row.what;  // taken
    EXPECT_TRUE(watch.Following()) << row.what;
  }

  // Written through the other name: the file's own watch sees it.
  watch.ReadNotices();
  watch.TakeChange();
  const std::uint64_t seen = watch.Notices();
  WriteFile(folder / "link", "through the link");
  EXPECT_TRUE(watch.AwaitNotice(seen, 5s));
  EXPECT_TRUE(watch.TakeChange());

  // Another file of the folder is no concern of the bank's.
  watch.ReadNotices();
  watch.TakeChange();
  WriteFile(folder / "RESULTS.TXT", "results");
  fs::remove(folder / "RESULTS.TXT");
  EXPECT_FALSE(watch.AwaitNotice(watch.Notices(), 200ms));
  EXPECT_FALSE(watch.TakeChange());
}

TEST_F(BankFolderWatchTest, TheIdentityChangesWithTheFile) {
  BankFolderWatch watch(bank.string());
  const std::optional<BankIdentity> before = watch.Identity();
  ASSERT_TRUE(before);
  EXPECT_EQ(watch.Identity(), before);
  WriteFile(folder / "new", "first");
  fs::rename(folder / "new", bank);  // the same bytes, another file
  EXPECT_NE(watch.Identity(), before);
  fs::remove(bank);
  EXPECT_FALSE(watch.Identity());
}

// Where the watch cannot follow the file it gives up, and answers "changed" from then on.
TEST_F(BankFolderWatchTest, AWatchThatLosesTrackSaysChangedEveryTime) {
  QTemporaryDir elsewhere;
  const fs::path target = fs::path(elsewhere.path().toStdString()) / "bank";
  WriteFile(target, "target");
  struct Row {
    const char* what;
    std::function<void(const fs::path& watched)> lose;  // nothing: lost at the start
    bool followsAtFirst;
  } rows[] = {
      {"the bank a symbolic link", {}, false},
      {"the bank replaced by a symbolic link",
       [&](const fs::path& watched) {
         fs::remove(watched);
         fs::create_symlink(target, watched);
       },
       true},
      {"its folder removed",
       [&](const fs::path& watched) { fs::remove_all(watched.parent_path()); }, true},
      {"its folder moved",
       [&](const fs::path& watched) {
         fs::rename(watched.parent_path(), watched.parent_path().string() + ".moved");
       },
       true},
  };
  for (const Row& row : rows) {
    QTemporaryDir holder;
    const fs::path inner = fs::path(holder.path().toStdString()) / "folder";
    fs::create_directory(inner);
    const fs::path watched = inner / "DEMO3.DAT";
    if (row.lose) {
      WriteFile(watched, "bank");
    } else {
      fs::create_symlink(target, watched);
    }
    BankFolderWatch watch(watched.string());
    EXPECT_EQ(watch.Following(), row.followsAtFirst) << row.what;
    if (row.lose) {
      row.lose(watched);
      EXPECT_TRUE(watch.AwaitNotice(watch.Notices(), 5s)) << row.what;
    }
    EXPECT_FALSE(watch.Following()) << row.what;
    for (int k = 0; k < 2; ++k) {
      EXPECT_TRUE(watch.TakeChange()) << row.what;
      EXPECT_TRUE(watch.ChangePending()) << row.what;
    }
    fs::remove_all(inner.string() + ".moved");
  }
}

// In the program the event loop reads the notices: a change is marked by the time the loop
// has run, with no one reading the watch.
TEST_F(BankFolderWatchTest, TheEventLoopReadsTheNotices) {
  BankWatcher watcher(bank.string());
  BankFolderWatch& watch = watcher.Watch();
  ASSERT_TRUE(watch.Following());
  fs::remove(bank);
  QDeadlineTimer deadline(5000);
  while (watch.Notices() == 0 && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
  EXPECT_EQ(watch.Notices(), 1u);
  EXPECT_TRUE(watch.TakeChange());
}

// The scenario player's bank step: it holds once the program's watch has the notice, and fails
// when no notice comes.
class BankStepProgram : public IRunningProgram {
 public:
  class Window : public QWidget {
   public:
    explicit Window(BankStepProgram& program) : program_(program) {}

   protected:
    void closeEvent(QCloseEvent* event) override {
      QWidget::closeEvent(event);
      program_.ended = true;
      QCoreApplication::exit(0);
    }

   private:
    BankStepProgram& program_;
  };

  QWidget& MainWindowWidget() override { return window; }
  bool Ended() const override { return ended; }
  QString HelpFile() const override { return {}; }
  void SetCommandRunner(CommandRunner) override {}
  BankFolderWatch* BankWatch() override { return watch; }

  BankFolderWatch* watch = nullptr;
  bool ended = false;
  Window window{*this};
};

TEST_F(BankFolderWatchTest, TheBankStepWaitsForTheNotice) {
  QTemporaryDir source;
  const fs::path copy = fs::path(source.path().toStdString()) / "NEW.DAT";
  WriteFile(copy, "new bank");
  struct Row {
    const char* watchedName;
    int verdict;
    const char* report;
  } rows[] = {
      {"DEMO3.DAT", 0, "bank remove  ok"},
      {"OTHER.DAT", 1, "the bank watch had no notice of the change"},
  };
  for (const Row& row : rows) {
    WriteFile(bank, "bank");
    BankFolderWatch watch((folder / row.watchedName).string());
    ASSERT_TRUE(watch.Following());
    BankStepProgram program;
    program.watch = &watch;
    SimulatedClock clock(MakeDateTime(2026, 1, 5, 9, 0, 0));
    ScriptParse script = ParseScript("bank \"" + copy.string() + "\"\nbank remove\n");
    ASSERT_TRUE(script.Error.empty()) << script.Error;
    std::ostringstream report;
    ScriptPlayer player(program, clock, std::move(script.Steps), {folder, folder}, report);
    player.SetBankNoticeWait(300ms);
    program.window.show();
    player.Start();
    QCoreApplication::exec();
    EXPECT_EQ(player.Finish(0), row.verdict) << row.watchedName << "\n" << report.str();
    EXPECT_NE(report.str().find(row.report), std::string::npos) << report.str();
    if (row.verdict == 0) {
      // Both changes were read by the step itself, before the next one ran.
      EXPECT_GE(watch.Notices(), 2u);
      EXPECT_FALSE(fs::exists(bank));
    }
  }
}

}  // namespace
}  // namespace trivek
