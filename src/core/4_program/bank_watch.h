// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

namespace trivek {

// A file as the system knows it: replaced, rewritten or touched, it has another identity.
struct BankIdentity {
  std::uint64_t Device = 0;
  std::uint64_t Inode = 0;
  std::int64_t Size = 0;
  std::int64_t ModifiedNs = 0;
  std::int64_t ChangedNs = 0;
  friend bool operator==(const BankIdentity&, const BankIdentity&) = default;
};

// Tells the program when its bank file may have changed, so that a refresh reads the topic
// headers again only then. With none in place every refresh reads them.
class IBankWatch {
 public:
  virtual ~IBankWatch() = default;
  // Whether the bank may have changed since the last call, clearing the mark. Asked on every
  // refresh, so it looks only at what the watch already knows; a watch that cannot follow the
  // file answers yes.
  virtual bool TakeChange() = 0;
  // Whether a change is marked and not yet taken, counting notices that have just come in.
  virtual bool ChangePending() = 0;
  // The bank's identity now; nothing when the file cannot be looked at.
  virtual std::optional<BankIdentity> Identity() = 0;
};

}  // namespace trivek
