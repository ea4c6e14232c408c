// SPDX-License-Identifier: GPL-3.0-or-later
// trivek_password_hash [SALT]: hashes the initial teacher password at configure time.
// It reads the password as typed (UTF-8) from the environment variable TRIVEK_TEACHER_PASSWORD,
// so that it stands on no command line and in no file, turns it into the Windows-1251 bytes
// the program compares, keeps of them what the program keeps (PasswordLimit bytes, nothing
// from the mask byte on), and writes "ITERATIONS SALT KEY" (hex) on standard output. With SALT
// (32 hex digits) it derives the key with that salt, so the build can tell whether a password
// given again is the one it holds; without, with a fresh salt.
// Exit codes: 0 done, 1 the password cannot be used (the reason on standard error), 2 usage.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <span>
#include <string>

#include "core/1_base/cp1251.h"
#include "security/nettle_password_digest.h"

namespace {

std::string Hex(std::span<const std::uint8_t> bytes) {
  std::string hex;
  for (const std::uint8_t byte : bytes) {
    char item[3];
    std::snprintf(item, sizeof item, "%02x", unsigned{byte});
    hex += item;
  }
  return hex;
}

bool ReadSalt(const std::string& hex, trivek::PasswordSalt& salt) {
  if (hex.size() != 2 * salt.size()) return false;
  for (std::size_t k = 0; k < salt.size(); ++k) {
    unsigned value = 0;
    for (const char c : hex.substr(2 * k, 2)) {
      const int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
      if (digit < 0) return false;
      value = value * 16 + static_cast<unsigned>(digit);
    }
    salt[k] = static_cast<std::uint8_t>(value);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2) {
    std::cerr << "usage: TRIVEK_TEACHER_PASSWORD=... trivek_password_hash [SALT]\n";
    return 2;
  }
  const trivek::NettlePasswordDigest digest;
  trivek::PasswordSalt salt{};
  if (argc == 2 && !ReadSalt(argv[1], salt)) {
    std::cerr << "trivek_password_hash: the salt is not " << 2 * salt.size() << " hex digits\n";
    return 2;
  }
  const char* given = std::getenv("TRIVEK_TEACHER_PASSWORD");
  if (given == nullptr) {
    std::cerr << "trivek_password_hash: TRIVEK_TEACHER_PASSWORD is not set\n";
    return 2;
  }
  const std::string typed = given;
  std::size_t bad = std::string::npos;
  const std::string bytes = trivek::Utf8ToCp1251(typed, &bad);
  if (bad != std::string::npos) {
    std::cerr << "the teacher password cannot be typed in the program: its character "
              << bad + 1 << " is not in Windows-1251 (or not UTF-8); Russian and Latin letters, "
              << "digits and the usual signs are\n";
    return 1;
  }
  const std::string kept = trivek::KeptPassword(bytes);
  if (kept.empty()) {
    std::cerr << "the teacher password must not be empty\n";
    return 1;
  }
  if (kept.size() < bytes.size()) {
    // The program keeps no more of a password either; the teacher types the part it keeps.
    std::cerr << "only the first " << kept.size()
              << " characters of the teacher password count (the program keeps "
              << trivek::PasswordLimit << " at most, and none from the byte "
              << unsigned{trivek::install::ScrambleMask} << " on)\n";
  }
  if (argc == 1) salt = digest.NewSalt();
  const trivek::PasswordKey key = digest.Derive(kept, salt, trivek::PasswordIterations);
  std::cout << trivek::PasswordIterations << ' ' << Hex(salt) << ' ' << Hex(key) << '\n';
  std::cout.flush();
  return std::cout ? 0 : 1;
}
