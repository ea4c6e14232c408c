// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace trivek {

// A word processor's document (.docx of Word and others, .odt of LibreOffice and others) as
// the text of a typed list: one line per paragraph (a line break within one starts a line), a
// paragraph whose text after its label is all bold, underlined or highlighted marked "* " as the
// right alternative, a table as one line "[таблица]". Read with libzip and expat.
struct WordDocument {
  std::string Kind;               // ".docx" or ".odt"; "" when the bytes are neither
  std::string Utf8;               // the lines
  std::vector<int> PictureLines;  // lines whose paragraph holds a picture or an object
  std::vector<int> TableLines;    // lines of tables
  std::string Error;              // why it could not be read, in Russian; "" when it was
};

// Whether the bytes are a zip archive (the container of both).
bool LooksLikeZip(std::string_view bytes);

WordDocument ReadWordDocument(std::string_view bytes);

}  // namespace trivek
