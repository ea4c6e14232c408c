// SPDX-License-Identifier: GPL-3.0-or-later
// Every text that trivek-bank itself writes: its usage, its help and its messages, in Russian
// (the teachers' language), in one place. The option names stay as they are. UTF-8.
#pragma once

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/2_bank/bank_reader.h"

namespace trivek::bank_messages {

inline constexpr const char* Usage =
    "Вызов:\n"
    "  trivek-bank build ИСХОДНИК.gift -o БАЗА собрать базу из исходника GIFT в UTF-8\n"
    "    [--force]                             (курс без тем — поверх существующего файла)\n"
    "  trivek-bank dump БАЗА                   записать базу как GIFT (UTF-8) в стандартный вывод\n"
    "  trivek-bank check БАЗА                  проверить базу: по строке на тему (номер,\n"
    "                                          вопросов, название) или все ошибки и код 1\n"
    "  trivek-bank import ФАЙЛ [-o ВЫХОД.gift] [--format gift|aiken|moodle-xml|list]\n"
    "                  [--encoding utf-8|utf-16|cp1251] [--topic НАЗВАНИЕ] [--split]\n"
    "                                          вопросы учебной платформы — в GIFT для сборки\n"
    "  trivek-bank export БАЗА --format aiken|moodle-xml\n"
    "                                          записать базу для учебной платформы\n"
    "  trivek-bank --help                      показать этот текст\n"
    "  trivek-bank --version                   показать версию\n"
    "  trivek-bank КОМАНДА --help              что делает команда\n"
    "Коды выхода: 0 — готово, 1 — ошибка в исходнике или в базе, 2 — неверные аргументы.\n";

inline constexpr const char* BuildHelp =
    "Вызов: trivek-bank build ИСХОДНИК.gift -o БАЗА\n"
    "Собирает базу БАЗА из исходника GIFT в UTF-8 (любые концы строк, метка порядка байтов\n"
    "допустима): строки $CATEGORY: начинают темы; вопрос — это текст {=верный ~неверный\n"
    "~неверный ~неверный ####пояснение}. Каждая ошибка исходника названа со своей строкой, и\n"
    "тогда ничего не записывается. Коды выхода: 0 — записано, 1 — ошибка в исходнике,\n"
    "2 — неверные аргументы.\n";

inline constexpr const char* DumpHelp =
    "Вызов: trivek-bank dump БАЗА\n"
    "Записывает базу как GIFT (UTF-8) в стандартный вывод; build собирает из него ту же базу.\n"
    "Коды выхода: 0 — готово, 1 — ошибка в базе, 2 — неверные аргументы.\n";

inline constexpr const char* CheckHelp =
    "Вызов: trivek-bank check БАЗА\n"
    "Проверяет базу так же, как программа при запуске: по строке на тему (номер, вопросов,\n"
    "название) или все ошибки в стандартный поток ошибок. Коды выхода: 0 — база исправна,\n"
    "1 — в ней ошибки, 2 — неверные аргументы.\n";

inline constexpr const char* ImportHelpBeforeSplit =
    "Вызов: trivek-bank import ФАЙЛ [-o ВЫХОД.gift] [--format gift|aiken|moodle-xml|list]\n"
    "                          [--encoding utf-8|utf-16|cp1251] [--topic НАЗВАНИЕ] [--split]\n"
    "Читает вопросы в том виде, в каком их пишут учебные платформы и преподаватели (GIFT, Aiken,\n"
    "Moodle XML, тест, набранный списком: «1. Вопрос», «а) …», «Ответ: б» — в тексте, .docx\n"
    "или .odt), и записывает то, что может хранить база, как GIFT (в ВЫХОД.gift или в\n"
    "стандартный вывод) — для проверки и затем сборки. Годятся только вопросы ровно с четырьмя\n"
    "альтернативами, из которых одна верная; о каждом пропущенном или измененном вопросе\n"
    "говорят комментарий // в выводе и строка в стандартном потоке ошибок, который кончается\n"
    "сводкой.\n"
    "  --format     формат файла (без него определяется по содержимому)\n"
    "  --encoding   кодировка файла (без нее определяется по байтам)\n"
    "  --topic      тема вопросов вне категорий (по умолчанию — имя файла)\n";

inline const std::string ImportHelp =
    std::string(ImportHelpBeforeSplit) + "  --split      тема длиннее " +
    std::to_string(MaxQuestionsPerTopic) +
    " вопросов продолжается как «Название (2)», «Название (3)»\n"
    "Коды выхода: 0 — импортирован хотя бы один вопрос, 1 — ни одного, 2 — неверные аргументы.\n";

inline constexpr const char* ExportHelp =
    "Вызов: trivek-bank export БАЗА --format aiken|moodle-xml\n"
    "Записывает вопросы базы в стандартный вывод для учебной платформы: Aiken (только вопросы:\n"
    "без тем и пояснений) или Moodle XML (категория на тему, пояснение — общий отзыв).\n"
    "Коды выхода: 0 — готово, 1 — ошибка в базе, 2 — неверные аргументы.\n";

// The usage errors.
inline constexpr const char* NoCommand = "не указана команда";
inline std::string UnknownOption(const std::string& option) {
  return "неизвестный параметр " + option;
}
inline std::string UnknownCommand(const std::string& command) {
  return "неизвестная команда " + command;
}
inline std::string WrongValue(const std::string& option) {
  return "неверное или пропущенное значение " + option;
}
inline constexpr const char* ImportOneSource = "import принимает один ФАЙЛ";
inline constexpr const char* ImportNeedsSource = "import нужен ФАЙЛ";
inline constexpr const char* ExportOneBank = "export принимает одну БАЗУ";
inline constexpr const char* ExportArguments = "export принимает БАЗА --format aiken|moodle-xml";
inline constexpr const char* BuildArguments = "build принимает ИСХОДНИК.gift -o БАЗА";
inline std::string TakesOneBank(const std::string& command) {
  return command + " принимает одну БАЗУ";
}

// The system's reason for an error number, in Russian where a teacher may meet it; another one
// as the system words it.
inline std::string SystemReason(int error) {
  switch (error) {
    case ENOENT: return "нет такого файла или папки";
    case EACCES: return "нет прав доступа";
    case EPERM: return "операция не разрешена";
    case EISDIR: return "это папка";
    case ENOTDIR: return "часть пути — не папка";
    case ENOSPC: return "на диске нет места";
    case EDQUOT: return "превышена квота диска";
    case EROFS: return "файловая система только для чтения";
    case ENAMETOOLONG: return "слишком длинное имя файла";
    case ELOOP: return "слишком много символьных ссылок";
    case EIO: return "ошибка ввода-вывода";
    case EBADF: return "поток закрыт";
    case EPIPE: return "читающая сторона закрыла канал";
    default: return std::strerror(error);
  }
}

// What kind of a file that is not a regular one a path names.
inline constexpr const char* Fifo = "это FIFO";
inline constexpr const char* CharacterDevice = "это символьное устройство";
inline constexpr const char* BlockDevice = "это блочное устройство";
inline constexpr const char* Socket = "это сокет";
inline constexpr const char* SpecialFile = "это особый файл";
inline std::string NotRegular(const std::string& kind) { return kind + ", а не обычный файл"; }
inline std::string NotRegularLeftAlone(const std::string& kind) {
  return kind + ", а не обычный файл; он оставлен как есть";
}

inline std::string SourceTooLong(std::uintmax_t size, std::uintmax_t limit) {
  return "в файле " + std::to_string(size) + " байт, больше " + std::to_string(limit) +
         " — самого большого исходника базы";
}
inline constexpr const char* FileGrew = "файл вырос, пока его читали";
inline std::string IsTheSource(const std::string& source) {
  return "это сам исходник " + source + "; он оставлен как есть";
}

inline std::string CannotRead(const std::string& path, const std::string& why) {
  return "не удалось прочитать " + path + ": " + why;
}
inline std::string CannotWrite(const std::string& path, const std::string& why) {
  return "не удалось записать " + path + ": " + why;
}
inline std::string CannotCreateIn(const std::string& folder, const std::string& why) {
  return "не удалось создать файл в " + folder + ": " + why;
}
inline std::string CannotWriteOutput(const std::string& why) {
  return "не удалось записать стандартный вывод: " + why;
}
inline std::string NoTopic(const std::string& source, const std::string& output) {
  return source + " не содержит ни одной темы; " + output +
         " оставлен как есть (--force записывает пустую базу поверх него)";
}

// import and export.
inline constexpr const char* NotText =
    "файл не похож на текст (нулевые байты или байты, которые не читаются ни в одной "
    "кодировке); если это текст, назовите кодировку: --encoding";
inline std::string ReadInEncoding(const std::string& encoding) {
  return "файл прочитан в кодировке " + encoding + " (другую можно назвать: --encoding)";
}
inline std::string ReadInDeclaredEncoding(const std::string& encoding) {
  return "файл прочитан в кодировке " + encoding + ", названной в объявлении XML";
}
inline std::string ReadInFormat(const std::string& format) { return "формат " + format; }
inline std::string DocumentFormat(const std::string& kind) {
  return "документ " + kind + ", абзацы как строки списка вопросов";
}
inline std::string ImportTooLarge(std::uintmax_t megabytes) {
  return "файл больше " + std::to_string(megabytes) + " МБ: это не файл с вопросами";
}
inline std::string StrayByte(const std::string& byte) {
  return "байт " + byte +
         " не читается в UTF-8, в которой записан весь остальной файл; исправьте его (или "
         "назовите кодировку файла: --encoding)";
}
inline std::string MoreStrayBytes(std::size_t count) {
  return "и ещё " + std::to_string(count) + " таких байтов";
}
inline constexpr const char* XmlHasNoControls =
    "в тексте базы есть управляющие символы, которых нет в XML: вместо них записаны пробелы";
inline std::string OutputIsSource(const std::string& output) {
  return output + " — это исходный файл; запишите GIFT в другой";
}
inline constexpr const char* AikenKeepsQuestionsOnly =
    "в Aiken нет тем и пояснений: записаны только вопросы и альтернативы";

inline constexpr const char* DumpHeader = "// Записано командой trivek-bank dump\n";

}  // namespace trivek::bank_messages
