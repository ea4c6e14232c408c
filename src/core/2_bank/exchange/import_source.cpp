// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/2_bank/exchange/import_source.h"

#include <algorithm>
#include <string>

#include "core/2_bank/exchange/aiken_import.h"
#include "core/2_bank/exchange/gift_import.h"
#include "core/2_bank/exchange/list_import.h"
#include "core/2_bank/exchange/moodle_xml_import.h"

namespace trivek {

namespace {

const char* FormatName(ImportFormat format) {
  switch (format) {
    case ImportFormat::MoodleXml:
      return "Moodle XML";
    case ImportFormat::Aiken:
      return "Aiken";
    case ImportFormat::List:
      return "список вопросов (list)";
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
    case ImportFormat::List: {
      // Lists saved from a word processor were often encoded twice on their way.
      std::string text(utf8);
      std::string misread;
      const bool mended = MendDoubleEncoded(text, misread);
      ImportedFile file = ReadTypedList(text);
      if (mended) {
        file.Notice = "текст был закодирован в UTF-8 дважды (его UTF-8 прочитали как " + misread +
                      "); прочитан исправленным";
      }
      return file;
    }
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

// A typed list encoded twice shows its shape only once mended.
bool LooksLikeMendedList(std::string_view utf8) {
  std::string misread;
  const std::optional<std::string> mended = MendedDoubleEncoded(utf8, misread);
  return mended && LooksLikeTypedList(*mended);
}

ImportedFile ReadInFormat(std::string_view utf8, ImportFormat format, const XmlParser& xml) {
  const bool detected = format == ImportFormat::Detect;
  if (detected) {
    format = LooksLikeXml(utf8)          ? ImportFormat::MoodleXml
             : LooksLikeAiken(utf8)      ? ImportFormat::Aiken
             : LooksLikeTypedList(utf8)  ? ImportFormat::List
             : LooksLikeMendedList(utf8) ? ImportFormat::List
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
