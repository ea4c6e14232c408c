// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>
#include <string>

class QPushButton;
class QTableView;
class QWidget;

namespace trivek {

// What trivek-script's layout checks look at, as a user at the screen would see it.

// Why a user cannot read the whole text of `control`; empty when they can. A label shows its
// text as written (no markup rendered) and holds all of it; a memo holds its text or scrolls
// to the rest (a scroll bar, and the mouse wheel of an enabled memo); a list holds each line.
std::string WholeTextProblem(const QWidget& control);

// How many rows of the grid the user sees whole: rows neither hidden nor cut by its edge.
int RowsShownWhole(const QTableView& grid);

// The push button Enter presses in `window`: the focused button that takes Enter, else the
// window's default button; null for none.
QPushButton* ButtonForEnter(const QWidget& window);

// The first row that the two grids, side by side, do not show at the same height (top and
// bottom on the screen), among the rows both show; -1 when every such row lines up.
int FirstRowOutOfLine(const QTableView& left, const QTableView& right);

// How far the centre of `window`'s frame lies from the centre of `over`'s frame, in pixels
// (the larger of the two distances across and down).
int CentreDistance(const QWidget& window, const QWidget& over);

// Why a control of the top-level `window` is not all on its screen: the first visible control
// whose visible part (what its parents do not clip) lies beyond the screen's available area,
// else the window's frame beyond it; empty when the window and its controls are all on it.
std::string OffScreenProblem(const QWidget& window);

// Where on the screen (global x) `part` begins in the text of a label, or in the first line of
// a list that holds it; none when the control shows no such text.
std::optional<int> TextStartX(const QWidget& control, const QString& part);

}  // namespace trivek
