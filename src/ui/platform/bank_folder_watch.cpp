// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/bank_folder_watch.h"

#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

namespace trivek {

namespace {

constexpr std::uint32_t FolderEvents = IN_CREATE | IN_DELETE | IN_MODIFY | IN_ATTRIB |
                                       IN_CLOSE_WRITE | IN_MOVED_FROM | IN_MOVED_TO |
                                       IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
constexpr std::uint32_t FileEvents =
    IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF;
// The folder gone from where it was, its file system unmounted, or notices lost.
constexpr std::uint32_t LostTrack =
    IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT | IN_IGNORED | IN_Q_OVERFLOW;

// File systems whose files may change with no notice here: network shares and user-space or
// cluster file systems.
bool SendsNoNotices(const char* path) {
  struct statfs fs {};
  if (statfs(path, &fs) != 0) return false;
  constexpr std::array<unsigned long, 15> remote = {
      0x6969,      // NFS
      0x517B,      // SMB
      0xFF534D42,  // CIFS
      0xFE534D42,  // SMB2
      0x65735546,  // FUSE
      0x73757245,  // Coda
      0x5346414F,  // AFS
      0x6B414653,  // kAFS
      0x01021997,  // 9P
      0x00C36400,  // Ceph
      0x564C,      // NCP
      0x7461636F,  // OCFS2
      0x01161970,  // GFS2
      0x0BD00BD0,  // Lustre
      0x786F4256,  // VirtualBox shared folders
  };
  const auto type = static_cast<unsigned long>(fs.f_type) & 0xFFFFFFFFUL;
  return std::find(remote.begin(), remote.end(), type) != remote.end();
}

bool IsSymbolicLink(const std::string& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

}  // namespace

BankFolderWatch::BankFolderWatch(std::string bankPath) : path_(std::move(bankPath)) {
  const std::filesystem::path path(path_);
  name_ = path.filename().string();
  const std::string folder = path.has_parent_path() ? path.parent_path().string() : ".";
  if (name_.empty() || SendsNoNotices(folder.c_str()) || SendsNoNotices(path_.c_str())) return;
  descriptor_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (descriptor_ < 0) return;
  folderWatch_ = inotify_add_watch(descriptor_, folder.c_str(), FolderEvents);
  if (folderWatch_ < 0 || !WatchTheFile()) GiveUp();
}

BankFolderWatch::~BankFolderWatch() {
  if (descriptor_ >= 0) close(descriptor_);
}

void BankFolderWatch::GiveUp() {
  if (descriptor_ >= 0) close(descriptor_);
  descriptor_ = -1;
  folderWatch_ = -1;
  fileWatch_ = -1;
}

bool BankFolderWatch::WatchTheFile() {
  if (IsSymbolicLink(path_)) return false;
  const int watch = inotify_add_watch(descriptor_, path_.c_str(), FileEvents);
  // The same file keeps its watch; another one's watch replaces the old file's.
  if (fileWatch_ >= 0 && fileWatch_ != watch) inotify_rm_watch(descriptor_, fileWatch_);
  fileWatch_ = watch;  // -1: no file of that name now
  return true;
}

void BankFolderWatch::ReadNotices() {
  // Aligned as the kernel's records are.
  alignas(inotify_event) std::array<char, 4096> buffer{};
  while (Following()) {
    const ssize_t size = read(descriptor_, buffer.data(), buffer.size());
    if (size < 0 && errno == EINTR) continue;
    if (size <= 0) {
      if (size < 0 && errno != EAGAIN) GiveUp();
      return;
    }
    bool bank = false;
    bool lost = false;
    for (ssize_t at = 0; at < size;) {
      inotify_event event{};
      std::memcpy(&event, buffer.data() + at, sizeof event);
      const char* name = buffer.data() + at + sizeof event;
      at += static_cast<ssize_t>(sizeof event + event.len);
      if (event.mask & IN_Q_OVERFLOW) {
        lost = true;
      } else if (event.wd == folderWatch_) {
        if (event.mask & LostTrack) lost = true;
        if (event.len > 0 && name_ == name) bank = true;
      } else if (event.wd >= 0 && event.wd == fileWatch_ && !(event.mask & IN_IGNORED)) {
        bank = true;
      }
    }
    if (bank) {
      marked_ = true;
      ++notices_;
    }
    // The name may give another file now: watch that one, unless it is a link.
    if (lost || (bank && !WatchTheFile())) {
      marked_ = true;
      ++notices_;
      GiveUp();
    }
  }
}

bool BankFolderWatch::AwaitNotice(std::uint64_t seen, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    ReadNotices();
    if (notices_ > seen || !Following()) return true;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd wait{.fd = descriptor_, .events = POLLIN, .revents = 0};
    poll(&wait, 1, static_cast<int>(left.count()));
  }
}

bool BankFolderWatch::TakeChange() {
  if (!Following()) return true;
  return std::exchange(marked_, false);
}

bool BankFolderWatch::ChangePending() {
  ReadNotices();
  return !Following() || marked_;
}

std::optional<BankIdentity> BankFolderWatch::Identity() {
  struct stat status {};
  if (stat(path_.c_str(), &status) != 0) return std::nullopt;
  constexpr std::int64_t Billion = 1'000'000'000;
  return BankIdentity{
      .Device = static_cast<std::uint64_t>(status.st_dev),
      .Inode = static_cast<std::uint64_t>(status.st_ino),
      .Size = static_cast<std::int64_t>(status.st_size),
      .ModifiedNs =
          static_cast<std::int64_t>(status.st_mtim.tv_sec) * Billion + status.st_mtim.tv_nsec,
      .ChangedNs =
          static_cast<std::int64_t>(status.st_ctim.tv_sec) * Billion + status.st_ctim.tv_nsec,
  };
}

}  // namespace trivek
