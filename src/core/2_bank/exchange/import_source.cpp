// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/2_bank/exchange/import_source.h"

#include <string>

#include "core/2_bank/exchange/aiken_import.h"
#include "core/2_bank/exchange/gift_import.h"
#include "core/2_bank/exchange/moodle_xml_import.h"

namespace trivek {

namespace {

TImportedFile ReadInFormat(std::string_view utf8, TImportFormat format) {
  if (format == TImportFormat::Detect) {
    format = LooksLikeXml(utf8)     ? TImportFormat::MoodleXml
             : LooksLikeAiken(utf8) ? TImportFormat::Aiken
                                    : TImportFormat::Gift;
  }
  switch (format) {
    case TImportFormat::MoodleXml:
      return ReadMoodleXml(utf8);
    case TImportFormat::Aiken:
      return ReadAiken(utf8);
    case TImportFormat::Gift:
    case TImportFormat::Detect:
      break;
  }
  return ReadPlatformGift(utf8);
}

}  // namespace

TImportedFile ReadImportSource(std::string_view utf8, TImportFormat format) {
  TImportedFile file = ReadInFormat(utf8, format);
  if (file.Entries.size() >= MaxImportedEntries && file.Unreadable.empty()) {
    file.Unreadable = "в файле больше " + std::to_string(MaxImportedEntries) +
                      " вопросов и тем: это не файл с вопросами для банка";
    file.UnreadableLine = file.Entries.back().Line;
    file.Entries.clear();
  }
  return file;
}

}  // namespace trivek
