// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/glyphs.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <map>

namespace trivek {

namespace {

// The style's icon of a glyph, decoded on first use and kept for the rest of the run.
const QIcon& Decoded(QStyle::StandardPixmap glyph) {
  // Never destroyed: the icons may outlive the application object, after which a pixmap must
  // not be released.
  static auto* const decoded = new std::map<QStyle::StandardPixmap, QIcon>;
  auto found = decoded->find(glyph);
  if (found == decoded->end()) {
    found = decoded->emplace(glyph, QApplication::style()->standardIcon(glyph)).first;
  }
  return found->second;
}

// Stands for a glyph until it is drawn: a button made at start-up in a dialog that is never
// opened never decodes its picture.
class GlyphEngine : public QIconEngine {
 public:
  explicit GlyphEngine(QStyle::StandardPixmap glyph) : glyph_(glyph) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Decoded(glyph_).paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Decoded(glyph_).pixmap(size, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Decoded(glyph_).actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Decoded(glyph_).availableSizes(mode, state);
  }
  bool isNull() override { return false; }
  QString key() const override { return QStringLiteral("GlyphEngine"); }
  QIconEngine* clone() const override { return new GlyphEngine(glyph_); }

 private:
  QStyle::StandardPixmap glyph_;
};

}  // namespace

QIcon Glyph(QStyle::StandardPixmap glyph) {
  return QIcon(new GlyphEngine(glyph));
}

}  // namespace trivek
