// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/2_bank/exchange/import_source.h"

#include <string>

#include "core/2_bank/exchange/aiken_import.h"
#include "core/2_bank/exchange/gift_import.h"
#include "core/2_bank/exchange/moodle_xml_import.h"

namespace trivek {

namespace {

ImportedFile ReadInFormat(std::string_view utf8, ImportFormat format) {
  if (format == ImportFormat::Detect) {
    format = LooksLikeXml(utf8)     ? ImportFormat::MoodleXml
             : LooksLikeAiken(utf8) ? ImportFormat::Aiken
                                    : ImportFormat::Gift;
  }
  switch (format) {
    case ImportFormat::MoodleXml:
      return ReadMoodleXml(utf8);
    case ImportFormat::Aiken:
      return ReadAiken(utf8);
    case ImportFormat::Gift:
    case ImportFormat::Detect:
      break;
  }
  return ReadPlatformGift(utf8);
}

}  // namespace

ImportedFile ReadImportSource(std::string_view utf8, ImportFormat format) {
  ImportedFile file = ReadInFormat(utf8, format);
  if (file.Entries.size() >= MaxImportedEntries && file.Unreadable.empty()) {
    file.Unreadable = "в файле больше " + std::to_string(MaxImportedEntries) +
                      " вопросов и тем: это не файл с вопросами для банка";
    file.UnreadableLine = file.Entries.back().Line;
    file.Entries.clear();
  }
  return file;
}

}  // namespace trivek
