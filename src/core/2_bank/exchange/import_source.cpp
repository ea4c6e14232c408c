// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/2_bank/exchange/import_source.h"

#include <algorithm>
#include <string>

#include "core/2_bank/exchange/aiken_import.h"
#include "core/2_bank/exchange/gift_import.h"
#include "core/2_bank/exchange/moodle_xml_import.h"

namespace trivek {

namespace {

const char* FormatName(ImportFormat format) {
  switch (format) {
    case ImportFormat::MoodleXml:
      return "Moodle XML";
    case ImportFormat::Aiken:
      return "Aiken";
    case ImportFormat::Gift:
    case ImportFormat::Detect:
      break;
  }
  return "GIFT";
}

ImportedFile ReadIn(std::string_view utf8, ImportFormat format, const XmlParser& xml) {
  switch (format) {
    case ImportFormat::MoodleXml:
      return ReadMoodleXml(utf8, xml);
    case ImportFormat::Aiken:
      return ReadAiken(utf8);
    case ImportFormat::Gift:
    case ImportFormat::Detect:
      break;
  }
  return ReadPlatformGift(utf8);
}

// Whether a file read as GIFT because it looked like nothing else holds text only: no
// question with answers, no category. Every block of it would be "a description".
bool TextWithoutQuestions(const ImportedFile& file) {
  if (file.Entries.empty() || !file.Unreadable.empty()) return false;
  return std::all_of(file.Entries.begin(), file.Entries.end(), [](const ImportedEntry& entry) {
    return !entry.IsCategory && entry.Question.Kind == QuestionKind::Description;
  });
}

ImportedFile ReadInFormat(std::string_view utf8, ImportFormat format, const XmlParser& xml) {
  const bool detected = format == ImportFormat::Detect;
  if (detected) {
    format = LooksLikeXml(utf8)     ? ImportFormat::MoodleXml
             : LooksLikeAiken(utf8) ? ImportFormat::Aiken
                                    : ImportFormat::Gift;
  }
  ImportedFile file = ReadIn(utf8, format, xml);
  file.Format = FormatName(format);
  if (detected && TextWithoutQuestions(file)) {
    file.Format.clear();
    file.Unreadable =
        "файл не похож ни на один из форматов импорта: в нём нет ни вопросов с ответами в "
        "{ } (GIFT), ни строк ANSWER: (Aiken), ни элемента <quiz> (Moodle XML)";
    file.UnreadableLine = file.Entries.front().Line;
    file.Entries.clear();
  }
  return file;
}

}  // namespace

ImportedFile ReadImportSource(std::string_view utf8, ImportFormat format, const XmlParser& xml) {
  ImportedFile file = ReadInFormat(utf8, format, xml);
  if (file.Entries.size() >= MaxImportedEntries && file.Unreadable.empty()) {
    file.Unreadable = "в файле больше " + std::to_string(MaxImportedEntries) +
                      " вопросов и тем: это не файл с вопросами для банка";
    file.UnreadableLine = file.Entries.back().Line;
    file.Entries.clear();
  }
  return file;
}

}  // namespace trivek
