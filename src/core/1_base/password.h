// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "install_settings.h"

namespace trivek {

// Longest teacher password kept, in bytes.
inline constexpr std::size_t PasswordLimit = 40;

// The teacher password is kept only as a salted key derived from it, never in a form that gives
// it back: neither the binary nor memory holds the text.
inline constexpr std::size_t PasswordSaltSize = 16;
inline constexpr std::size_t PasswordKeySize = 32;
inline constexpr std::uint32_t PasswordIterations = 600000;

using PasswordSalt = std::array<std::uint8_t, PasswordSaltSize>;
using PasswordKey = std::array<std::uint8_t, PasswordKeySize>;

struct PasswordHash {
  PasswordSalt Salt{};
  PasswordKey Key{};
  std::uint32_t Iterations = 0;  // 0: no password set

  bool operator==(const PasswordHash&) const = default;
};

// The key derivation and the salts, from a well-kept cryptographic library (the core stays
// standard C++; the program hands in the implementation).
class IPasswordDigest {
 public:
  virtual ~IPasswordDigest() = default;
  virtual PasswordKey Derive(std::string_view password, const PasswordSalt& salt,
                             std::uint32_t iterations) const = 0;
  virtual PasswordSalt NewSalt() const = 0;
};

// The part of a text that the password keeps: the bytes before the first one that would
// scramble to zero (the mask byte) or end it (a zero), at most PasswordLimit of them. Header-only
// so that the build's hashing tool keeps the initial password by the same rule.
inline std::string KeptPassword(std::string_view text) {
  std::string kept;
  for (const char c : text) {
    if (c == '\0' || static_cast<std::uint8_t>(c) == install::ScrambleMask) break;
    if (kept.size() == PasswordLimit) break;
    kept += c;
  }
  return kept;
}

// The salted hash of the kept part of `text`, with a fresh salt.
PasswordHash HashPassword(const IPasswordDigest& digest, std::string_view text);

// Whether `typed` is the password of `hash`: exactly, case and blanks count. The keys are
// compared in constant time.
bool MatchesPassword(const IPasswordDigest& digest, const PasswordHash& hash,
                     std::string_view typed);

}  // namespace trivek
