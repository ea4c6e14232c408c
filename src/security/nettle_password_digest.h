// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

#include "core/1_base/password.h"

namespace trivek {

// PBKDF2-HMAC-SHA256 from Nettle, and salts from the kernel's random source (getrandom).
// Nettle is loaded when a key is first derived, not at start-up: only the teacher's password
// uses it. The object keeps it loaded from then on.
class NettlePasswordDigest : public IPasswordDigest {
 public:
  // The library as Debian's libnettle8 installs it.
  static constexpr const char* Library = "libnettle.so.8";

  // `library`: where to find Nettle; another name is for a test of one that is missing.
  explicit NettlePasswordDigest(const char* library = Library) : library_(library) {}

  PasswordKey Derive(std::string_view password, const PasswordSalt& salt,
                     std::uint32_t iterations) const override;
  PasswordSalt NewSalt() const override;

  // The same derivation with a salt and a key of any length (Derive is the program's sizes).
  void DeriveKey(std::string_view password, std::span<const std::uint8_t> salt,
                 std::uint32_t iterations, std::span<std::uint8_t> key) const;

 private:
  using Pbkdf2Function = void (*)(std::size_t, const std::uint8_t*, unsigned, std::size_t,
                                  const std::uint8_t*, std::size_t, std::uint8_t*);
  Pbkdf2Function LoadedPbkdf2() const;

  const char* library_;
  mutable std::once_flag loaded_;
  mutable Pbkdf2Function pbkdf2_ = nullptr;
  mutable std::string error_;  // why Nettle could not be loaded
};

}  // namespace trivek
