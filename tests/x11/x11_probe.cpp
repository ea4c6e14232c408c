// A stand-in top-level window for the X11 tests, in plain Xlib.
//   x11_probe CLASS TITLE   opens a window of that WM_CLASS class and title (UTF-8), prints
//                           "ready" and, when a WM_DELETE_WINDOW request arrives, "deleted",
//                           and ends with 0
//   x11_probe --delete ID   sends WM_DELETE_WINDOW to the window ID, as a window manager's
//                           close button does
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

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
  if (argc != 3) {
    std::fprintf(stderr, "usage: x11_probe CLASS TITLE | x11_probe --delete WINDOW_ID\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "x11_probe: no X display\n");
    return 2;
  }
  const int result = std::strcmp(argv[1], "--delete") == 0
                         ? SendDelete(display, std::strtoul(argv[2], nullptr, 0))
                         : OpenWindow(display, argv[1], argv[2]);
  XCloseDisplay(display);
  return result;
}
