// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "core/2_bank/exchange/import_model.h"
#include "core/2_bank/exchange/xml_tree.h"

namespace trivek {

enum class ImportFormat { Detect, Gift, Aiken, MoodleXml, List };

// Reads a UTF-8 quiz file in the given format; Detect finds it from the content: XML is Moodle
// XML, "ANSWER:" lines without braces are Aiken, numbered questions with lettered alternatives
// and a key a typed list, the rest is GIFT.
// XML goes through `xml`.
ImportedFile ReadImportSource(std::string_view utf8, ImportFormat format, const XmlParser& xml);

}  // namespace trivek
