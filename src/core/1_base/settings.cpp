// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/1_base/settings.h"

#include <algorithm>
#include <iterator>

#include "teacher_password.h"

namespace trivek {

void SetDefaultSettings(ProgramSettings& settings) {
  // The defaults are ProgramSettings' own; the bank reader's topic count stays.
  const std::uint8_t topicCount = settings.TopicCount;
  settings = ProgramSettings{};
  settings.TopicCount = topicCount;
  // Hashed at build time, so the password never stands in the binary in any form.
  PasswordHash& password = settings.TeacherPassword;
  std::copy(std::begin(install::TeacherPasswordSalt), std::end(install::TeacherPasswordSalt),
            password.Salt.begin());
  std::copy(std::begin(install::TeacherPasswordKey), std::end(install::TeacherPasswordKey),
            password.Key.begin());
  password.Iterations = install::TeacherPasswordIterations;
}

bool IsTeacherPassword(const ProgramSettings& settings, const IPasswordDigest& digest,
                       std::string_view typed) {
  return MatchesPassword(digest, settings.TeacherPassword, typed);
}

}  // namespace trivek
