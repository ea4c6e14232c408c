// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/1_base/password.h"

namespace trivek {

// PBKDF2-HMAC-SHA256 and random salts from OpenSSL's libcrypto.
class OpenSslPasswordDigest : public IPasswordDigest {
 public:
  PasswordKey Derive(std::string_view password, const PasswordSalt& salt,
                     std::uint32_t iterations) const override;
  PasswordSalt NewSalt() const override;
};

}  // namespace trivek
