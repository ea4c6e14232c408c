// SPDX-License-Identifier: GPL-3.0-or-later
#include "security/nettle_password_digest.h"

#include <dlfcn.h>
#include <nettle/pbkdf2.h>
#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <type_traits>

namespace trivek {

NettlePasswordDigest::Pbkdf2Function NettlePasswordDigest::LoadedPbkdf2() const {
  // Loaded by name; the header gives the function's type.
  static_assert(std::is_same_v<decltype(&pbkdf2_hmac_sha256), Pbkdf2Function>);
  std::call_once(loaded_, [this] {
    void* library = dlopen(library_, RTLD_NOW | RTLD_LOCAL);  // kept for the process
    if (library == nullptr) {
      const char* why = dlerror();
      error_ = std::string("cannot load ") + library_ + " (Nettle, package libnettle8)" +
               (why ? std::string(": ") + why : std::string());
      return;
    }
    pbkdf2_ = reinterpret_cast<Pbkdf2Function>(dlsym(library, "nettle_pbkdf2_hmac_sha256"));
    if (pbkdf2_ == nullptr) error_ = std::string(library_) + " lacks nettle_pbkdf2_hmac_sha256";
  });
  if (pbkdf2_ == nullptr) throw std::runtime_error(error_);
  return pbkdf2_;
}

void NettlePasswordDigest::DeriveKey(std::string_view password, std::span<const std::uint8_t> salt,
                                     std::uint32_t iterations, std::span<std::uint8_t> key) const {
  const Pbkdf2Function pbkdf2 = LoadedPbkdf2();
  // Nettle asserts a count of at least one.
  if (iterations == 0) throw std::runtime_error("PBKDF2-HMAC-SHA256 needs one iteration at least");
  pbkdf2(password.size(), reinterpret_cast<const std::uint8_t*>(password.data()), iterations,
         salt.size(), salt.data(), key.size(), key.data());
}

PasswordKey NettlePasswordDigest::Derive(std::string_view password, const PasswordSalt& salt,
                                         std::uint32_t iterations) const {
  PasswordKey key{};
  DeriveKey(password, salt, iterations, key);
  return key;
}

PasswordSalt NettlePasswordDigest::NewSalt() const {
  PasswordSalt salt{};
  std::size_t filled = 0;
  while (filled < salt.size()) {
    const ssize_t got = getrandom(salt.data() + filled, salt.size() - filled, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error(std::string("no random bytes for a salt: ") + std::strerror(errno));
    }
    filled += static_cast<std::size_t>(got);
  }
  return salt;
}

}  // namespace trivek
