// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace trivek {

// The help viewer's windows: top-level windows of the class "MS_WINDOC" titled "Учебник"
// (the textbook) and "Справочник" (the manual).
inline constexpr const char* ViewerWindowClass = "MS_WINDOC";
inline constexpr const char* TextbookTitleUtf8 = "Учебник";
inline constexpr const char* ManualTitleUtf8 = "Справочник";

// Asks the first viewer window of each title to close (WM_DELETE_WINDOW) and waits until the
// X server has passed the request on. Windows of other classes are left alone. Does nothing
// when the program does not run on an X display (the offscreen platform, for one).
void CloseViewerWindows();

// Asks every viewer window (class "MS_WINDOC") of the processes `pids` to close, on the display
// the program shows on; nothing without one.
void CloseWindowsOfPrograms(const std::vector<std::int64_t>& pids);

// The viewer's own start: brings the viewer window titled `titleUtf8` to the front and returns
// true, or returns false when there is none (or no X display).
bool BringViewerWindowToFront(const std::string& titleUtf8);

// Asks every viewer window titled `titleUtf8` to close.
void CloseViewerWindowsTitled(const std::string& titleUtf8);

// A point on the screen, in pixels.
struct ScreenPoint {
  int X = 0;
  int Y = 0;
};

// Where a new viewer window's frame goes: just below the menu of the program's main window (the
// shown window of class "trivek" that is transient for no other), one step down and to the
// right for each viewer window already on screen, so that the menu and the earlier documents'
// title bars stay in sight. Nothing without an X display or a main window on it.
std::optional<ScreenPoint> CascadedViewerPlace();

}  // namespace trivek
