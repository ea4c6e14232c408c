#include "ui/platform/glyphs.h"

#include <QApplication>
#include <map>

namespace trivek {

QIcon Glyph(QStyle::StandardPixmap glyph) {
  // Never destroyed: the icons may outlive the application object, after which a pixmap must
  // not be released.
  static auto* const decoded = new std::map<QStyle::StandardPixmap, QIcon>;
  auto found = decoded->find(glyph);
  if (found == decoded->end()) {
    found = decoded->emplace(glyph, QApplication::style()->standardIcon(glyph)).first;
  }
  return found->second;
}

}  // namespace trivek
