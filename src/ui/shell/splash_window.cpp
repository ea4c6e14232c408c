// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/splash_window.h"

#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QResource>
#include <QWindow>

#include "ui/platform/screen.h"

namespace trivek {

namespace {

constexpr int ClientWidth = 543;
constexpr int ClientHeight = 370;
constexpr std::uint32_t SplashMilliseconds = 3000;
constexpr std::uint32_t SleepStep = 10;
// How long the window system gets to put the window on screen before it is painted.
constexpr int ExposeGraceMs = 1000;

// The picture's part the window shows, as raw pixels made at build time and stored
// uncompressed: drawn straight from the program's own bytes.
QImage SplashPicture() {
  const QResource pixels(":/splash.rgb32");
  const qint64 bytes = qint64{ClientWidth} * ClientHeight * 4;
  if (!pixels.isValid() || pixels.size() != bytes ||
      pixels.compressionAlgorithm() != QResource::NoCompression) {
    return {};
  }
  return QImage(pixels.data(), ClientWidth, ClientHeight, ClientWidth * 4, QImage::Format_RGB32);
}

}  // namespace

// The picture's pixels are the program's own read-only bytes, needed only while the splash is
// painted: once it is, the pages they fill are let go, and read again from the program's file
// should the splash be painted once more. Bytes of any other memory are kept.
void SplashWindow::ReleasePicture() const {
  Dl_info object{};
  const uchar* bits = picture_.constBits();
  if (!bits || dladdr(bits, &object) == 0) return;
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto start = (reinterpret_cast<std::uintptr_t>(bits) + page - 1) & ~(page - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(bits) +
                    static_cast<std::uintptr_t>(picture_.sizeInBytes())) & ~(page - 1);
  if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED);
}

SplashWindow::SplashWindow(QWidget* parent)
    // Not Qt::SplashScreen: Qt runs the event loop when such a window is shown.
    : QFrame(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      picture_(SplashPicture()) {
  setObjectName("GraForm");
  setFixedSize(ClientWidth, ClientHeight);
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(2);
  setEnabled(false);
}

// Painted here rather than by a label: a disabled label would grey the picture out. The
// picture's top-left 543 x 370 pixels fill the window; the raised frame is drawn over its edge.
void SplashWindow::paintEvent(QPaintEvent* event) {
  {
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
  }
  QFrame::paintEvent(event);
  painted_ = true;
}

void ShowSplash(IClock& clock, const std::function<void()>& meanwhile) {
  SplashWindow splash;
  CenterOnScreen(splash);
  splash.show();  // a window just mapped is in front of the others
  // A window system with a window manager maps the splash after a round trip through it: the
  // other work is done meanwhile. The offscreen one maps it at once: the splash is painted first.
  const bool mapsAtOnce = QGuiApplication::platformName() == QLatin1String("offscreen");
  if (!mapsAtOnce && meanwhile) meanwhile();
  // A window system maps the window on its own time; let it (timers and input stay queued)
  // so that the picture is painted onto a window that is actually there.
  constexpr auto events = QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers;
  QElapsedTimer grace;
  grace.start();
  while (splash.windowHandle() && !splash.windowHandle()->isExposed() &&
         grace.elapsed() < ExposeGraceMs) {
    QCoreApplication::processEvents(events);
  }
  // Painted when the window system showed it; else now, onto whatever there is.
  if (!splash.Painted()) splash.repaint();
  splash.ReleasePicture();
  if (mapsAtOnce && meanwhile) meanwhile();

  const std::uint32_t t0 = clock.TickCount();
  while (static_cast<std::uint32_t>(clock.TickCount() - t0) <= SplashMilliseconds) {
    clock.Sleep(SleepStep);
  }
  splash.hide();
}

}  // namespace trivek
