// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace trivek {

// Whether an encoding an XML declaration names ("koi8-r") is one the import's own readers do
// not know (UTF-8, UTF-16, Windows-1251), so that the file must go through DecodeDeclared.
bool NeedsDeclaredDecoding(std::string_view name);

// The bytes read in the encoding `name` (through the C library's iconv), as UTF-8. False, with
// `why` in Russian, when the name is not an encoding this system knows or a byte does not read
// in it: the file is then refused, never read as something else.
bool DecodeDeclared(std::string_view bytes, std::string_view name, std::string& utf8,
                    std::string& why);

}  // namespace trivek
