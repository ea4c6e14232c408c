// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/viewer_windows.h"

#include <QByteArray>
#include <QGuiApplication>
#include <algorithm>
#include <deque>
#include <optional>
#include <string>
#include <vector>

// Xlib's macros (None, Bool, KeyPress...) clash with Qt's names: it comes after Qt.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace trivek {

namespace {

// A viewer may go away while we look at it: its requests then fail, and nothing is to be done.
int IgnoreXError(Display*, XErrorEvent*) {
  return 0;
}

// Our own connection to the display the program shows on, with X errors ignored while it is
// open (Xlib's default handler would end the program).
class TXConnection {
 public:
  explicit TXConnection(const char* displayName)
      : display_(XOpenDisplay(displayName)), previous_(XSetErrorHandler(IgnoreXError)) {}
  ~TXConnection() {
    if (display_) XCloseDisplay(display_);
    XSetErrorHandler(previous_);
  }
  TXConnection(const TXConnection&) = delete;
  TXConnection& operator=(const TXConnection&) = delete;

  Display* Get() const { return display_; }

 private:
  Display* display_;
  XErrorHandler previous_;
};

// The display Qt shows the program on; empty when it shows on none.
std::optional<QByteArray> ProgramDisplay() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return std::nullopt;
  if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
    if (Display* display = x11->display()) return QByteArray(DisplayString(display));
  }
  return QByteArray();  // Qt's own connection is out of reach: $DISPLAY is the one it took
}

std::optional<std::string> Utf8Property(Display* display, Window window, Atom property, Atom type) {
  Atom actualType = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, property, 0, 1024, False, type, &actualType, &format,
                         &count, &after, &data) != Success) {
    return std::nullopt;
  }
  std::optional<std::string> text;
  if (data && actualType == type && format == 8) {
    text = std::string(reinterpret_cast<const char*>(data), count);
  }
  if (data) XFree(data);
  return text;
}

// The window's title in UTF-8: _NET_WM_NAME, else WM_NAME in whatever encoding it has.
std::string WindowTitle(Display* display, Window window) {
  const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  if (auto title = Utf8Property(display, window, netName, utf8)) return *title;
  XTextProperty property{};
  if (!XGetWMName(display, window, &property) || !property.value) return {};
  std::string title;
  char** list = nullptr;
  int count = 0;
  if (Xutf8TextPropertyToTextList(display, &property, &list, &count) >= Success && list) {
    if (count > 0 && list[0]) title = list[0];
    XFreeStringList(list);
  }
  XFree(property.value);
  return title;
}

bool HasClass(Display* display, Window window, const char* windowClass) {
  XClassHint hint{};
  if (!XGetClassHint(display, window, &hint)) return false;
  const bool same = hint.res_class && std::string(hint.res_class) == windowClass;
  if (hint.res_name) XFree(hint.res_name);
  if (hint.res_class) XFree(hint.res_class);
  return same;
}

bool HasProperty(Display* display, Window window, Atom property) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  const bool found = XGetWindowProperty(display, window, property, 0, 0, False, AnyPropertyType,
                                        &type, &format, &count, &after, &data) == Success &&
                     type != 0;
  if (data) XFree(data);
  return found;
}

std::vector<Window> Children(Display* display, Window window) {
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  std::vector<Window> list;
  if (XQueryTree(display, window, &root, &parent, &children, &count) && children) {
    list.assign(children, children + count);
    XFree(children);
  }
  return list;
}

// A window manager frames each application window: the application's own window is the
// first one under the frame that carries WM_STATE. Without a window manager nothing carries
// it, and the top-level window is the application's.
Window ClientWindow(Display* display, Window topLevel) {
  const Atom wmState = XInternAtom(display, "WM_STATE", False);
  std::deque<Window> queue{topLevel};
  while (!queue.empty()) {
    const Window window = queue.front();
    queue.pop_front();
    if (HasProperty(display, window, wmState)) return window;
    for (Window child : Children(display, window)) queue.push_back(child);
  }
  return topLevel;
}

// The first application window of the class and title, topmost first; 0 when there is none.
Window FindWindow(Display* display, const char* windowClass, const std::string& title) {
  std::vector<Window> topLevels = Children(display, DefaultRootWindow(display));
  for (auto it = topLevels.rbegin(); it != topLevels.rend(); ++it) {  // stacking order: top last
    const Window window = ClientWindow(display, *it);
    if (HasClass(display, window, windowClass) && WindowTitle(display, window) == title) {
      return window;
    }
  }
  return 0;
}

void SendDeleteWindow(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
}

// Every application window of the class whose title (or, with no title given, whose process)
// matches, topmost first.
template <class Matches>
std::vector<Window> FindWindows(Display* display, const char* windowClass, Matches matches) {
  std::vector<Window> found;
  std::vector<Window> topLevels = Children(display, DefaultRootWindow(display));
  for (auto it = topLevels.rbegin(); it != topLevels.rend(); ++it) {
    const Window window = ClientWindow(display, *it);
    if (HasClass(display, window, windowClass) && matches(window)) found.push_back(window);
  }
  return found;
}

std::optional<std::int64_t> WindowPid(Display* display, Window window) {
  const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::optional<std::int64_t> pid;
  if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                         &after, &data) == Success &&
      data && format == 32 && count == 1) {
    pid = static_cast<std::int64_t>(*reinterpret_cast<unsigned long*>(data));
  }
  if (data) XFree(data);
  return pid;
}

// Runs `work` on our own connection to the program's display; nothing without one.
template <class Work>
void OnProgramDisplay(Work work) {
  const std::optional<QByteArray> displayName = ProgramDisplay();
  if (!displayName) return;
  TXConnection connection(displayName->isEmpty() ? nullptr : displayName->constData());
  if (Display* display = connection.Get()) work(display);
}

}  // namespace

void CloseWindowsOfPrograms(const std::vector<std::int64_t>& pids) {
  if (pids.empty()) return;
  OnProgramDisplay([&pids](Display* display) {
    const auto ours = [&](Window window) {
      const std::optional<std::int64_t> pid = WindowPid(display, window);
      return pid && std::find(pids.begin(), pids.end(), *pid) != pids.end();
    };
    for (Window window : FindWindows(display, ViewerWindowClass, ours)) {
      SendDeleteWindow(display, window);
    }
  });
}

bool BringViewerWindowToFront(const std::string& titleUtf8) {
  bool found = false;
  OnProgramDisplay([&](Display* display) {
    const Window window = FindWindow(display, ViewerWindowClass, titleUtf8);
    if (!window) return;
    found = true;
    // The window manager decides what comes to the front: it is asked as a pager would ask.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2;  // from a pager: honoured even without a user's time stamp
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XMapRaised(display, window);
    XSync(display, False);
  });
  return found;
}

void CloseViewerWindowsTitled(const std::string& titleUtf8) {
  OnProgramDisplay([&titleUtf8](Display* display) {
    const auto titled = [&](Window window) { return WindowTitle(display, window) == titleUtf8; };
    for (Window window : FindWindows(display, ViewerWindowClass, titled)) {
      SendDeleteWindow(display, window);
    }
  });
}

namespace {

// Room for the main window's menu bar below the top of its client area, and the cascade's step.
constexpr int MenuBarRoom = 32;
constexpr int CascadeStep = 28;
constexpr const char* ProgramWindowClass = "trivek";

bool Viewable(Display* display, Window window) {
  XWindowAttributes attributes{};
  return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

}  // namespace

std::optional<ScreenPoint> CascadedViewerPlace() {
  std::optional<ScreenPoint> place;
  OnProgramDisplay([&place](Display* display) {
    const Window root = DefaultRootWindow(display);
    std::optional<ScreenPoint> mainClient;
    long mainArea = 0;
    int viewers = 0;
    for (Window topLevel : Children(display, root)) {
      const Window window = ClientWindow(display, topLevel);
      if (!Viewable(display, window)) continue;
      if (HasClass(display, window, ViewerWindowClass)) {
        ++viewers;
        continue;
      }
      Window owner = 0;
      if (!HasClass(display, window, ProgramWindowClass) ||
          XGetTransientForHint(display, window, &owner)) {
        continue;
      }
      XWindowAttributes attributes{};
      if (!XGetWindowAttributes(display, window, &attributes)) continue;
      const long area = static_cast<long>(attributes.width) * attributes.height;
      int x = 0;
      int y = 0;
      Window child = 0;
      if (area > mainArea && XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child)) {
        mainArea = area;
        mainClient = ScreenPoint{x, y};
      }
    }
    if (!mainClient) return;
    place = ScreenPoint{mainClient->X + viewers * CascadeStep,
                        mainClient->Y + MenuBarRoom + viewers * CascadeStep};
  });
  return place;
}

void CloseViewerWindows() {
  const std::optional<QByteArray> displayName = ProgramDisplay();
  if (!displayName) return;
  TXConnection connection(displayName->isEmpty() ? nullptr : displayName->constData());
  Display* display = connection.Get();
  if (!display) return;
  for (const char* title : {TextbookTitleUtf8, ManualTitleUtf8}) {
    if (const Window window = FindWindow(display, ViewerWindowClass, title)) {
      SendDeleteWindow(display, window);
    }
  }
}

}  // namespace trivek
