// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/1_base/password.h"

namespace trivek {

// PBKDF2-HMAC-SHA256 and random salts from OpenSSL's libcrypto.
class TOpenSslPasswordDigest : public IPasswordDigest {
 public:
  TPasswordKey Derive(std::string_view password, const TPasswordSalt& salt,
                      std::uint32_t iterations) const override;
  TPasswordSalt NewSalt() const override;
};

}  // namespace trivek
