#include "core/1_base/settings.h"

#include "core/1_base/scramble.h"
#include "install_settings.h"

namespace trivek {

void SetDefaultSettings(TSettings& settings) {
  // The defaults are TSettings' own; the bank reader's topic count stays.
  const std::uint8_t topicCount = settings.TopicCount;
  settings = TSettings{};
  settings.TopicCount = topicCount;
  // Already scrambled at build time, so the plain password never stands in the binary.
  const auto* stored = reinterpret_cast<const char*>(install::ScrambledTeacherPassword);
  settings.TeacherPassword = std::string(stored).substr(0, PasswordLimit);
}

std::string ScramblePassword(std::string_view text) {
  std::string buffer(text);
  buffer.push_back('\0');
  ScrambleText(buffer.data());
  return std::string(buffer.c_str()).substr(0, PasswordLimit);
}

bool IsTeacherPassword(const TSettings& settings, std::string_view typed) {
  return ScramblePassword(settings.TeacherPassword) == typed;
}

}  // namespace trivek
