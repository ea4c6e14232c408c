// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/screen.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMargins>
#include <QScreen>
#include <QSize>
#include <QWidget>
#include <algorithm>

namespace trivek {

namespace {

QMargins FrameMargins(const QWidget& window) {
  const QRect frame = window.frameGeometry();
  const QRect client = window.geometry();
  return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
          frame.bottom() - client.bottom()};
}

bool HasFrameKnown(const QWidget& window) {
  return window.frameGeometry() != window.geometry();
}

int Clamped(int start, int length, int areaStart, int areaLength) {
  return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

}  // namespace

void CenterOnScreen(QWidget& window) {
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect frame = window.frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  window.move(frame.topLeft());
}

namespace {

const QScreen* ScreenFor(const QWidget& window, const QWidget* over) {
  const bool overShown = over && over->isVisible();
  const QScreen* screen = overShown && over->screen() ? over->screen() : window.screen();
  return screen ? screen : QGuiApplication::primaryScreen();
}

QMargins FrameToGoBy(const QWidget& window, const QWidget* over) {
  const bool overShown = over && over->isVisible();
  return HasFrameKnown(window) || !overShown ? FrameMargins(window) : FrameMargins(*over);
}

}  // namespace

QSize RoomOnScreen(const QWidget& window, const QWidget* over) {
  const QScreen* screen = ScreenFor(window, over);
  if (!screen) return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  return screen->availableGeometry().size().shrunkBy(FrameToGoBy(window, over));
}

void CenterOver(QWidget& window, const QWidget* over) {
  const bool overShown = over && over->isVisible();
  const QScreen* screen = ScreenFor(window, over);
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const bool frameKnown = HasFrameKnown(window);
  const QMargins margins = FrameToGoBy(window, over);
  QRect frame(QPoint(), window.size().grownBy(margins));
  frame.moveCenter(overShown ? over->frameGeometry().center() : area.center());
  QPoint place(Clamped(frame.left(), frame.width(), area.left(), area.width()),
               Clamped(frame.top(), frame.height(), area.top(), area.height()));
  // On X11 a window not framed yet is placed by its client area: the frame goes round it.
  if (!frameKnown && QGuiApplication::platformName() == QLatin1String("xcb")) {
    place += QPoint(margins.left(), margins.top());
  }
  window.move(place);
}

const QWidget* OutermostWindow(const QWidget& window) {
  const QWidget* outer = nullptr;
  for (const QWidget* parent = window.parentWidget(); parent; parent = parent->parentWidget()) {
    outer = parent->window();
  }
  return outer ? outer : ProgramMainWindow();
}

QWidget* ProgramMainWindow() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (qobject_cast<QMainWindow*>(window) && window->isVisible()) return window;
  }
  return nullptr;
}

}  // namespace trivek
