// SPDX-License-Identifier: GPL-3.0-or-later
// trivek_password_hash PASSWORD_FILE HEADER: a build step. Writes HEADER with a fresh salt and
// the PBKDF2-HMAC-SHA256 key of the initial teacher password read from PASSWORD_FILE (its
// bytes as they are, kept as the program keeps a password), so that the program carries the
// hash and never the password.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <span>
#include <sstream>
#include <string>

#include "security/openssl_password_digest.h"

namespace {

std::string ByteList(std::span<const std::uint8_t> bytes) {
  std::string list;
  for (const std::uint8_t byte : bytes) {
    char item[8];
    std::snprintf(item, sizeof item, "0x%02x, ", unsigned{byte});
    list += item;
  }
  return list;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: trivek_password_hash PASSWORD_FILE HEADER\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "trivek_password_hash: cannot read " << argv[1] << "\n";
    return 1;
  }
  const std::string password((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  const std::string kept = trivek::KeptPassword(password);
  const trivek::OpenSslPasswordDigest digest;
  const trivek::PasswordSalt salt = digest.NewSalt();
  const trivek::PasswordKey key = digest.Derive(kept, salt, trivek::PasswordIterations);
  std::ostringstream header;
  header << "// Generated at build time from the teacher password; do not edit.\n"
            "#pragma once\n\n#include <cstdint>\n\nnamespace trivek::install {\n\n"
            "// The initial teacher password as a salted PBKDF2-HMAC-SHA256 key.\n"
            "inline constexpr std::uint32_t TeacherPasswordIterations = "
         << trivek::PasswordIterations
         << ";\ninline constexpr unsigned char TeacherPasswordSalt[] = {" << ByteList(salt)
         << "};\ninline constexpr unsigned char TeacherPasswordKey[] = {" << ByteList(key)
         << "};\n\n}  // namespace trivek::install\n";
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << header.str();
  out.close();
  if (!out) {
    std::cerr << "trivek_password_hash: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
