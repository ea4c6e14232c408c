// SPDX-License-Identifier: GPL-3.0-or-later
// The password digest the program uses: Nettle's PBKDF2-HMAC-SHA256, loaded when first needed,
// and salts from the kernel.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "security/nettle_password_digest.h"

namespace trivek {
namespace {

std::string Hex(std::span<const std::uint8_t> bytes) {
  std::string hex;
  for (const std::uint8_t byte : bytes) {
    hex += "0123456789abcdef"[byte >> 4];
    hex += "0123456789abcdef"[byte & 15];
  }
  return hex;
}

std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(NettlePasswordDigest, GivesTheKeysOfTheTestVectorsOfRfc7914) {
  // RFC 7914, section 11: 64-byte keys, so the second block of the derivation counts too.
  const struct {
    std::string_view Password, Salt;
    std::uint32_t Iterations;
    std::string_view Key;
  } rows[] = {
      {"passwd", "salt", 1,
       "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
       "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"},
      {"Password", "NaCl", 80000,
       "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
       "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d"},
  };
  const NettlePasswordDigest digest;
  for (const auto& row : rows) {
    std::vector<std::uint8_t> key(64);
    digest.DeriveKey(row.Password, Bytes(row.Salt), row.Iterations, key);
    EXPECT_EQ(Hex(key), row.Key) << row.Password;
    // The program's 32-byte key is the first block.
    std::vector<std::uint8_t> shorter(32);
    digest.DeriveKey(row.Password, Bytes(row.Salt), row.Iterations, shorter);
    EXPECT_EQ(Hex(shorter), row.Key.substr(0, 64)) << row.Password;
  }
}

TEST(NettlePasswordDigest, RefusesNoIterationsInsteadOfStopping) {
  // Nettle asserts a count of one at least; a count of zero from a damaged record must not
  // end the program.
  EXPECT_THROW(NettlePasswordDigest().Derive("pruk", PasswordSalt{}, 0), std::runtime_error);
}

TEST(NettlePasswordDigest, SaysWhyWithoutTheLibrary) {
  const struct {
    const char* Library;
    std::string_view Says;
  } rows[] = {
      {"libtrivek-no-such-library.so.0",
       "cannot load libtrivek-no-such-library.so.0 (Nettle, package libnettle8): "},
      {"libm.so.6", "libm.so.6 lacks nettle_pbkdf2_hmac_sha256"},
  };
  for (const auto& row : rows) {
    const NettlePasswordDigest digest(row.Library);
    for (int attempt = 0; attempt < 2; ++attempt) {  // the second from what the first found
      try {
        digest.Derive("pruk", PasswordSalt{}, 1);
        ADD_FAILURE() << row.Library << " gave a key";
      } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string_view(error.what()).substr(0, row.Says.size()), row.Says)
            << error.what();
      }
    }
  }
}

TEST(NettlePasswordDigest, FillsEverySaltByteAtRandom) {
  const NettlePasswordDigest digest;
  std::set<PasswordSalt> salts;
  std::vector<std::set<std::uint8_t>> valuesAt(PasswordSaltSize);
  for (int k = 0; k < 64; ++k) {
    const PasswordSalt salt = digest.NewSalt();
    salts.insert(salt);
    for (std::size_t at = 0; at < salt.size(); ++at) valuesAt[at].insert(salt[at]);
  }
  EXPECT_EQ(salts.size(), 64u);
  // A byte left unfilled would keep one value in every salt.
  for (std::size_t at = 0; at < PasswordSaltSize; ++at) {
    EXPECT_GT(valuesAt[at].size(), 1u) << "byte " << at;
  }
}

}  // namespace
}  // namespace trivek
