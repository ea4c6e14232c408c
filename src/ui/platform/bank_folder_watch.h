// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "core/4_program/bank_watch.h"

namespace trivek {

// Follows the bank file through the kernel's file notices (inotify): its folder, for the name
// being created, removed, renamed or replaced, and the file itself, for writes through any of
// its names. Reading the notices marks the bank as changed; the program's refresh only looks at
// the mark. Where notices cannot be trusted (a network share or a user-space file system, which
// see no change made on another machine; the bank a symbolic link; the folder itself moved or
// removed; notices lost), the watch gives up and answers "changed" to every question, so that
// the program reads the bank each time as it would with no watch. Plain POSIX: the program's
// event loop waits on Descriptor() (BankWatcher), a script or a benchmark can read it itself.
class BankFolderWatch : public IBankWatch {
 public:
  explicit BankFolderWatch(std::string bankPath);
  ~BankFolderWatch() override;
  BankFolderWatch(const BankFolderWatch&) = delete;
  BankFolderWatch& operator=(const BankFolderWatch&) = delete;

  // Whether the file is followed; once false, it stays so.
  bool Following() const { return descriptor_ >= 0; }
  // What to wait on for notices; -1 when not following.
  int Descriptor() const { return descriptor_; }
  // Notices of the bank read so far.
  std::uint64_t Notices() const { return notices_; }

  // Reads the notices that have come in, without waiting.
  void ReadNotices();
  // Waits until more than `seen` notices of the bank have been read (or the watch gave up),
  // at most `timeout`; false when none came in that time.
  bool AwaitNotice(std::uint64_t seen, std::chrono::milliseconds timeout);

  // IBankWatch
  bool TakeChange() override;
  bool ChangePending() override;
  std::optional<BankIdentity> Identity() override;

 private:
  void GiveUp();
  // The file's own watch, set on whatever file the name now gives; false for a name that
  // gives a symbolic link.
  bool WatchTheFile();

  std::string path_;
  std::string name_;
  int descriptor_ = -1;
  int folderWatch_ = -1;
  int fileWatch_ = -1;
  bool marked_ = false;
  std::uint64_t notices_ = 0;
};

}  // namespace trivek
