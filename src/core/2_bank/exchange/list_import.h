// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/2_bank/exchange/import_model.h"

namespace trivek {

// Reads a test as teachers type it in a word processor and save as text (UTF-8, any line ends):
//   Тема 3. Баланс
//   1. Что отражается в активе?        (or "1)")
//   а) Имущество                         (а)–е), a)–f), А.–Е., 1)–6), "*" or "+" before the right
//   one) б) Источники имущества Ответ: а                             (or "Правильный ответ:",
//   "Ключ:") Пояснение: актив — это имущество.
// A line "Тема …" or "Раздел …" starts a topic.
ImportedFile ReadTypedList(std::string_view utf8);

// A word processor's document read as such a list, one line per paragraph: the questions whose
// paragraphs hold a picture or stand in a table are marked so (the lines are 1-based).
void MarkPicturesAndTables(ImportedFile& file, const std::vector<int>& pictureLines,
                           const std::vector<int>& tableLines);

// Whether a text is plainly such a list: numbered questions with lettered alternatives and a
// right one marked, and no braces or "ANSWER:" lines of the other formats.
bool LooksLikeTypedList(std::string_view utf8);

// A text encoded to UTF-8 twice (its UTF-8 bytes read as Windows-1251 or Windows-1252 and
// encoded again: «Ð’Ð¾Ð¿Ñ€Ð¾Ñ», «Р’РѕРїСЂРѕСЃ»), mended; `how` names the encoding it was misread
// in. Returns false, the text unchanged, when it is not such a text.
bool MendDoubleEncoded(std::string& utf8, std::string& how);
// The same without changing the text: the mended text, or nullopt.
std::optional<std::string> MendedDoubleEncoded(std::string_view utf8, std::string& how);

}  // namespace trivek
