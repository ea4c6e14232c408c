// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/text.h"

#include <QLineEdit>

#include "core/1_base/cp1251.h"

namespace trivek {

QString Cp1251ToQString(std::string_view text) {
  return QString::fromStdString(Cp1251ToUtf8(text));
}

std::string QStringToCp1251(const QString& text) {
  return Utf8ToCp1251(text.toStdString());
}

bool FitsCp1251(const QString& text) {
  unsigned char byte = 0;
  for (char32_t code : text.toUcs4()) {
    if (!UnicodeToCp1251(code, byte)) return false;
  }
  return true;
}

QValidator::State Cp1251Validator::validate(QString& input, int& position) const {
  (void)position;
  return FitsCp1251(input) ? Acceptable : Invalid;
}

void AcceptCp1251Only(QLineEdit& edit) {
  edit.setValidator(new Cp1251Validator(&edit));
}

}  // namespace trivek
