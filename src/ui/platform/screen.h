// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QSize;
class QWidget;

namespace trivek {

// Places a top-level window in the middle of the screen it will show on.
void CenterOnScreen(QWidget& window);

// Places a top-level window, frame and all, with its centre on the centre of `over` (a shown
// window; the screen when there is none), kept inside the screen. Before its first showing a
// window's frame is not known yet: it is taken to be as wide as the frame of `over`, which the
// same window manager decorates.
void CenterOver(QWidget& window, const QWidget* over);

// The room a top-level window's client area has on the screen it shows on (over `over`, as
// CenterOver places it): the screen's available area less the window's frame, taken from `over`
// before the window has been framed.
QSize RoomOnScreen(const QWidget& window, const QWidget* over);

// The program's main window for a dialog: the outermost window it belongs to, else the main
// window on screen.
const QWidget* OutermostWindow(const QWidget& window);

// The program's main window while it is on screen; null before and after.
QWidget* ProgramMainWindow();

}  // namespace trivek
