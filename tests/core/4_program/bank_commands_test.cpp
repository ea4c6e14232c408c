// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/4_program/bank_commands.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/1_base/errors.h"
#include "core/4_program/topic_status.h"
#include "test_program.h"

namespace trivek {
namespace {

using testing_people::ProgramFixture;
using testing_people::TempBank;
using Titles = std::vector<std::string>;

// A watch the test drives: it marks a notice, and says which file the bank is.
class FakeBankWatch : public IBankWatch {
 public:
  bool TakeChange() override { return std::exchange(marked, false); }
  bool ChangePending() override { return marked; }
  std::optional<BankIdentity> Identity() override { return file; }

  // A change of the file that the watch notices.
  void Notice() {
    marked = true;
    Touch();
  }
  // A change that it misses (no notice), though the file is another.
  void Touch() { file = BankIdentity{.Inode = file ? file->Inode + 1 : 1}; }

  bool marked = false;
  std::optional<BankIdentity> file = BankIdentity{.Inode = 1};
};

class BankRefreshTest : public ::testing::Test {
 protected:
  BankRefreshTest() : bank({"one", "two", "three"}), f(bank.Path()) {}

  void Watch() { f.program.BankWatch = &watch; }
  Titles Refresh() { return RefreshTopicTitles(f.program); }

  TempBank bank;
  ProgramFixture f;
  FakeBankWatch watch;
};

TEST_F(BankRefreshTest, WithoutAWatchEveryRefreshReadsTheBank) {
  EXPECT_EQ(Refresh(), (Titles{"one", "two", "three"}));
  EXPECT_EQ(f.program.Settings.TopicCount, 3);
  bank.Rewrite({"A", "B"});
  EXPECT_EQ(Refresh(), (Titles{"A", "B"}));
  EXPECT_EQ(f.program.Settings.TopicCount, 2);
  bank.Remove();
  EXPECT_THROW(Refresh(), MissingBank);
}

TEST_F(BankRefreshTest, AWatchedBankIsReadAgainOnlyAfterANotice) {
  Watch();
  EXPECT_EQ(Refresh(), (Titles{"one", "two", "three"}));  // nothing kept yet: read
  // Changes without a notice are not looked for: the kept titles and offsets stand.
  bank.Rewrite({"A", "B"});
  EXPECT_EQ(Refresh(), (Titles{"one", "two", "three"}));
  bank.Remove();
  EXPECT_EQ(Refresh(), (Titles{"one", "two", "three"}));
  EXPECT_EQ(f.program.Settings.TopicCount, 3);

  bank.Rewrite({"A", "B"});
  watch.Notice();
  EXPECT_EQ(Refresh(), (Titles{"A", "B"}));
  EXPECT_EQ(f.program.Settings.TopicCount, 2);
  EXPECT_EQ(f.program.Topics[1].Offset, TopicHeadersEnd(2));

  // A read that fails keeps nothing: the next refresh reads again with no new notice.
  bank.Remove();
  watch.Notice();
  EXPECT_THROW(Refresh(), MissingBank);
  EXPECT_THROW(Refresh(), MissingBank);
  bank.Rewrite({"C"});
  EXPECT_EQ(Refresh(), (Titles{"C"}));
  EXPECT_EQ(Refresh(), (Titles{"C"}));
}

TEST_F(BankRefreshTest, TheChooserListsTheKeptTitles) {
  Watch();
  f.program.Topics[1].QuestCount = 1;
  f.answers().Add(-1, 1, 1, 1);
  EXPECT_EQ(ListTopics(f.program, true), (Titles{"  T+  one", "        two", "        three"}));
  bank.Remove();
  EXPECT_EQ(ListTopics(f.program, true), (Titles{"  T+  one", "        two", "        three"}));
  watch.Notice();
  EXPECT_THROW(ListTopics(f.program, true), MissingBank);
}

// The quiz reads topic data at the offsets in memory. A notice means the change came after the
// last refresh, whose offsets hold as they always have; a changed file without a notice means
// the watch cannot follow it, so the headers are read again and the watch trusted no more.
TEST_F(BankRefreshTest, AQuizReadsTheHeadersAgainWhenTheWatchMissedAChange) {
  struct Row {
    const char* what;
    bool notice;      // the watch noticed the change
    bool identified;  // the file's identity is another after the change (else the same)
    int topicsAfter;  // TopicCount once the topic is loaded
  } rows[] = {
      {"a change noticed after the refresh", true, true, 3},
      {"the same file", false, false, 3},
      {"a change with no notice", false, true, 2},
  };
  for (const Row& row : rows) {
    ProgramFixture program(bank.Path());
    FakeBankWatch rowWatch;
    program.program.BankWatch = &rowWatch;
    bank.Rewrite({"one", "two", "three"});
    RefreshTopicTitles(program.program);
    bank.Rewrite({"A", "B"});  // two topics: the data starts earlier
    if (row.notice) rowWatch.marked = true;
    if (row.identified) rowWatch.Touch();
    bool loaded = true;
    try {
      LoadTopic(program.program, 1);
    } catch (const BankError&) {
      loaded = false;  // the old offsets in a file of another layout
    }
    // Read again, the headers give the topic where it is.
    if (row.topicsAfter == 2) {
      EXPECT_TRUE(loaded) << row.what;
    }
    EXPECT_EQ(program.program.Settings.TopicCount, row.topicsAfter) << row.what;
    EXPECT_EQ(program.program.Headers.WatchTrusted, row.topicsAfter == 3) << row.what;
  }
}

TEST_F(BankRefreshTest, AfterAMissedChangeEveryRefreshReadsTheBank) {
  Watch();
  Refresh();
  bank.Rewrite({"A", "B"});
  watch.Touch();
  EXPECT_EQ(LoadTopic(f.program, 2).Size(), LoadTopic(f.program, 1).Size());
  EXPECT_EQ(f.program.Topics[2].Offset,
            f.program.Topics[1].Offset + LoadTopic(f.program, 1).Size());
  EXPECT_EQ(Refresh(), (Titles{"A", "B"}));
  bank.Rewrite({"C"});
  EXPECT_EQ(Refresh(), (Titles{"C"}));  // no notice, no identity asked
}

TEST_F(BankRefreshTest, AQuizOnAVanishedBankSaysItCannotOpenTheFile) {
  Watch();
  Refresh();
  bank.Remove();
  for (const bool notice : {true, false}) {
    f.program.Headers.WatchTrusted = true;
    f.program.Headers.Current = true;
    watch.marked = notice;
    watch.file = std::nullopt;
    try {
      LoadTopic(f.program, 1);
      ADD_FAILURE() << "loaded a topic of a removed bank";
    } catch (const CommandError& error) {
      EXPECT_EQ(std::string(error.what()), "Cannot open file " + bank.Path()) << notice;
    }
    EXPECT_EQ(f.program.Headers.WatchTrusted, notice);
  }
}

}  // namespace
}  // namespace trivek
