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
  QFont font("MS Sans Serif");
  font.setPointSize(8);
  font.setBold(true);
  return font;
}

QFont FixedPitchFont() {
  QFont font("Courier New Cyr");
  font.setStyleHint(QFont::TypeWriter);
  font.setPointSize(8);
  font.setBold(false);  // the dialog font's bold would not fit the results cells
  return font;
}

}  // namespace trivek
