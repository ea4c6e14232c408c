// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QStyle>

namespace trivek {

// The style's standard icon of `glyph`. Its pictures are decoded the first time one is drawn
// and shared by every button and message after it (the style decodes them anew on each call).
QIcon Glyph(QStyle::StandardPixmap glyph);

}  // namespace trivek
