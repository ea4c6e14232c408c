// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/fonts.h"

#include <QStringList>

namespace trivek {

void InstallFontSubstitutes() {
  const QStringList proportional = {"Liberation Sans", "DejaVu Sans"};
  QFont::insertSubstitutions("MS Sans Serif", proportional);
  QFont::insertSubstitutions("Arial Cyr", proportional);
  QFont::insertSubstitutions("System", {"DejaVu Sans", "Liberation Sans"});
  QFont::insertSubstitutions("Courier New Cyr", {"DejaVu Sans Mono", "Liberation Mono"});
}

QFont DialogFont() {
  // Made once: every copy shares it, and with it the font engines Qt finds for it the first
  // time it is drawn or measured. Never destroyed, as it may outlive the application object.
  static const QFont* const font = [] {
    auto* dialog = new QFont("MS Sans Serif");
    dialog->setPointSize(8);
    dialog->setBold(true);
    return dialog;
  }();
  return *font;
}

QFont FixedPitchFont() {
  QFont font("Courier New Cyr");
  font.setStyleHint(QFont::TypeWriter);
  font.setPointSize(8);
  font.setBold(false);  // the dialog font's bold would not fit the results cells
  return font;
}

}  // namespace trivek
