// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QValidator>
#include <string>
#include <string_view>

class QLineEdit;

namespace trivek {

// The core's Windows-1251 texts on screen, and what the user typed back into the core.
QString Cp1251ToQString(std::string_view text);
std::string QStringToCp1251(const QString& text);

// Whether every character of `text` has a Windows-1251 byte.
bool FitsCp1251(const QString& text);

// Refuses input holding a character Windows-1251 cannot hold.
class Cp1251Validator : public QValidator {
  Q_OBJECT

 public:
  using QValidator::QValidator;
  State validate(QString& input, int& position) const override;
};

// Gives `edit` a Cp1251Validator (owned by the edit).
void AcceptCp1251Only(QLineEdit& edit);

}  // namespace trivek
