// SPDX-License-Identifier: GPL-3.0-or-later
// splash-pixels PICTURE WIDTH HEIGHT OUT: writes the top-left WIDTH x HEIGHT pixels of the
// start-up picture as raw 32-bit pixels (QImage::Format_RGB32, this machine's byte order), the
// form the splash draws without decoding anything at start-up. Run at build time.
#include <QSaveFile>
#include <QImage>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: splash-pixels PICTURE WIDTH HEIGHT OUT\n");
    return 2;
  }
  const int width = std::atoi(argv[2]);
  const int height = std::atoi(argv[3]);
  const QImage picture(QString::fromLocal8Bit(argv[1]));
  if (picture.isNull() || picture.width() < width || picture.height() < height || width <= 0 ||
      height <= 0) {
    std::fprintf(stderr, "splash-pixels: %s is no picture of at least %d x %d\n", argv[1], width,
                 height);
    return 1;
  }
  const QImage pixels = picture.copy(0, 0, width, height).convertToFormat(QImage::Format_RGB32);
  QSaveFile out(QString::fromLocal8Bit(argv[4]));
  if (!out.open(QIODevice::WriteOnly)) return 1;
  for (int y = 0; y < height; ++y) {
    const auto* line = reinterpret_cast<const char*>(pixels.constScanLine(y));
    if (out.write(line, qint64{width} * 4) != qint64{width} * 4) return 1;
  }
  return out.commit() ? 0 : 1;
}
