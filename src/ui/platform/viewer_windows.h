#pragma once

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

}  // namespace trivek
