#pragma once

#include <QFont>

namespace trivek {

// Maps the Windows font names the forms ask for to fonts installed here.
void InstallFontSubstitutes();

// "MS Sans Serif", 8 points, bold: the font every dialog takes when it is shown.
QFont DialogFont();

}  // namespace trivek
