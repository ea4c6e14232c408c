// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/1_base/settings.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/1_base/scramble.h"
#include "install_settings.h"
#include "security/nettle_password_digest.h"

namespace trivek {
namespace {

TEST(SetDefaultSettings, GivesEveryFieldItsDefaultButTheTopicCount) {
  ProgramSettings settings;
  settings.TopicCount = 4;
  settings.Mode = LearnerMode::Group;
  settings.Quiz = QuizMode::FinalControl;
  settings.Order = ListOrder::ByScore;
  settings.Beep = true;
  settings.ShowScore = true;
  settings.SaveChanges = false;
  settings.MinutesPerAnswer = 9;
  settings.QuestionCount = 20;
  settings.TeacherPassword = HashPassword(NettlePasswordDigest(), "x");
  SetDefaultSettings(settings);
  EXPECT_EQ(settings.TopicCount, 4);
  EXPECT_EQ(settings.Mode, LearnerMode::Individual);
  EXPECT_EQ(settings.Quiz, QuizMode::Trainer);
  EXPECT_EQ(settings.Order, ListOrder::ByName);
  EXPECT_FALSE(settings.Beep);
  EXPECT_FALSE(settings.ShowScore);
  EXPECT_TRUE(settings.SaveChanges);
  EXPECT_EQ(settings.MinutesPerAnswer, 2);
  EXPECT_EQ(settings.QuestionCount, 10);
  EXPECT_TRUE(IsTeacherPassword(settings, NettlePasswordDigest(), "pruk"));
}

TEST(SetDefaultSettings, StoresTheInitialPasswordAsASaltedHash) {
  const NettlePasswordDigest digest;
  ProgramSettings settings;
  SetDefaultSettings(settings);
  EXPECT_EQ(settings.TeacherPassword.Iterations, PasswordIterations);
  EXPECT_TRUE(IsTeacherPassword(settings, digest, "pruk"));
  EXPECT_FALSE(IsTeacherPassword(settings, digest, "Pruk"));
  EXPECT_FALSE(IsTeacherPassword(settings, digest, "pruk "));
  EXPECT_FALSE(IsTeacherPassword(settings, digest, ""));
  // The record holds nothing the password can be read back from: not the text, not its
  // scrambled form.
  const auto* record = reinterpret_cast<const char*>(&settings.TeacherPassword);
  const std::string bytes(record, sizeof settings.TeacherPassword);
  EXPECT_EQ(bytes.find("pruk"), std::string::npos);
  std::string scrambled = "pruk";
  ScrambleText(scrambled.data());
  EXPECT_EQ(bytes.find(scrambled), std::string::npos);
}

TEST(HashPassword, SaltsEveryHashAfresh) {
  const NettlePasswordDigest digest;
  const PasswordHash first = HashPassword(digest, "same");
  const PasswordHash second = HashPassword(digest, "same");
  EXPECT_NE(first.Salt, second.Salt);
  EXPECT_NE(first.Key, second.Key);
  EXPECT_TRUE(MatchesPassword(digest, first, "same"));
  EXPECT_TRUE(MatchesPassword(digest, second, "same"));
  EXPECT_FALSE(MatchesPassword(digest, PasswordHash{}, ""));  // no password set
}

// Gives a password the key of its first bytes, so that a test knows the key a hash holds.
class BytesDigest : public IPasswordDigest {
 public:
  PasswordKey Derive(std::string_view password, const PasswordSalt&, std::uint32_t) const override {
    PasswordKey key{};
    std::copy_n(password.begin(), std::min(password.size(), key.size()), key.begin());
    return key;
  }
  PasswordSalt NewSalt() const override { return {}; }
};

TEST(MatchesPassword, RefusesAKeyThatDiffersInAnyOneByte) {
  const BytesDigest digest;
  const std::string typed(PasswordKeySize, 'k');
  PasswordHash hash;
  hash.Iterations = 1;
  hash.Key = digest.Derive(typed, hash.Salt, hash.Iterations);
  EXPECT_TRUE(MatchesPassword(digest, hash, typed));
  for (const std::size_t at : {std::size_t{0}, PasswordKeySize / 2, PasswordKeySize - 1}) {
    PasswordHash other = hash;
    other.Key[at] ^= 0x01;
    EXPECT_FALSE(MatchesPassword(digest, other, typed)) << "the keys differ in byte " << at;
  }
}

std::string Hex(const PasswordKey& key) {
  std::string hex;
  for (const std::uint8_t byte : key) {
    hex += "0123456789abcdef"[byte >> 4];
    hex += "0123456789abcdef"[byte & 15];
  }
  return hex;
}

TEST(NettlePasswordDigest, IsPbkdf2HmacSha256) {
  // Keys of Python's hashlib.pbkdf2_hmac("sha256", ...), an implementation of its own.
  const NettlePasswordDigest digest;
  PasswordSalt counting{};
  for (std::size_t k = 0; k < counting.size(); ++k) counting[k] = static_cast<std::uint8_t>(k);
  EXPECT_EQ(Hex(digest.Derive("password", counting, 1000)),
            "25eb86acc76e43018f18b9a8f90c2fed462d1c799e83d48ae3d7c69046a60b67");
  EXPECT_EQ(Hex(digest.Derive("", PasswordSalt{}, 1)),
            "c8c2ef93624f53f746ad5664441f9e04f1dde6c84f8f0a06689d9f4ef61ec1bd");
}

TEST(KeptPassword, EndsAtTheFirstZeroOrMaskByteAndKeepsAtMostFortyBytes) {
  const std::string mask(1, static_cast<char>(install::ScrambleMask));
  const struct {
    std::string text, kept;
  } rows[] = {
      {"", ""},
      {"pruk", "pruk"},
      {"\xEF\xE0\xF0\xEE\xEB\xFC", "\xEF\xE0\xF0\xEE\xEB\xFC"},
      {"with blanks  ", "with blanks  "},
      {std::string(40, 'a'), std::string(40, 'a')},
      {std::string(41, 'a'), std::string(40, 'a')},
      {std::string("ab\0cd", 5), "ab"},
      // The mask would scramble to zero and end the text there.
      {"ab" + mask + "cd", "ab"},
  };
  for (const auto& row : rows) EXPECT_EQ(KeptPassword(row.text), row.kept) << row.text;
}

}  // namespace
}  // namespace trivek
