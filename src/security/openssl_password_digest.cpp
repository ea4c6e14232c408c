// SPDX-License-Identifier: GPL-3.0-or-later
#include "security/openssl_password_digest.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>
#include <stdexcept>

namespace trivek {

PasswordKey OpenSslPasswordDigest::Derive(std::string_view password, const PasswordSalt& salt,
                                          std::uint32_t iterations) const {
  PasswordKey key{};
  if (iterations == 0 || iterations > INT_MAX || password.size() > INT_MAX ||
      PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                        static_cast<int>(salt.size()), static_cast<int>(iterations), EVP_sha256(),
                        static_cast<int>(key.size()), key.data()) != 1) {
    throw std::runtime_error("PBKDF2-HMAC-SHA256 failed");
  }
  return key;
}

PasswordSalt OpenSslPasswordDigest::NewSalt() const {
  PasswordSalt salt{};
  if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1) {
    throw std::runtime_error("no random bytes for a salt");
  }
  return salt;
}

}  // namespace trivek
