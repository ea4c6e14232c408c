// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "core/2_bank/exchange/import_model.h"

namespace trivek {

struct StrippedText {
  std::string Utf8;
  bool MarkupRemoved = false;  // tags or entities were there and are gone
};

// A text as a learner reads it: HTML tags removed (line breaks for <br> and the ends of
// paragraphs, list items and headings), entities decoded, blanks collapsed as a browser does.
// Plain and Markdown texts keep their characters; in them and in a platform's default format
// only the tags platforms write are taken as markup, so "a < b" stays as written.
StrippedText ToPlainText(const ImportedText& text);

// Whether a text shows a picture, a sound, a video or a platform's file.
bool RefersToFiles(std::string_view utf8);

// What a text shows that plain text cannot: "таблица" for an HTML table, "формула" for TeX
// between \( \), \[ \] or $$ $$ (what platforms' formula filters read) or MathML; "" for none.
std::string TableOrFormula(std::string_view utf8);

}  // namespace trivek
