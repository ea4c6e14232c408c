// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

namespace trivek {

// Maps the Windows font names the forms ask for to fonts installed here.
void InstallFontSubstitutes();

// "MS Sans Serif", 8 points, bold: the font every dialog takes when it is shown.
QFont DialogFont();

// "Courier New Cyr", 8 points: the fixed-pitch font of texts whose columns are made of blanks
// (the results grids, the learner list with its scores).
QFont FixedPitchFont();

}  // namespace trivek
