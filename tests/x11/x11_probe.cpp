// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in top-level window for the X11 tests, in plain Xlib.
//   x11_probe CLASS TITLE   opens a window of that WM_CLASS class and title (UTF-8), prints
//                           "ready" and, when a WM_DELETE_WINDOW request arrives, "deleted",
//                           and ends with 0
//   x11_probe --delete ID   sends WM_DELETE_WINDOW to the window ID, as a window manager's
//                           close button does
//   x11_probe --hash ID X Y W H
//                           prints a hash of the pixels of that rectangle of window ID, so that
//                           tests can tell whether two windows show the same
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int SendDelete(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
  return 0;
}

int PrintHash(Display* display, Window window, int x, int y, unsigned width, unsigned height) {
  XImage* image = XGetImage(display, window, x, y, width, height, AllPlanes, ZPixmap);
  if (!image) {
    std::fprintf(stderr, "x11_probe: cannot read the window's pixels\n");
    return 1;
  }
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (unsigned row = 0; row < height; ++row) {
    for (unsigned column = 0; column < width; ++column) {
      hash = (hash ^ XGetPixel(image, static_cast<int>(column), static_cast<int>(row))) *
             1099511628211ull;
    }
  }
  XDestroyImage(image);
  std::printf("%016llx\n", static_cast<unsigned long long>(hash));
  return 0;
}

int OpenWindow(Display* display, const char* windowClass, const char* title) {
  const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 200, 100, 0,
                                            0, WhitePixel(display, DefaultScreen(display)));
  std::string name = "x11_probe";
  std::string className = windowClass;
  XClassHint hint{name.data(), className.data()};
  XSetClassHint(display, window, &hint);
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False),
                  XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(title),
                  static_cast<int>(std::strlen(title)));
  Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
  XSetWMProtocols(display, window, &deleteWindow, 1);
  XMapWindow(display, window);
  XSync(display, False);
  std::printf("ready\n");
  std::fflush(stdout);
  while (true) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == ClientMessage && static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow) {
      std::printf("deleted\n");
      std::fflush(stdout);
      XDestroyWindow(display, window);
      XSync(display, False);
      return 0;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool hash = argc == 7 && std::strcmp(argv[1], "--hash") == 0;
  if (argc != 3 && !hash) {
    std::fprintf(stderr,
                 "usage: x11_probe CLASS TITLE | x11_probe --delete WINDOW_ID | "
                 "x11_probe --hash WINDOW_ID X Y WIDTH HEIGHT\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "x11_probe: no X display\n");
    return 2;
  }
  const Window window = std::strtoul(argv[2], nullptr, 0);
  int result = 0;
  if (hash) {
    result = PrintHash(display, window, std::atoi(argv[3]), std::atoi(argv[4]),
                       static_cast<unsigned>(std::atoi(argv[5])),
                       static_cast<unsigned>(std::atoi(argv[6])));
  } else if (std::strcmp(argv[1], "--delete") == 0) {
    result = SendDelete(display, window);
  } else {
    result = OpenWindow(display, argv[1], argv[2]);
  }
  XCloseDisplay(display);
  return result;
}
