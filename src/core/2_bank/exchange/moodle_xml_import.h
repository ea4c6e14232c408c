// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "core/2_bank/exchange/import_model.h"
#include "core/2_bank/exchange/xml_tree.h"

namespace trivek {

// Reads a Moodle XML quiz (UTF-8) through `parser`: category questions switch the category,
// multichoice ones keep their texts, fractions, feedback and files; every other type is kept by
// its name. A course backup's files are named as such.
ImportedFile ReadMoodleXml(std::string_view utf8, const XmlParser& parser);

// Whether a text is XML (its first thing is "<?xml" or "<quiz").
bool LooksLikeXml(std::string_view utf8);

// The encoding an XML declaration names ("windows-1251"), lower case; "" when none.
std::string XmlDeclaredEncoding(std::string_view bytes);

}  // namespace trivek
