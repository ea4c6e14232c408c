// SPDX-License-Identifier: GPL-3.0-or-later
// The tool that hashes the initial teacher password at configure time must hash exactly what
// the program later compares: the Windows-1251 bytes of what the teacher types, kept as the
// program keeps a password. Each case runs the real tool and checks its key with the program's
// own check.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "core/1_base/cp1251.h"
#include "core/1_base/password.h"
#include "security/nettle_password_digest.h"

namespace trivek {
namespace {

struct HashRun {
  int ExitCode = -1;
  std::string Output;  // standard output and error together
};

// The password goes through the environment, as the build passes it.
HashRun RunHashTool(const std::string& password, const std::string& salt = {}) {
  setenv("TRIVEK_TEACHER_PASSWORD", password.c_str(), 1);
  std::string command = std::string("'") + TRIVEK_PASSWORD_HASH_TOOL + "' " + salt + " 2>&1";
  HashRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) run.Output += buffer;
  const int status = pclose(pipe);
  unsetenv("TRIVEK_TEACHER_PASSWORD");
  run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::uint8_t HexByte(const std::string& hex, std::size_t k) {
  return static_cast<std::uint8_t>(std::stoul(hex.substr(2 * k, 2), nullptr, 16));
}

// "ITERATIONS SALT KEY" as the program's hash record (the last line: a note may come first).
PasswordHash ParseHash(const std::string& output) {
  const std::size_t start = output.find_last_of('\n', output.size() - 2);
  std::istringstream line(output.substr(start == std::string::npos ? 0 : start + 1));
  PasswordHash hash;
  std::string salt;
  std::string key;
  line >> hash.Iterations >> salt >> key;
  EXPECT_EQ(salt.size(), 2 * PasswordSaltSize) << output;
  EXPECT_EQ(key.size(), 2 * PasswordKeySize) << output;
  if (salt.size() != 2 * PasswordSaltSize || key.size() != 2 * PasswordKeySize) return {};
  for (std::size_t k = 0; k < PasswordSaltSize; ++k) hash.Salt[k] = HexByte(salt, k);
  for (std::size_t k = 0; k < PasswordKeySize; ++k) hash.Key[k] = HexByte(key, k);
  return hash;
}

TEST(PasswordHashTool, HashesTheWindows1251BytesTheTeacherTypes) {
  const NettlePasswordDigest digest;
  const std::string typed = "Бухучет2";  // UTF-8, as the build is given it
  const HashRun run = RunHashTool(typed);
  ASSERT_EQ(run.ExitCode, 0) << run.Output;
  const PasswordHash hash = ParseHash(run.Output);
  ASSERT_EQ(hash.Iterations, PasswordIterations);
  // What the question dialog hands the check: the typed text in Windows-1251.
  EXPECT_TRUE(MatchesPassword(digest, hash, Utf8ToCp1251(typed)));
  EXPECT_FALSE(MatchesPassword(digest, hash, typed));  // its UTF-8 bytes are another text
  EXPECT_FALSE(MatchesPassword(digest, hash, Utf8ToCp1251("бухучет2")));
  EXPECT_FALSE(MatchesPassword(digest, hash, Utf8ToCp1251("Бухучет")));
}

TEST(PasswordHashTool, KeepsTheFirst40BytesAsTheProgramDoes) {
  const NettlePasswordDigest digest;
  const std::string typed = "ПервыйДлинныйПарольПреподавателяБухучета2026";  // 44 letters
  const HashRun run = RunHashTool(typed);
  ASSERT_EQ(run.ExitCode, 0) << run.Output;
  EXPECT_NE(run.Output.find("only the first 40 characters"), std::string::npos) << run.Output;
  const PasswordHash hash = ParseHash(run.Output);
  const std::string bytes = Utf8ToCp1251(typed);
  EXPECT_TRUE(MatchesPassword(digest, hash, bytes.substr(0, PasswordLimit)));
  EXPECT_FALSE(MatchesPassword(digest, hash, bytes));
}

TEST(PasswordHashTool, TheSameSaltGivesTheSameKey) {
  const HashRun first = RunHashTool("pruk");
  ASSERT_EQ(first.ExitCode, 0) << first.Output;
  const std::string salt = first.Output.substr(first.Output.find(' ') + 1, 2 * PasswordSaltSize);
  const HashRun again = RunHashTool("pruk", salt);
  EXPECT_EQ(again.Output, first.Output);
  const HashRun other = RunHashTool("pruK", salt);
  EXPECT_NE(other.Output, first.Output);
  EXPECT_NE(RunHashTool("pruk").Output, first.Output);  // a fresh salt otherwise
}

TEST(PasswordHashTool, RefusesWhatTheProgramCannotHold) {
  struct Case {
    const char* Password;
    const char* Says;
  };
  for (const Case& c : {Case{"Пароль你", "character 7 is not in Windows-1251"},
                        Case{"\xff\xfe", "character 1 is not in Windows-1251"},
                        Case{"", "must not be empty"}}) {
    const HashRun run = RunHashTool(c.Password);
    EXPECT_EQ(run.ExitCode, 1) << c.Password;
    EXPECT_NE(run.Output.find(c.Says), std::string::npos) << run.Output;
  }
}

}  // namespace
}  // namespace trivek
