// SPDX-License-Identifier: GPL-3.0-or-later
#include "security/openssl_password_digest.h"

#include <dlfcn.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>
#include <stdexcept>
#include <string>

namespace trivek {

namespace {

// libcrypto is loaded when a password is first derived or salted, not at start-up: only the
// teacher's password uses it, and loading it costs the start-up time and 1.4 MiB. The headers
// give the functions' types; the library is the one OpenSSL 3 installs.
constexpr const char* CryptoLibrary = "libcrypto.so.3";

struct Crypto {
  decltype(&PKCS5_PBKDF2_HMAC) Pbkdf2 = nullptr;
  decltype(&EVP_sha256) Sha256 = nullptr;
  decltype(&RAND_bytes) RandomBytes = nullptr;
  std::string Error;  // why it could not be loaded; empty when every function is there
};

Crypto LoadCrypto() {
  Crypto crypto;
  void* library = dlopen(CryptoLibrary, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* why = dlerror();
    crypto.Error = std::string("cannot load ") + CryptoLibrary + " (OpenSSL 3, package libssl3)" +
                   (why ? std::string(": ") + why : std::string());
    return crypto;
  }
  // Kept loaded for the rest of the process.
  crypto.Pbkdf2 = reinterpret_cast<decltype(crypto.Pbkdf2)>(dlsym(library, "PKCS5_PBKDF2_HMAC"));
  crypto.Sha256 = reinterpret_cast<decltype(crypto.Sha256)>(dlsym(library, "EVP_sha256"));
  crypto.RandomBytes = reinterpret_cast<decltype(crypto.RandomBytes)>(dlsym(library, "RAND_bytes"));
  if (!crypto.Pbkdf2 || !crypto.Sha256 || !crypto.RandomBytes) {
    crypto.Error =
        std::string(CryptoLibrary) + " lacks PKCS5_PBKDF2_HMAC, EVP_sha256 or RAND_bytes";
  }
  return crypto;
}

const Crypto& LoadedCrypto() {
  static const Crypto crypto = LoadCrypto();
  if (!crypto.Error.empty()) throw std::runtime_error(crypto.Error);
  return crypto;
}

}  // namespace

PasswordKey OpenSslPasswordDigest::Derive(std::string_view password, const PasswordSalt& salt,
                                          std::uint32_t iterations) const {
  const Crypto& crypto = LoadedCrypto();
  PasswordKey key{};
  if (iterations == 0 || iterations > INT_MAX || password.size() > INT_MAX ||
      crypto.Pbkdf2(password.data(), static_cast<int>(password.size()), salt.data(),
                    static_cast<int>(salt.size()), static_cast<int>(iterations), crypto.Sha256(),
                    static_cast<int>(key.size()), key.data()) != 1) {
    throw std::runtime_error("PBKDF2-HMAC-SHA256 failed");
  }
  return key;
}

PasswordSalt OpenSslPasswordDigest::NewSalt() const {
  const Crypto& crypto = LoadedCrypto();
  PasswordSalt salt{};
  if (crypto.RandomBytes(salt.data(), static_cast<int>(salt.size())) != 1) {
    throw std::runtime_error("no random bytes for a salt");
  }
  return salt;
}

}  // namespace trivek
