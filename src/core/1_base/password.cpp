// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/1_base/password.h"

namespace trivek {

namespace {

// Every byte is looked at whatever the others hold, so the time tells nothing of where the keys
// part.
bool SameKeys(const PasswordKey& a, const PasswordKey& b) {
  unsigned difference = 0;
  for (std::size_t k = 0; k < a.size(); ++k) difference |= unsigned{a[k]} ^ unsigned { b[k] };
  return difference == 0;
}

}  // namespace

PasswordHash HashPassword(const IPasswordDigest& digest, std::string_view text) {
  PasswordHash hash;
  hash.Salt = digest.NewSalt();
  hash.Iterations = PasswordIterations;
  hash.Key = digest.Derive(KeptPassword(text), hash.Salt, hash.Iterations);
  return hash;
}

bool MatchesPassword(const IPasswordDigest& digest, const PasswordHash& hash,
                     std::string_view typed) {
  if (hash.Iterations == 0) return false;
  // The typed text whole: a text beyond the kept part (longer, or with the mask byte) is not
  // the password.
  return SameKeys(digest.Derive(typed, hash.Salt, hash.Iterations), hash.Key);
}

}  // namespace trivek
