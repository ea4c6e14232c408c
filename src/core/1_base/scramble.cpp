// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/1_base/scramble.h"

#include "install_settings.h"

namespace trivek {

char* ScrambleText(char* text) {
  for (char* p = text; *p != '\0'; ++p) {
    *p = static_cast<char>(static_cast<unsigned char>(*p) ^ install::ScrambleMask);
  }
  return text;
}

}  // namespace trivek
