#pragma once

#include <QIcon>
#include <QStyle>

namespace trivek {

// The style's standard icon of `glyph`, decoded the first time it is asked for and shared by
// every button and message after it (the style decodes its pictures anew on each call).
QIcon Glyph(QStyle::StandardPixmap glyph);

}  // namespace trivek
