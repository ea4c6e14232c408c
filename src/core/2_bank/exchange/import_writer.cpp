// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/2_bank/exchange/import_writer.h"

namespace trivek {

namespace {

std::string Comments(const ImportItem& item) {
  std::string out;
  for (const auto& comment : item.Comments) out += "// " + comment + "\n";
  return out;
}

}  // namespace

std::string WriteImportedGift(const ImportResult& result) {
  std::string out =
      "// Записано командой trivek-bank import: проверьте вопросы и соберите банк командой "
      "trivek-bank build\n";
  for (const ImportTopic& topic : result.Topics) {
    out += "\n" + WriteGiftCategory(topic.Title);
    for (const ImportItem& item : topic.Items) {
      out += "\n" + Comments(item);
      if (item.HasQuestion) out += WriteGiftQuestion(item.Question);
    }
  }
  if (!result.LeftOverItems.empty()) {
    out += "\n// Не вошли ни в одну тему:\n";
    for (const ImportItem& item : result.LeftOverItems) out += Comments(item);
  }
  return out;
}

}  // namespace trivek
